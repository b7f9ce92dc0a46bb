/*
 * Gives the defaults, shapes and packing of rule types 258, 264, 267 and 278. The first three are
 * passed on to the multi-scene catalogue, while 278 gets its region made and packed here. New
 * values go on top of that catalogue's defaults, so they have to be set after it has run.
 */
#include "KapMasterSlaveParkingRules.h"

#include "KapMultiSceneRules.h"
#include "QKapPageServices.h"
#include "QShapeRegion.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace KapMasterSlaveParkingRules {

namespace {

constexpr int kParkingDetection = 278;

}  // namespace

bool IsKnownType(int t)
{
    return t == 258 || t == 264 || t == 267 || t == kParkingDetection;
}

bool IsLaneType(int t)
{
    return t == 258 || t == 267;
}

bool HasCustomFilter(int t)
{
    return t == kParkingDetection;
}

void SetNewRuleValues(int t, tagRuleRecord* r, const tagRuleCaps* caps, const tagTourSplitCaps* splitCaps)
{
    // The road dome's schedule, alarm handling and lane and parking values.
    KapMultiSceneRules::SetNewRuleValues(t, r, splitCaps);
    // Without a capability entry, or with one that lists no object type, the rule keeps what the
    // shared defaults gave it. The last byte is forced to zero so that a name filling its whole
    // slot still ends.
    if (caps && caps->objectTypeNum > 0) {
        r->objectTypeNum = 1;
        std::memcpy(r->objectTypes[0], caps->objectTypes[0], KAP_RULE_NAME_LEN);
        r->objectTypes[0][KAP_RULE_NAME_LEN - 1] = '\0';
    }
    // Must follow the shared defaults, which set minDuration to 0.
    if (t == kParkingDetection)
        r->minDuration = 10;
}

QList<QIShapeBase*> CreateShapes(QDrawWidget* pView, int t, const tagRuleRecord& b, int maxRegionPoints)
{
    // The type is tested before passing it on because the multi-scene catalogue also draws for
    // type 23, which is unknown here and must give an empty list.
    if (t != kParkingDetection)
        return IsKnownType(t) ? KapMultiSceneRules::CreateShapes(pView, t, b, maxRegionPoints) : QList<QIShapeBase*>{};
    // The parking region keeps the region shape's own vertex limit.
    const int n = std::clamp(int(b.regionPointNum), 0, KAP_MAX_SHAPE_POINTS);
    QShapeRegion* region = CreateRegionShape(pView, b.regionPoints, n);
    region->SetSourcePoints(b.regionPoints, n);
    region->SetName(QCoreApplication::translate("QMasterSlaveParkingWidget", "Parking Region"));
    return {region};
}

void PackShapes(QDrawWidget* pView, KapRuleItem* pItem)
{
    if (!pItem || pItem->shapes.isEmpty())
        return;
    // The types drawn by the multi-scene catalogue are also packed by it, so both directions agree
    // on the shape list.
    if (pItem->ruleType != kParkingDetection) {
        KapMultiSceneRules::PackShapes(pView, pItem);
        return;
    }
    tagRuleRecord& b = *pItem->body;
    QIShapeBase* region = pItem->shapes.first();
    // The shape is asked for its source points first; the drawn points are read through the view
    // when it has none to give.
    if (!region->GetSourcePoints(b.regionPoints, &b.regionPointNum, KAP_MAX_SHAPE_POINTS))
        ReadRegionPoints(pView, region, b.regionPoints, &b.regionPointNum, KAP_MAX_SHAPE_POINTS);
}

}  // namespace KapMasterSlaveParkingRules
