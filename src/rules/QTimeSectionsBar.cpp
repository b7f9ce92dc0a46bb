/*
 * Turns the caller's time records into child widgets of m_widTimeSections, with their geometry
 * worked out from the strip's pixel width. The setters store range, unit, records and block count,
 * but blocks get their place only in UpdateSections, UpdateSection or a resize. Records are read
 * through the stored pointer at each update, so the array must stay alive and a changed record
 * shows at the next update.
 */
#include "QTimeSectionsBar.h"
#include "ui_QTimeSectionsBar.h"

#include <QResizeEvent>
#include <QtMath>

QTimeSectionsBar::QTimeSectionsBar(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::TimeSectionsBar)
{
    ui->setupUi(this);
}

QTimeSectionsBar::~QTimeSectionsBar()
{
    delete ui;
}

void QTimeSectionsBar::SetTimeRange(QTime begin, QTime end)
{
    // The strict comparison also refuses equal times, since the length of the range is the divisor
    // of the scale.
    if (begin.isValid() && end.isValid() && begin < end) {
        m_tmBegin = begin;
        m_tmEnd = end;
    } else {
        m_tmBegin = QTime(0, 0, 0);
        m_tmEnd = QTime(23, 59, 59);
    }
}

void QTimeSectionsBar::SetTimeUnit(int unit)
{
    m_nTimeUnit = unit;
}

void QTimeSectionsBar::SetTimeSections(tagTimeSection* sections, int count)
{
    m_pTimeSections = sections;
    m_nTimeSectionCount = sections ? qMax(0, count) : 0;
}

void QTimeSectionsBar::SetSectionNum(int count)
{
    m_nSectionNum = qMax(0, count);
    CreateSectionBlocks();
}

// 08:30:00 gives 8.5 in hours, 510 in minutes and 30600 in seconds.
double QTimeSectionsBar::TimeToUnits(int hour, int minute, int second) const
{
    switch (m_nTimeUnit) {
    case 0: return hour + minute / 60.0 + second / 3600.0;
    case 1: return hour * 60.0 + minute + second / 60;
    default: return hour * 3600.0 + minute * 60.0 + second;
    }
}

void QTimeSectionsBar::CreateSectionBlocks()
{
    qDeleteAll(m_lstSectionBlocks);
    m_lstSectionBlocks.clear();
    for (int i = 0; i < m_nSectionNum; ++i)
        m_lstSectionBlocks.append(new QWidget(ui->m_widTimeSections));
}

// The index must be valid for both the blocks and the records; the callers check that. On a strip
// 864 pixels wide showing the whole day in seconds, the scale is about 0.01, so 06:00:00 to
// 12:00:00 starts at pixel 216 and is 216 wide.
void QTimeSectionsBar::PlaceBlock(int index, double begin, double end, double scale, int height)
{
    QWidget* block = m_lstSectionBlocks.at(index);
    const tagTimeSection& r = m_pTimeSections[index];
    double b = TimeToUnits(r.beginHour, r.beginMinute, r.beginSecond);
    double e = TimeToUnits(r.endHour, r.endMinute, r.endSecond);
    if (b < begin || b > end)
        b = 0;
    if (e < begin || e > end)
        e = 0;
    const int width = qRound((e - b) * scale);
    const int left = qRound(b * scale);
    block->setGeometry(left, 0, width, height);
    block->setVisible(r.enable != 0);
}

void QTimeSectionsBar::UpdateSections()
{
    if (!m_pTimeSections)
        return;
    const double begin = TimeToUnits(m_tmBegin.hour(), m_tmBegin.minute(), m_tmBegin.second());
    const double end = TimeToUnits(m_tmEnd.hour(), m_tmEnd.minute(), m_tmEnd.second());
    const double scale = ui->m_widTimeSections->width() / (end - begin);
    const int height = ui->m_widTimeSections->height();
    int i = 0;
    for (; i < m_nSectionNum && i < m_nTimeSectionCount; ++i)
        PlaceBlock(i, begin, end, scale, height);
    // Blocks without a record are hidden, or they would keep the place of an earlier, longer
    // array.
    for (; i < m_nSectionNum; ++i)
        m_lstSectionBlocks.at(i)->hide();
}

void QTimeSectionsBar::UpdateSection(int index)
{
    if (!m_pTimeSections || index < 0 || index >= m_nSectionNum)
        return;
    if (index >= m_nTimeSectionCount) {
        m_lstSectionBlocks.at(index)->hide();
        return;
    }
    const double begin = TimeToUnits(m_tmBegin.hour(), m_tmBegin.minute(), m_tmBegin.second());
    const double end = TimeToUnits(m_tmEnd.hour(), m_tmEnd.minute(), m_tmEnd.second());
    PlaceBlock(index, begin, end, ui->m_widTimeSections->width() / (end - begin),
               ui->m_widTimeSections->height());
}

void QTimeSectionsBar::resizeEvent(QResizeEvent*)
{
    // Block geometry is in pixels of the old width, so each block has to be placed again.
    UpdateSections();
}
