/*
 * Turns device points and sizes into drawable shapes and back. Each shape made here is also given
 * its device values as source points, and the readers ask for those first, going to the view only
 * when they are gone. An untouched shape therefore saves what was loaded, free of view rounding.
 * Shapes returned from here belong to the caller.
 */
#include "KapSizeShape.h"

#include "QKapPageServices.h"
#include "QShapeDRectangular.h"

#include <algorithm>
#include <cstring>

namespace KapSizeShape {

QShapeDRectangular* Create(QDrawWidget* view, const tagDevicePoint& center, const tagFilterSize& outer,
                           const tagFilterSize& inner, float scale)
{
    // Only the sizes are scaled, not the centre. Read hands back the scaled sizes, so a caller
    // that needs unscaled ones must divide by the same scale.
    const tagFilterSize out{outer.width * scale, outer.height * scale};
    const tagFilterSize in{inner.width * scale, inner.height * scale};
    QShapeDRectangular* shape = CreateDRectShape(view, &center, &out, &in);
    // The outer rectangle keeps the centre and its size, the inner one its
    // size (whole device units).
    shape->SetSourcePointList({QPoint(center.x, center.y), QPoint(int(out.width), int(out.height))});
    // The casts drop fractions: a width of 25 at scale 0.5 is drawn from 12.5 but remembered as
    // 12.
    shape->GetInnerRect()->SetSourcePointList({QPoint(int(in.width), int(in.height))});
    return shape;
}

void Read(QDrawWidget* view, QShapeDRectangular* shape, tagDevicePoint* center, tagFilterSize* outer,
          tagFilterSize* inner)
{
    const QList<QPoint> own = shape->GetSourcePointList();
    const QList<QPoint> in = shape->GetInnerRect()->GetSourcePointList();
    // Two points on the outer shape and one on the inner are exactly what Create stored; any other
    // count means the remembered values no longer hold.
    if (own.size() == 2 && in.size() == 1) {
        *center = tagDevicePoint{own[0].x(), own[0].y()};
        *outer = tagFilterSize{float(own[1].x()), float(own[1].y())};
        *inner = tagFilterSize{float(in[0].x()), float(in[0].y())};
        return;
    }
    ReadDRectShape(view, shape, center, outer, inner);
}

QShapeRectangular* DetectRect(QDrawWidget* view, const tagDevicePoint* points, int count, const QString& name)
{
    // The count comes from a device record, so it is bounded before it is used to read points.
    const int n = std::clamp(count, 0, KAP_MAX_SHAPE_POINTS);
    QShapeRectangular* rect = CreateRectShape(view, points, n);
    // CreateRectShape can return a shape without two corners when the points form no rectangle; it
    // is deleted here, so the caller gets null and has nothing to free.
    if (rect->GetPointCount() < 2) {
        delete rect;
        return nullptr;
    }
    rect->SetSourcePoints(points, n);
    rect->SetName(name);
    return rect;
}

void ReadPoints(QDrawWidget* view, QIShapeBase* shape, tagDevicePoint* points, int32_t* count, int capacity)
{
    // The whole capacity is cleared first, so entries past the final count are zero. The array
    // must really hold capacity points.
    std::memset(static_cast<void*>(points), 0, sizeof(tagDevicePoint) * size_t(capacity));
    int n = 0;
    // For a null shape both reads are skipped and n stays 0, so the count is still written.
    if (shape && !shape->GetSourcePoints(points, &n, capacity))
        ReadRegionPoints(view, shape, points, &n, capacity);
    *count = n;
}

}  // namespace KapSizeShape
