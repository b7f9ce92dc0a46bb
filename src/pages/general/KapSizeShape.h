// The shapes of the face and people-counter pages: the detect rectangle,
// and the size filter shape (a double rectangle around a centre: the outer
// and the inner size) and its device values. Made from the device's centre
// and sizes, it gives those values back unchanged until it is edited (a view
// round trip would round them). Also the device points of any of their shapes.
#pragma once

#include "RuleRecords.h"

#include <QString>

class QDrawWidget;
class QIShapeBase;
class QShapeDRectangular;
class QShapeRectangular;

namespace KapSizeShape {

// The shape of the centre and the outer and inner sizes times the scale
// (a new shape, the caller's), remembering the scaled values.
QShapeDRectangular* Create(QDrawWidget* view, const tagDevicePoint& center, const tagFilterSize& outer,
                           const tagFilterSize& inner, float scale);
// Centre and sizes in device space: the remembered values while unchanged,
// else read from the view.
void Read(QDrawWidget* view, QShapeDRectangular* shape, tagDevicePoint* center, tagFilterSize* outer,
          tagFilterSize* inner);

// The detect rectangle of a module's detect points (2 corners, or 4 of an
// axis-parallel rectangle), named, keeping its device points until edited;
// null for any other point set.
QShapeRectangular* DetectRect(QDrawWidget* view, const tagDevicePoint* points, int count, const QString& name);

// Device points of a shape (none for null; the rest of points cleared): what
// it was made from while unchanged, else read from the view as a region.
void ReadPoints(QDrawWidget* view, QIShapeBase* shape, tagDevicePoint* points, int32_t* count, int capacity);

}  // namespace KapSizeShape
