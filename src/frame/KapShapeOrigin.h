// Device points of shapes that the user has not changed go back to the device
// exactly as they came: the conversion to view pixels and back is lossy, and
// a load followed by a save must leave the device's texts as they were.
#pragma once

#include "RuleRecords.h"

class QDrawWidget;
class QIShapeBase;

// Remembers the device points a shape was made from, with its points now.
void RememberShapeOrigin(QIShapeBase* pShape, const tagDevicePoint* pPoints, int nCount);
// Writes the shape's points in device space (at most nCapacity, count set):
// the remembered ones while the shape still has the points it was made with,
// else its points converted by the view. bRegion: a closed outline, written
// without its closing point.
void ReadShapeKeepingOrigin(QDrawWidget* pView, QIShapeBase* pShape, tagDevicePoint* pPoints, int* pCount,
                            int nCapacity, bool bRegion);
