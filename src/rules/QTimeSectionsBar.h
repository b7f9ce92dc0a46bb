// One day of a schedule as a strip: every enabled section is a block placed
// by its begin time and sized by its duration. Its look is the style sheet's.
#pragma once

#include "TimeRecords.h"

#include <QList>
#include <QTime>
#include <QWidget>

namespace Ui {
class TimeSectionsBar;
}

class QTimeSectionsBar : public QWidget
{
    Q_OBJECT

public:
    explicit QTimeSectionsBar(QWidget* parent = nullptr);
    ~QTimeSectionsBar() override;

    // An empty or reversed range falls back to 00:00:00-23:59:59.
    void SetTimeRange(QTime begin, QTime end);
    // Scale unit: 0 hours, 1 minutes, anything else seconds.
    void SetTimeUnit(int unit);
    // The day's records (count of them); draws nothing.
    void SetTimeSections(tagTimeSection* sections, int count);
    // Number of blocks; rebuilds them.
    void SetSectionNum(int count);
    void UpdateSections();
    void UpdateSection(int index);

    const QList<QWidget*>& SectionBlocks() const { return m_lstSectionBlocks; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::TimeSectionsBar* ui;
    double TimeToUnits(int hour, int minute, int second) const;
    void CreateSectionBlocks();
    void PlaceBlock(int index, double begin, double end, double scale, int height);

    QList<QWidget*> m_lstSectionBlocks;
    QTime m_tmBegin{0, 0, 0};
    QTime m_tmEnd{23, 59, 59};
    int m_nSectionNum = 0;
    int m_nTimeUnit = 2;
    tagTimeSection* m_pTimeSections = nullptr;
    int m_nTimeSectionCount = 0;
};
