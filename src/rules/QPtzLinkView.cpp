/*
 * Shows one row per channel in a grid that wraps to the view's width, and edits the caller's array
 * of linkage entries in place. SetLinkChannelCount builds the rows, SetLinks stores the array,
 * ShowLinks copies entries into the rows and SaveLinks merges the rows back. The rows must exist
 * before ShowLinks, which skips entries without a row.
 */
#include "QPtzLinkView.h"

#include "QPtzLinkWidget.h"

#include <QResizeEvent>
#include <vector>

QPtzLinkView::QPtzLinkView(QWidget* pParent)
    : QScrollArea(pParent)
{
    auto* content = new QWidget;
    content->setObjectName("m_widPtzLinkScene");
    setWidget(content);
}

QPtzLinkView::~QPtzLinkView() = default;

// The old rows are deleted, so pointers taken from LinkWidgets() end here and ShowLinks must fill
// the new rows.
void QPtzLinkView::SetLinkChannelCount(int n)
{
    m_nLinkChannelCount = qMax(0, n);
    CreateLinkWidgets();
    LayoutLinkWidgets();
}

void QPtzLinkView::SetLinks(tagPtzLink* pLinks, int nCount)
{
    m_pLinks = pLinks;
    m_nLinkCount = nCount;
}

void QPtzLinkView::CreateLinkWidgets()
{
    qDeleteAll(m_lstLinkWidgets);
    m_lstLinkWidgets.clear();
    for (int i = 1; i <= m_nLinkChannelCount; ++i) {
        auto* link = new QPtzLinkWidget(widget());
        link->SetLinkChannel(i);
        link->show();
        m_lstLinkWidgets.append(link);
    }
}

void QPtzLinkView::LayoutLinkWidgets()
{
    QWidget* content = widget();
    const int viewWidth = width();
    if (m_lstLinkWidgets.isEmpty()) {
        content->resize(viewWidth, 0);
        m_nViewHeight = 0;
        return;
    }
    const int usable = viewWidth - 20;
    const QSize size = m_lstLinkWidgets.first()->size();
    const int w = size.width();
    const int h = size.height();
    // A width of 560 leaves 540 usable; with rows 175 wide and the left margin of 5, (540 - 5) /
    // 175 gives 3 columns, so 16 channels need (16 + 3 - 1) / 3 = 6 rows.
    const int columns =
        qMax(1, (usable - m_nLeftMargin - m_nRightMargin + m_nHSpacing) / (w + m_nHSpacing));
    const int count = m_lstLinkWidgets.size();
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i)
        m_lstLinkWidgets.at(i)->move(m_nLeftMargin + (w + m_nHSpacing) * (i % columns),
                                     m_nTopMargin + (h + m_nVSpacing) * (i / columns));
    content->resize(usable, (h + m_nVSpacing) * rows - m_nVSpacing + m_nTopMargin + m_nBottomMargin);
    m_nViewHeight = rows > 3 ? 3 * h + 2 * m_nVSpacing + m_nTopMargin + m_nBottomMargin
                             : content->height();
}

void QPtzLinkView::ShowLinks()
{
    if (!m_pLinks || m_nLinkCount < 1)
        return;
    const int count = qMin(m_nLinkCount, KAP_MAX_PTZ_LINKS);
    for (int i = 0; i < count; ++i) {
        const tagPtzLink& link = m_pLinks[i];
        // The entry's channel counts from 0 and indexes the rows directly: channel 0 fills the row
        // numbered 1.
        if (link.channel >= 0 && link.channel < m_lstLinkWidgets.size())
            m_lstLinkWidgets.at(link.channel)->SetLink(&link);
    }
}

// The result can be longer than the old entries, so the array given to SetLinks needs room for
// KAP_MAX_PTZ_LINKS entries.
void QPtzLinkView::SaveLinks(tagPtzLink*, int* pCount)
{
    if (!m_pLinks)
        return;
    // The entries as they were: each channel keeps the fields the rows do
    // not edit, and entries of channels without a row are carried over.
    const int oldCount = qBound(0, m_nLinkCount, KAP_MAX_PTZ_LINKS);
    const std::vector<tagPtzLink> old(m_pLinks, m_pLinks + oldCount);
    const int widgets = m_lstLinkWidgets.size();

    std::vector<tagPtzLink> saved;
    for (int i = 0; i < widgets && i < KAP_MAX_PTZ_LINKS; ++i) {
        tagPtzLink entry = {};
        for (const tagPtzLink& o : old)
            if (o.channel == i) {
                // The first old entry of a channel is kept; later ones for the same channel are
                // dropped.
                entry = o;
                break;
            }
        m_lstLinkWidgets.at(i)->GetLink(&entry);
        saved.push_back(entry);
    }
    for (const tagPtzLink& o : old)
        if ((o.channel < 0 || o.channel >= widgets) && saved.size() < size_t(KAP_MAX_PTZ_LINKS))
            saved.push_back(o);

    std::copy(saved.begin(), saved.end(), m_pLinks);
    m_nLinkCount = int(saved.size());
    if (pCount)
        *pCount = m_nLinkCount;
}

void QPtzLinkView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    LayoutLinkWidgets();
    // The layout depends on the width alone, so a further resize caused here computes the same
    // height and ends there.
    setFixedHeight(m_nViewHeight);
}
