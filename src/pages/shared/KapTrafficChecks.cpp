/*
 * Compares the parts of a traffic page by three separate checks that keep no state between calls.
 * The lane check goes through the rules one type at a time and returns a text, the period check
 * compares four minute values, and the shape check first rebuilds the outlines in record
 * coordinates, since points of different views cannot be compared directly. None of them shows a
 * message itself.
 */
#include "KapTrafficChecks.h"

#include "KapGeneralRules.h"
#include "KapLaneParam.h"
#include "KapTrafficRules.h"
#include "QIKapBaseConfigWidget.h"
#include "QKapPageServices.h"
#include "QShapeImitater.h"
#include "QShapeLine.h"
#include "QShapeRegion.h"

#include <memory>

namespace KapTrafficChecks {

QString RuleLaneRefusal(const QList<KapRuleItem*>& rules, const LaneLookup& lanes, const LaneTexts& texts,
                        const LaneRuleKind& kind)
{
    const auto isLaneType = kind.isLaneType ? kind.isLaneType : &KapTrafficRules::IsLaneType;
    QList<int> types;
    for (KapRuleItem* item : rules)
        if (item->subType == 0 && isLaneType(item->ruleType) && !types.contains(item->ruleType))
            types << item->ruleType;
    for (int type : std::as_const(types)) {
        QList<int> used;
        for (KapRuleItem* item : rules) {
            if (item->ruleType != type || item->subType != 0)
                continue;
            const int lane = item->body->lane;
            // With scene lanes, type 267 is not tied to a lane number: one lane in the scene is
            // enough, and the rule's own number is neither looked up nor counted as used.
            if (kind.sceneLanes && type == 267) {
                if (kind.laneCount < 1)
                    return texts.noLane.arg(QIKapBaseConfigWidget::RuleTypeText(type));
                continue;
            }
            if (kind.sceneLanes && lane < 0) {
                if (kind.noLaneIsMissing)
                    return texts.missing.arg(item->Name());
                continue;
            }
            const tagLaneParam* param = lane >= 0 && lanes ? lanes(lane) : nullptr;
            // A lane that was not found passes this test, param being null, and is refused by the
            // next one.
            if (type == 267 && !texts.needsYellow.isEmpty() && param && param->nLeftLineType != KapLaneLineYellow
                && param->nRightLineType != KapLaneLineYellow)
                return texts.needsYellow.arg(item->Name());
            if (lane >= 0 && !param)
                return texts.missing.arg(item->Name());
            if (lane >= 0 && used.contains(lane))
                return texts.sameLane.arg(QIKapBaseConfigWidget::RuleTypeText(type));
            if (lane < 0)
                return texts.noLane.arg(QIKapBaseConfigWidget::RuleTypeText(type));
            used << lane;
        }
    }
    return QString();
}

DayNight CheckDayNight(int d1, int d2, int n1, int n2)
{
    if (d1 == d2 || n1 == n2)
        return DayNightSame;
    // A period over midnight covers both ends of the day, so the other one must fit into the gap
    // between its end and its start. Day 360 to 1080 and night 1080 to 360 are apart, as 360 <=
    // 360 and 1080 <= 1080. When both run over midnight no branch applies and apart stays false.
    bool apart = false;
    if (d1 < d2 && n1 < n2)
        apart = d2 <= n1 || n2 <= d1;
    else if (d1 > d2 && n1 < n2)
        apart = d2 <= n1 && n2 <= d1;
    else if (d1 < d2 && n1 > n2)
        apart = n2 <= d1 && d2 <= n1;
    return apart ? DayNightApart : DayNightIntersect;
}

namespace {
// The shape's outline in record coordinates, as a shape of its own: a closed
// outline as a region, an open one as a line.
std::unique_ptr<QIShapeBase> InRecordSpace(QDrawWidget* view, QIShapeBase* shape)
{
    const QList<QPoint> own = shape->GetPoints();
    const bool closed = own.size() > 2 && own.first() == own.last();
    tagDevicePoint points[KAP_MAX_SHAPE_POINTS + 1] = {};
    int n = 0;
    // Source points given by the shape itself are preferred; only when it has none to give are
    // they read through the view.
    if (!shape->GetSourcePoints(points, &n, KAP_MAX_SHAPE_POINTS)) {
        if (closed)
            ReadRegionPoints(view, shape, points, &n, KAP_MAX_SHAPE_POINTS);
        else
            ReadShapePoints(view, shape, points, &n, KAP_MAX_SHAPE_POINTS);
    }
    QList<QPoint> outline;
    for (int i = 0; i < n; ++i)
        outline << QPoint(points[i].x, points[i].y);
    // The region gets its first point again at the end, so four corners become five points. If no
    // points were read, an empty line is returned instead.
    if (closed && !outline.isEmpty()) {
        outline << outline.first();
        auto region = std::make_unique<QShapeRegion>();
        region->SetPoints(outline);
        return region;
    }
    auto line = std::make_unique<QShapeLine>();
    line->SetPoints(outline);
    return line;
}
}  // namespace

KapRuleItem* RuleOutsideDetect(const QList<KapRuleItem*>& rules, QDrawWidget* ruleView, QDrawWidget* detectView,
                               QIShapeBase* detect)
{
    // Without a detect region the outline stays null, and the first rule that has any shape is
    // returned. Rules without shapes pass in either case.
    std::unique_ptr<QIShapeBase> outline = detect ? InRecordSpace(detectView, detect) : nullptr;
    for (KapRuleItem* item : rules) {
        for (QIShapeBase* shape : std::as_const(item->shapes)) {
            // The mirror of the detect region is the region itself.
            if (auto* mirror = qobject_cast<QShapeImitater*>(shape)) {
                // The extra test of detect keeps a mirror without a target from passing when there
                // is no detect region either.
                if (mirror->GetTarget() == detect && detect)
                    continue;
                return item;
            }
            const std::unique_ptr<QIShapeBase> own = InRecordSpace(ruleView, shape);
            if (!outline || QIShapeBase::GetShapeRelation(outline.get(), own.get()) != 2)
                return item;
        }
    }
    return nullptr;
}

}  // namespace KapTrafficChecks
