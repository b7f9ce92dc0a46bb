// Scrollable grid of one PTZ linkage row per channel; edits the PTZ linkage
// entries of an alarm handling record.
#pragma once

#include "AlarmRecords.h"

#include <QList>
#include <QScrollArea>

class QPtzLinkWidget;

class QPtzLinkView : public QScrollArea
{
public:
    explicit QPtzLinkView(QWidget* pParent = nullptr);
    ~QPtzLinkView() override;

    void SetLinkChannelCount(int n);
    int GetViewHeight() const { return m_nViewHeight; }
    // The entry array being edited (not owned) and its number of entries.
    void SetLinks(tagPtzLink* pLinks, int nCount);
    void ShowLinks();
    // Writes one entry per channel widget, in channel order (at most 256);
    // *pCount gets their number.
    void SaveLinks(tagPtzLink* pLinks, int* pCount);

    const QList<QPtzLinkWidget*>& LinkWidgets() const { return m_lstLinkWidgets; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateLinkWidgets();
    void LayoutLinkWidgets();

    int m_nLinkChannelCount = 0;
    int m_nViewHeight = 0;
    QList<QPtzLinkWidget*> m_lstLinkWidgets;
    tagPtzLink* m_pLinks = nullptr;
    int m_nLinkCount = 0;
    int m_nLeftMargin = 5;
    int m_nTopMargin = 0;
    int m_nRightMargin = 0;
    int m_nBottomMargin = 0;
    int m_nHSpacing = 0;
    int m_nVSpacing = 0;
};
