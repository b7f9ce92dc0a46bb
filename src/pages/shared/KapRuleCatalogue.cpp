// What a rule catalogue answers: its own functions where they are set, the
// general catalogue's (KapGeneralRules) where they are not.
#include "KapRuleTable.h"

using Catalogue = KapRuleTable::Catalogue;

bool Catalogue::IsKnownType(int ruleType) const
{
    return isKnownType ? isKnownType(ruleType) : KapGeneralRules::IsKnownType(ruleType);
}

bool Catalogue::IsSingleRuleType(int ruleType) const
{
    return isSingleRuleType ? isSingleRuleType(ruleType) : KapGeneralRules::IsSingleRuleType(ruleType);
}

bool Catalogue::HasCustomFilter(int ruleType) const
{
    return hasCustomFilter ? hasCustomFilter(ruleType) : KapGeneralRules::HasCustomFilter(ruleType);
}

bool Catalogue::IsPackedElsewhere(int ruleType) const
{
    return packedElsewhere && packedElsewhere(ruleType);
}

int Catalogue::CurrentShapeOf(int ruleType) const
{
    return currentShapeOf ? currentShapeOf(ruleType) : currentShape;
}

QString Catalogue::NewRuleName(int ruleType) const
{
    return newRuleName ? newRuleName(ruleType) : QString();
}

void Catalogue::SetNewRuleValues(int ruleType, tagRuleRecord* body, const tagRuleCaps* caps,
                                 const tagTourSplitCaps* splitCaps) const
{
    if (setNewRuleValues)
        setNewRuleValues(ruleType, body, caps);
    else
        KapGeneralRules::SetNewRuleValues(ruleType, body, caps, splitCaps);
}

QList<QIShapeBase*> Catalogue::CreateShapes(QDrawWidget* view, int ruleType, const tagRuleRecord& body,
                                            const KapGeneralRules::ShapeLimits& limits) const
{
    return createShapes ? createShapes(view, ruleType, body) : KapGeneralRules::CreateShapes(view, ruleType, body, limits);
}

void Catalogue::PackShapes(QDrawWidget* view, KapRuleItem* item, const KapGeneralRules::ShapeLimits& limits) const
{
    if (packShapes)
        packShapes(view, item);
    else
        KapGeneralRules::PackShapes(view, item, limits);
}
