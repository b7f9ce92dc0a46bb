#include "KapParkingRules.h"

#include "KapMultiSceneRules.h"

namespace KapParkingRules {

bool IsKnownType(int t)
{
    return t == 23 || t == 258 || t == 264 || t == 267;
}

bool IsLaneType(int t)
{
    return t == 23 || t == 258 || t == 267;
}

bool HasLaneNumber(int t)
{
    return t == 23 || t == 258;
}

KapRuleTable::Catalogue MakeCatalogue(std::function<int()> shownScene, std::function<int()> maxRegionPoints,
                                      const tagTourSplitCaps* const* splitCaps)
{
    KapRuleTable::Catalogue catalogue;
    catalogue.isKnownType = &IsKnownType;
    catalogue.hasCustomFilter = [](int) { return false; };
    catalogue.isSingleRuleType = [](int) { return false; };
    catalogue.setNewRuleValues = [shownScene, splitCaps](int type, tagRuleRecord* body, const tagRuleCaps*) {
        KapMultiSceneRules::SetNewRuleValues(type, body, splitCaps ? *splitCaps : nullptr);
        body->sceneId = shownScene();
    };
    catalogue.createShapes = [maxRegionPoints](QDrawWidget* view, int type, const tagRuleRecord& body) {
        return KapMultiSceneRules::CreateShapes(view, type, body, maxRegionPoints());
    };
    catalogue.packShapes = [shownScene](QDrawWidget* view, KapRuleItem* item) {
        KapMultiSceneRules::PackShapes(view, item);
        if (item && item->body)
            item->body->sceneId = shownScene();
    };
    catalogue.currentShapeOf = &KapMultiSceneRules::CurrentShape;
    catalogue.directionMarks = false;
    catalogue.addsRuleWhenEmpty = false;
    return catalogue;
}

void FollowRemovedLane(const QList<KapRuleItem*>& rules, int removedRow)
{
    for (KapRuleItem* item : rules) {
        if (!item || !item->body || item->subType != 0 || !HasLaneNumber(item->ruleType))
            continue;
        int32_t& lane = item->body->lane;
        if (lane == removedRow)
            lane = -1;
        else if (lane > removedRow)
            --lane;
    }
}

}  // namespace KapParkingRules
