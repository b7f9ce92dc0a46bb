/*
 * Builds a rule table's catalogue from callbacks that pass shapes and packing on to the general
 * rules. Type 19 is the exception: it may occur once, gets no shape and is left alone when packed.
 */
#include "KapMasterSlaveRules.h"

namespace KapMasterSlaveRules {

namespace {
constexpr int kVideoAbnormal = 19;
}

bool IsKnownType(int ruleType)
{
    switch (ruleType) {
    case 2: case 3: case 5: case 7: case 8: case 9: case 19: case 275: case 277: case 278: case 287:
        return true;
    default:
        return false;
    }
}

KapRuleTable::Catalogue Catalogue(const tagVideoAnalyseCaps* caps, const tagSceneCaps* scene)
{
    KapRuleTable::Catalogue catalogue;
    catalogue.isKnownType = &IsKnownType;
    catalogue.isSingleRuleType = [](int ruleType) { return ruleType == kVideoAbnormal; };
    // The callback holds the two pointers and works out the limits at each call, so later changes
    // in the records take effect. The records must therefore outlive the catalogue.
    catalogue.createShapes = [caps, scene](QDrawWidget* view, int ruleType, const tagRuleRecord& body) {
        if (ruleType == kVideoAbnormal)
            return QList<QIShapeBase*>();
        return KapGeneralRules::CreateShapes(view, ruleType, body, KapGeneralRules::LimitsOf(caps, scene));
    };
    catalogue.packShapes = [caps, scene](QDrawWidget* view, KapRuleItem* item) {
        // Skipped for the shapeless type, whose body stays as it is.
        if (item->ruleType != kVideoAbnormal)
            KapGeneralRules::PackShapes(view, item, KapGeneralRules::LimitsOf(caps, scene));
    };
    return catalogue;
}

}  // namespace KapMasterSlaveRules
