#include "KapShapeOrigin.h"

#include "QIShapeBase.h"
#include "QKapPageServices.h"

#include <QVariant>
#include <algorithm>

namespace {
const char* const kOriginPoints = "kapOriginPoints";
const char* const kOriginView = "kapOriginViewPoints";

QVariantList ToVariant(const tagDevicePoint* pPoints, int nCount)
{
    QVariantList list;
    for (int i = 0; i < nCount; ++i)
        list << QPoint(pPoints[i].x, pPoints[i].y);
    return list;
}

QVariantList ToVariant(const QList<QPoint>& points)
{
    QVariantList list;
    for (const QPoint& pt : points)
        list << pt;
    return list;
}
}  // namespace

void RememberShapeOrigin(QIShapeBase* pShape, const tagDevicePoint* pPoints, int nCount)
{
    if (!pShape || !pPoints || nCount <= 0)
        return;
    pShape->setProperty(kOriginPoints, ToVariant(pPoints, nCount));
    pShape->setProperty(kOriginView, ToVariant(pShape->GetPoints()));
}

void ReadShapeKeepingOrigin(QDrawWidget* pView, QIShapeBase* pShape, tagDevicePoint* pPoints, int* pCount,
                            int nCapacity, bool bRegion)
{
    if (!pShape || !pPoints || !pCount)
        return;
    const QVariant origin = pShape->property(kOriginPoints);
    if (origin.isValid() && pShape->property(kOriginView).toList() == ToVariant(pShape->GetPoints())) {
        const QVariantList list = origin.toList();
        const int n = std::min<int>(int(list.size()), std::max(nCapacity, 0));
        for (int i = 0; i < n; ++i) {
            const QPoint pt = list.at(i).toPoint();
            pPoints[i] = tagDevicePoint{pt.x(), pt.y()};
        }
        *pCount = n;
        return;
    }
    *pCount = 0;
    if (bRegion)
        ReadRegionPoints(pView, pShape, pPoints, pCount, nCapacity);
    else
        ReadShapePoints(pView, pShape, pPoints, pCount, nCapacity);
}
