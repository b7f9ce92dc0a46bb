// Point conversions of the master camera's view in the master-slave
// calibration: device coordinates (0..8191) to and from view points, and view
// points to and from the zoomed region view that the region rectangle of the
// view selects.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>

class QMasterDrawWidget;
class QShapeRectangular;

class MasterViewMapping
{
public:
    // Half-up rounding, negative values included.
    static int Round(double v);

    // The view and its region rectangle (owned by the view).
    void SetView(QMasterDrawWidget* view, QShapeRectangular* regionRect);

    // The region rectangle in view points; valid: it has a width and a height
    // and the view a size.
    QRect RegionRect(bool* valid) const;
    QPoint WidgetToDevice(const QPoint& point) const;
    QPoint DeviceToWidget(const QPoint& point) const;
    QPoint ToRegionView(const QPoint& point) const;
    QPoint FromRegionView(const QPoint& point) const;

private:
    QPointer<QMasterDrawWidget> m_view;
    QShapeRectangular* m_pRegionRect = nullptr;
};
