/*
 * Describes the traffic rule types through free functions that hold no state. A few switches sort
 * a type code into groups, and one function fills the body of a new rule. The others carry a
 * rule's region between its body and its shapes. CreateShapes puts the mirror first and the region
 * second, and SetMirrorTarget and PackShapes find their shape by that position in the item's list.
 */
#include "KapTrafficRules.h"

#include "KapRuleNames.h"
#include "QKapPageServices.h"
#include "QShapeImitater.h"
#include "QShapeRegion.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace KapTrafficRules {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("QKapTrafficEventConfigWidget", text);
}

}  // namespace

// The codes here are those of IsRegionType and IsLaneType together, plus 19, which is in neither.
// A new code has to go into each switch that applies to it.
bool IsKnownType(int t)
{
    switch (t) {
    case 3: case 12: case 13: case 19: case 27: case 258: case 262: case 263: case 264: case 266: case 267:
    case 281: case 301: case 302:
        return true;
    default:
        return false;
    }
}

bool IsRegionType(int t)
{
    switch (t) {
    case 3: case 12: case 13: case 264: case 301: case 302: return true;
    default: return false;
    }
}

bool IsLaneType(int t)
{
    switch (t) {
    case 27: case 258: case 262: case 263: case 266: case 267: case 281: return true;
    default: return false;
    }
}

bool IsFlowType(int t)
{
    // 281 is a lane type as well, so a caller that treats the two groups differently must ask for
    // the flow type first.
    return t == 281;
}

void SetNewRuleValues(int t, tagRuleRecord* r, const tagRuleCaps* caps, const tagTourSplitCaps* splitCaps)
{
    // Fields that the switch below does not set for a type stay zero because of this, so it has to
    // run before any other assignment.
    std::memset(r, 0, sizeof(tagRuleRecord));
    r->ruleEnable = 1;
    if ((t == 12 || t == 13 || t == 19) && caps && caps->objectTypeNum > 0) {
        r->objectTypeNum = 1;
        std::memcpy(r->objectTypes[0], caps->objectTypes[0], KAP_RULE_NAME_LEN);
        // The copy has a fixed length, so the last byte is set to zero to end the text even when
        // the source fills the whole field.
        r->objectTypes[0][KAP_RULE_NAME_LEN - 1] = 0;
    }
    switch (t) {
    case 12: case 13:
        r->minDuration = 5;
        r->sensitivity = 5;
        break;
    case 19:
        r->sensitivity = 5;
        r->minDuration = 65535;
        if (caps && caps->detectTypeNum > 0) {
            r->detectTypeNum = 1;
            // The capability entry's detect type is turned into its code first, as the body stores
            // one byte per type.
            r->detectTypes[0] = uint8_t(KapGeneralRules::DetectTypeCode(caps->detectTypes[0]));
        }
        break;
    case 27:
        r->jamLineMargin = 1;
        r->delayTime = 2;
        r->reportInterval = 10;
        break;
    case 258:
        r->minDuration = 10;
        break;
    case 262:
        r->speedUpperLimit = 120;
        r->speedLowerLimit = 0;
        r->minDuration = 10;
        break;
    case 263:
        r->speedLowerLimit = 60;
        r->speedUpperLimit = 0;
        r->minDuration = 10;
        break;
    case 264:
        r->delayTime = 0;
        r->parkingAllowedTime = 10;
        break;
    case 302:
        r->minDuration = 10;
        break;
    default:
        break;
    }
    // Every day: the first section runs the whole day, the others are off.
    for (int day = 0; day < KAP_SCHEDULE_DAYS; ++day)
        for (int s = 0; s < KAP_SECTIONS_PER_DAY; ++s) {
            // The sections lie in one flat array, day after day: section 1 of day 2 is at 2 *
            // KAP_SECTIONS_PER_DAY + 1.
            tagTimeSection& section = r->timeSections[day * KAP_SECTIONS_PER_DAY + s];
            section = tagTimeSection{};
            section.enable = s == 0 ? 1 : 0;
            section.endHour = 23;
            section.endMinute = 59;
            section.endSecond = 59;
        }
    InitEventHandler(&r->eventHandler, splitCaps);
}

QList<QIShapeBase*> CreateShapes(QDrawWidget* pView, int t, const tagRuleRecord& b, int maxRegionPoints,
                                 QIShapeBase* pDetect)
{
    QList<QIShapeBase*> shapes;
    if (!IsRegionType(t))
        return shapes;
    auto* mirror = new QShapeImitater;
    mirror->SetName(tr("Max Detect Region"));
    mirror->SetTarget(pDetect);
    // The count comes from the body and sets how many points are read from a fixed array, so it is
    // limited to that range first.
    const int n = std::clamp(int(b.regionPointNum), 0, KAP_MAX_SHAPE_POINTS);
    QShapeRegion* region = CreateRegionShape(pView, b.regionPoints, n);
    region->SetSourcePoints(b.regionPoints, n);
    // A limit below three is raised to three, so that a capability of 0 still lets the user draw a
    // triangle.
    region->SetMaxPointNum(std::clamp(maxRegionPoints, 3, KAP_MAX_SHAPE_POINTS));
    region->SetName(tr("Detect Region"));
    shapes << mirror << region;
    return shapes;
}

void SetMirrorTarget(KapRuleItem* pItem, QIShapeBase* pDetect)
{
    if (!pItem || !IsRegionType(pItem->ruleType) || pItem->shapes.isEmpty())
        return;
    // The cast gives null when the first shape is no mirror, and the item is then left as it is.
    if (auto* mirror = qobject_cast<QShapeImitater*>(pItem->shapes.first()))
        mirror->SetTarget(pDetect);
}

void PackShapes(QDrawWidget* pView, KapRuleItem* pItem)
{
    if (!pItem || !IsRegionType(pItem->ruleType) || pItem->shapes.size() < 2)
        return;
    QIShapeBase* region = pItem->shapes.at(1);
    // The shape's source points are preferred. The points are read back from the view only when
    // the shape cannot supply them.
    if (!region->GetSourcePoints(pItem->body->regionPoints, &pItem->body->regionPointNum, KAP_MAX_SHAPE_POINTS))
        ReadRegionPoints(pView, region, pItem->body->regionPoints, &pItem->body->regionPointNum, KAP_MAX_SHAPE_POINTS);
}

}  // namespace KapTrafficRules
