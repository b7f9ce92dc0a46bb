/*
 * Makes new values for seven traffic rule types and turns rule bodies into shapes and back. The
 * order of the shape list is shared knowledge: type 23 has a lane follower first and then three
 * lines, and the region types have one region. Creating, packing, choosing the current shape and
 * setting the follower's target all count on it.
 */
#include "KapMultiSceneRules.h"

#include "KapTrafficRules.h"
#include "QKapPageServices.h"
#include "QShapeImitater.h"
#include "QShapeLine.h"
#include "QShapeRegion.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace KapMultiSceneRules {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("QKapMultiSceneTrafficEventConfigWidget", text);
}

bool HasRegion(int t)
{
    return t == 258 || t == 264 || t == 267;
}

// The three lines of a U-turn rule in the body, in shape order.
struct LineField {
    int32_t* count;
    tagDevicePoint* points;
};

// The entries point into the record itself, so writing through them changes the rule, and the list
// must not outlive the record. Creating and packing both use this order, which keeps each line
// with its own fields.
QList<LineField> UturnLines(tagRuleRecord& b)
{
    return {{&b.linePointNum, b.linePoints}, {&b.secondLinePointNum, b.secondLinePoints},
            {&b.thirdLinePointNum, b.thirdLinePoints}};
}

}  // namespace

bool IsKnownType(int t)
{
    switch (t) {
    case 23: case 258: case 264: case 266: case 267: case 270: case 283: return true;
    default: return false;
    }
}

// These are the known types except 264.
bool IsLaneType(int t)
{
    switch (t) {
    case 23: case 258: case 266: case 267: case 270: case 283: return true;
    default: return false;
    }
}

void SetNewRuleValues(int t, tagRuleRecord* r, const tagTourSplitCaps* splitCaps)
{
    // The traffic catalogue's schedule and alarm handling; this page's own values after.
    KapTrafficRules::SetNewRuleValues(t, r, nullptr, splitCaps);
    r->minDuration = 0;
    r->lane = 0;
    if (t == 264) {
        r->delayTime = 30;
        r->parkingAllowedTime = 60;
    }
    // The copy leaves out the last byte, which is zero already because a new body is zeroed first.
    if (t == 23)
        std::strncpy(r->turnType, "U-Turn", sizeof(r->turnType) - 1);
}

QList<QIShapeBase*> CreateShapes(QDrawWidget* pView, int t, const tagRuleRecord& body, int maxRegionPoints)
{
    QList<QIShapeBase*> shapes;
    tagRuleRecord& b = const_cast<tagRuleRecord&>(body);   // read only: the fields' addresses
    if (t == 23) {
        // The follower starts without a target; SetLaneTarget gives it one later.
        shapes << new QShapeImitater;
        const char* names[] = {"PreLine", "MiddleLine", "ConfirmLine"};
        const QList<LineField> lines = UturnLines(b);
        for (int i = 0; i < lines.size(); ++i) {
            // A stored count of 5 becomes 2 and one of -1 becomes 0, so a bad record can't ask for
            // more points than a line has.
            const int n = std::clamp(int(*lines[i].count), 0, 2);
            QShapeLine* line = CreateLineShape(pView, lines[i].points, n);
            line->SetSourcePoints(lines[i].points, n);
            line->SetMaxPointNum(2);
            line->SetName(tr(names[i]));
            shapes << line;
        }
    } else if (HasRegion(t)) {
        const int n = std::clamp(int(b.regionPointNum), 0, KAP_MAX_SHAPE_POINTS);
        QShapeRegion* region = CreateRegionShape(pView, b.regionPoints, n);
        region->SetSourcePoints(b.regionPoints, n);
        // The limit is raised to at least 3, the fewest corners a region can have; a limit of 0
        // thus becomes 3.
        region->SetMaxPointNum(std::clamp(maxRegionPoints, 3, KAP_MAX_SHAPE_POINTS));
        region->SetName(tr("Detect Region"));
        shapes << region;
    }
    return shapes;
}

void PackShapes(QDrawWidget* pView, KapRuleItem* pItem)
{
    if (!pItem || !pItem->body)
        return;
    tagRuleRecord& b = *pItem->body;
    if (pItem->ruleType == 23) {
        const QList<LineField> lines = UturnLines(b);
        // Shape i + 1 belongs to line i because the follower sits at index 0. With a shorter list
        // the remaining lines keep their stored points: three shapes pack the first two lines
        // only.
        for (int i = 0; i < lines.size() && i + 1 < pItem->shapes.size(); ++i)
            if (!pItem->shapes[i + 1]->GetSourcePoints(lines[i].points, lines[i].count, 2))
                ReadShapePoints(pView, pItem->shapes[i + 1], lines[i].points, lines[i].count, 2);
    } else if (HasRegion(pItem->ruleType) && !pItem->shapes.isEmpty()) {
        QIShapeBase* region = pItem->shapes.first();
        if (!region->GetSourcePoints(b.regionPoints, &b.regionPointNum, KAP_MAX_SHAPE_POINTS))
            ReadRegionPoints(pView, region, b.regionPoints, &b.regionPointNum, KAP_MAX_SHAPE_POINTS);
    }
}

int CurrentShape(int t)
{
    // Type 23 skips its follower. Types without shapes also yield 0, so the index does not prove
    // that a shape exists.
    return t == 23 ? 1 : 0;
}

void SetLaneTarget(KapRuleItem* pItem, QIShapeBase* pLane)
{
    if (!pItem || pItem->ruleType != 23 || pItem->subType != 0 || pItem->shapes.isEmpty())
        return;
    // The cast leaves a first shape of another class untouched.
    if (auto* follower = qobject_cast<QShapeImitater*>(pItem->shapes.first()))
        follower->SetTarget(pLane);
}

}  // namespace KapMultiSceneRules
