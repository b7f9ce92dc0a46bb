/*
 * Converts points between a view, the region selected in it and the device range of 0 to 8191,
 * scaling by the ratio of view size to region size. The point conversions other than
 * DeviceToWidget ask RegionRect first and hand the point back unchanged when there is no usable
 * region.
 */
#include "MasterViewMapping.h"

#include "QMasterDrawWidget.h"
#include "QShapeRectangular.h"

#include <QList>
#include <cmath>

int MasterViewMapping::Round(double v)
{
    // floor instead of a plain cast keeps negative values right: -0.7 gives -1 and -2.5 gives -2.
    return int(std::floor(v + 0.5));
}

void MasterViewMapping::SetView(QMasterDrawWidget* view, QShapeRectangular* regionRect)
{
    m_view = view;
    m_pRegionRect = regionRect;
}

QRect MasterViewMapping::RegionRect(bool* valid) const
{
    *valid = false;
    if (!m_pRegionRect)
        return QRect();
    const QList<QPoint> corners = m_pRegionRect->GetRectPoints();
    if (corners.size() < 2)
        return QRect();
    // The two corners may come in either order, so the smaller coordinates are taken as the
    // origin.
    const int x0 = qMin(corners[0].x(), corners[1].x());
    const int y0 = qMin(corners[0].y(), corners[1].y());
    const int rw = qAbs(corners[0].x() - corners[1].x());
    const int rh = qAbs(corners[0].y() - corners[1].y());
    // A rectangle without width or height has no zoom factor.
    *valid = rw > 0 && rh > 0 && m_view && m_view->width() > 0 && m_view->height() > 0;
    return QRect(x0, y0, rw, rh);
}

QPoint MasterViewMapping::WidgetToDevice(const QPoint& point) const
{
    bool valid = false;
    const QRect r = RegionRect(&valid);
    if (!valid)
        return point;
    const double w = m_view->width(), h = m_view->height();
    // For a view 800 wide and a region at x 200, 400 wide, sx is 2. The middle of the region view,
    // 400, gives (400 + 400) * 8191 / 1600 = 4095.5, rounded to 4096.
    const double sx = w / r.width(), sy = h / r.height();
    return QPoint(Round((point.x() + r.x() * sx) * 8191.0 / (w * sx)),
                  Round((point.y() + r.y() * sy) * 8191.0 / (h * sy)));
}

QPoint MasterViewMapping::ToRegionView(const QPoint& point) const
{
    bool valid = false;
    const QRect r = RegionRect(&valid);
    if (!valid)
        return point;
    const double sx = double(m_view->width()) / r.width();
    const double sy = double(m_view->height()) / r.height();
    return QPoint(Round(sx * (point.x() - r.x())), Round(sy * (point.y() - r.y())));
}

QPoint MasterViewMapping::FromRegionView(const QPoint& point) const
{
    bool valid = false;
    const QRect r = RegionRect(&valid);
    if (!valid)
        return point;
    // With the same sizes, 200 in the region view becomes 200 * 400 / 800 + 200 = 300, and
    // ToRegionView takes 300 back to 200.
    const double w = m_view->width(), h = m_view->height();
    return QPoint(Round(point.x() * r.width() / w + r.x()), Round(point.y() * r.height() / h + r.y()));
}

QPoint MasterViewMapping::DeviceToWidget(const QPoint& point) const
{
    QList<QPoint> points{point};
    if (m_view)
        m_view->ConvertPoints(&points, 0);
    return points.constFirst();
}
