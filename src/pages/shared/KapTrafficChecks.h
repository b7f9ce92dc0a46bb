// The checks of a traffic page before a save that compare its parts with each
// other: lane rules against the lanes, the day period against the night
// period, and the rules' shapes against the detect region. Each page numbers
// its lanes its own way and words its messages in its own context: both are
// handed in.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QDrawWidget;
class QIShapeBase;
struct KapRuleItem;
struct tagLaneParam;

namespace KapTrafficChecks {

// The lane a rule refers to by the number its body holds, or null.
using LaneLookup = std::function<const tagLaneParam*(int number)>;

struct LaneTexts {
    QString needsYellow;     // "%1 need a lane which has a yellow line!" (rule name)
    QString missing;         // "%1 lane number is not exist!" (rule name)
    QString sameLane;        // "%1 exist the same lane number!" (type name)
    QString noLane;          // "%1 need to draw a lane at least!" (type name)
};

// Which rules are lane rules and how they are checked: the traffic event
// page's (a yellow line for type 267, a negative lane number refused), or a
// multi-scene dome's (type 267 needs one lane of its scene, a negative lane
// number is not checked).
struct LaneRuleKind {
    std::function<bool(int ruleType)> isLaneType;   // unset: the traffic catalogue's lane types
    bool sceneLanes = false;
    int laneCount = 0;                              // lanes of the scene (sceneLanes)
    // With sceneLanes: a negative lane number (a rule whose lane was deleted)
    // is refused as a missing lane instead of passing unchecked.
    bool noLaneIsMissing = false;
};

// The lane rules (subtype 0), type by type in the order of first appearance,
// each rule in table order: the first refusal, or an empty text. Rules of
// different types may share a lane; two rules of one type may not.
// An empty needsYellow text leaves the yellow-line requirement out.
QString RuleLaneRefusal(const QList<KapRuleItem*>& rules, const LaneLookup& lanes, const LaneTexts& texts,
                        const LaneRuleKind& kind = {});

enum DayNight { DayNightApart, DayNightSame, DayNightIntersect };
// Periods in minutes of the day; a start after its end runs over midnight.
// Touching ends are apart; two periods over midnight always intersect.
DayNight CheckDayNight(int dayStart, int dayEnd, int nightStart, int nightEnd);

// The first rule one of whose shapes (its mirror of the detect region
// included) does not lie wholly inside the detect region, by the shape base's
// relation test on record coordinates (the shapes live on different views);
// null when all do.
KapRuleItem* RuleOutsideDetect(const QList<KapRuleItem*>& rules, QDrawWidget* ruleView, QDrawWidget* detectView,
                               QIShapeBase* detect);

}  // namespace KapTrafficChecks
