// One editable time section of a day: enable box, begin and end time.
#pragma once

#include "TimeRecords.h"

#include <QTime>
#include <QWidget>

namespace Ui {
class TimeSectionForm;
}

class QTimeSectionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QTimeSectionWidget(QWidget* parent = nullptr);
    ~QTimeSectionWidget() override;

    void SetIndex(int index);
    int GetIndex() const { return m_nIndex; }
    // The record the row edits in place; shows nothing.
    void SetTimeSection(tagTimeSection* section);
    // Shows section (or the stored record) without writing or reporting.
    void ShowTimeSection(tagTimeSection* section = nullptr);
    // Back to the state of a new row: no section, not enabled, 00:00:00 - 00:00:00.
    void Clear();
    // An unchecked section passes; a checked one must not begin after it ends.
    bool CheckTimeSection() const;

signals:
    void TimeSectionEdited(int index);

private slots:
    void on_m_ckEnable_stateChanged(int state);
    void on_m_tedtBeginTime_timeChanged(QTime time);
    void on_m_tedtEndTime_timeChanged(QTime time);

private:
    Ui::TimeSectionForm* ui;
    bool m_bReportEdits = true;
    int m_nIndex = 0;
    tagTimeSection* m_pTimeSection = nullptr;
};
