/*
 * Sorts rule types 258, 264, 267 and 278, sets their defaults and handles their single region.
 * Defaults start from the multi-scene rules and are then adjusted, but the region is created and
 * packed here for all four types. Both directions use the same body fields.
 */
#include "KapParkingRules.h"

#include "KapMultiSceneRules.h"
#include "QKapPageServices.h"
#include "QShapeRegion.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace KapParkingRules {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("QMasterSlaveParkingWidget", text);
}

}  // namespace

bool IsKnownType(int t)
{
    return t == 258 || t == 264 || t == 267 || t == 278;
}

bool IsLaneType(int t)
{
    return t == 258 || t == 267;
}

bool HasCustomFilter(int t)
{
    return t == 278;
}

void SetNewRuleValues(int t, tagRuleRecord* r, const tagRuleCaps* caps, const tagTourSplitCaps* splitCaps)
{
    // The road dome's schedule, alarm handling and lane and parking values.
    KapMultiSceneRules::SetNewRuleValues(t, r, splitCaps);
    // A missing capability entry or an empty type list leaves the shared defaults in place. The
    // final zero ends a name that fills its slot.
    if (caps && caps->objectTypeNum > 0) {
        r->objectTypeNum = 1;
        std::memcpy(r->objectTypes[0], caps->objectTypes[0], KAP_RULE_NAME_LEN);
        r->objectTypes[0][KAP_RULE_NAME_LEN - 1] = '\0';
    }
    // Set last, since the shared defaults reset minDuration to 0.
    if (t == 278)
        r->minDuration = 10;
}

QList<QIShapeBase*> CreateShapes(QDrawWidget* pView, int t, const tagRuleRecord& b, int maxRegionPoints)
{
    if (!IsKnownType(t))
        return {};
    // A negative count is taken as no points, and a large one is cut to the shape limit.
    const int n = std::clamp(int(b.regionPointNum), 0, KAP_MAX_SHAPE_POINTS);
    QShapeRegion* region = CreateRegionShape(pView, b.regionPoints, n);
    region->SetSourcePoints(b.regionPoints, n);
    // Type 278 keeps the region shape's own vertex limit. For the others a limit below 3 is raised
    // to 3, enough for a closed area.
    if (t != 278)
        region->SetMaxPointNum(std::clamp(maxRegionPoints, 3, KAP_MAX_SHAPE_POINTS));
    region->SetName(t == 278 ? tr("Parking Region") : tr("Detect Region"));
    return {region};
}

void PackShapes(QDrawWidget* pView, KapRuleItem* pItem)
{
    if (!pItem || !IsKnownType(pItem->ruleType) || pItem->shapes.isEmpty())
        return;
    tagRuleRecord& b = *pItem->body;
    QIShapeBase* region = pItem->shapes.first();
    // Source points held by the shape are preferred; otherwise the points are read from the view.
    if (!region->GetSourcePoints(b.regionPoints, &b.regionPointNum, KAP_MAX_SHAPE_POINTS))
        ReadRegionPoints(pView, region, b.regionPoints, &b.regionPointNum, KAP_MAX_SHAPE_POINTS);
}

}  // namespace KapParkingRules
