/*
 * Binds an enable box and two time edits to one tagTimeSection that the caller owns. A user edit
 * goes straight into the bound record and is then reported with the row's index. Filling the
 * controls from code runs with m_bReportEdits off, so it neither writes nor reports.
 * SetTimeSection only stores the pointer, so ShowTimeSection has to follow before the controls
 * match the record.
 */
#include "QTimeSectionWidget.h"
#include "ui_QTimeSectionWidget.h"

QTimeSectionWidget::QTimeSectionWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::TimeSectionForm)
{
    ui->setupUi(this);
}

QTimeSectionWidget::~QTimeSectionWidget()
{
    delete ui;
}

void QTimeSectionWidget::SetIndex(int index)
{
    m_nIndex = index;
}

void QTimeSectionWidget::SetTimeSection(tagTimeSection* section)
{
    m_pTimeSection = section;
}

void QTimeSectionWidget::ShowTimeSection(tagTimeSection* section)
{
    // The setters below emit change signals at once; unguarded, the slots would write a passed-in
    // section over the stored record.
    m_bReportEdits = false;
    const tagTimeSection* shown = section ? section : m_pTimeSection;
    if (shown) {
        ui->m_ckEnable->setChecked(shown->enable != 0);
        ui->m_tedtBeginTime->setTime(QTime(shown->beginHour, shown->beginMinute, shown->beginSecond));
        ui->m_tedtEndTime->setTime(QTime(shown->endHour, shown->endMinute, shown->endSecond));
    } else {
        ui->m_ckEnable->setChecked(false);
        ui->m_tedtBeginTime->setTime(QTime(0, 0, 0));
        ui->m_tedtEndTime->setTime(QTime(23, 59, 59));
    }
    m_bReportEdits = true;
}

void QTimeSectionWidget::Clear()
{
    m_pTimeSection = nullptr;
    m_bReportEdits = false;
    ui->m_ckEnable->setChecked(false);
    ui->m_tedtBeginTime->setTime(QTime(0, 0, 0));
    ui->m_tedtEndTime->setTime(QTime(0, 0, 0));
    m_bReportEdits = true;
}

bool QTimeSectionWidget::CheckTimeSection() const
{
    if (ui->m_ckEnable->checkState() != Qt::Checked || !m_pTimeSection)
        return true;
    // Compares the record, not the controls, in seconds of the day: 08:00:00 is 28800 and 07:59:59
    // is 28799, so that pair fails, while equal times pass.
    const tagTimeSection& s = *m_pTimeSection;
    const qint64 begin = qint64(s.beginHour) * 3600 + qint64(s.beginMinute) * 60 + s.beginSecond;
    const qint64 end = qint64(s.endHour) * 3600 + qint64(s.endMinute) * 60 + s.endSecond;
    return begin <= end;
}

void QTimeSectionWidget::on_m_ckEnable_stateChanged(int state)
{
    if (!m_bReportEdits || !m_pTimeSection)
        return;
    // Written before the signal, because the receiver reads the record, not the control.
    m_pTimeSection->enable = state != 0 ? 1 : 0;
    emit TimeSectionEdited(m_nIndex);
}

void QTimeSectionWidget::on_m_tedtBeginTime_timeChanged(QTime time)
{
    if (!m_bReportEdits || !m_pTimeSection)
        return;
    m_pTimeSection->beginHour = time.hour();
    m_pTimeSection->beginMinute = time.minute();
    m_pTimeSection->beginSecond = time.second();
    emit TimeSectionEdited(m_nIndex);
}

void QTimeSectionWidget::on_m_tedtEndTime_timeChanged(QTime time)
{
    if (!m_bReportEdits || !m_pTimeSection)
        return;
    m_pTimeSection->endHour = time.hour();
    m_pTimeSection->endMinute = time.minute();
    m_pTimeSection->endSecond = time.second();
    emit TimeSectionEdited(m_nIndex);
}
