/*
 * Splits mouse input by m_bDrawMode: on, events go to the base widget; off, a press becomes a
 * track request for the login and channel from SetDeviceInfo, and moves and releases are dropped.
 */
#include "QMasterDrawWidget.h"


#include <QMouseEvent>

QMasterDrawWidget::QMasterDrawWidget(QWidget* parent)
    : QDrawWidget(parent), m_lLoginID(0), m_nChannel(0), m_bDrawMode(true)
{
}

QMasterDrawWidget::~QMasterDrawWidget() = default;

void QMasterDrawWidget::SetDeviceInfo(long lLoginID, int nChannel)
{
    m_lLoginID = static_cast<long long>(lLoginID);
    m_nChannel = nChannel;
}

void QMasterDrawWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_bDrawMode) {
        QDrawWidget::mousePressEvent(event);
        return;
    }
    // ConvertPoints works in place on a list, so the single click is wrapped in one.
    QList<QPoint> pts{event->position().toPoint()};
    ConvertPoints(&pts, 5);
    m_device.SelectPointTrack(static_cast<long>(m_lLoginID), m_nChannel, pts.first(), 3000);
    m_device.LastError();
}

void QMasterDrawWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDrawMode)
        QDrawWidget::mouseMoveEvent(event);
}

void QMasterDrawWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDrawMode)
        QDrawWidget::mouseReleaseEvent(event);
}
