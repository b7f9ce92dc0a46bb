#include "QSmartIPCNormalWidget.h"

#include "KapGeneralRules.h"

#include <QVector>
#include <cstring>

namespace {
constexpr int kLeftRule = 5;
constexpr int kTakenAwayRule = 277;
constexpr int kAbnormalRule = 19;
constexpr int kHeatMapRule = 351;

bool IsSmartIPCType(int ruleType)
{
    switch (ruleType) {
    case 2: case 3: case 5: case 7: case 9: case 11: case 19: case 277: case 351: return true;
    default: return false;
    }
}

int CountOf(const tagSceneCaps* scene, const QVector<int>& counts, int ruleType)
{
    const int index = KapGeneralRules::FindCapsIndex(scene, ruleType);
    return index >= 0 && index < counts.size() ? counts[index] : 0;
}

bool CanAddType(const tagSceneCaps* scene, int index, const QVector<int>& counts)
{
    const int type = scene->ruleCaps[index].ruleType;
    const int own = index < counts.size() ? counts[index] : 0;
    switch (type) {
    case 2: case 3: case 7: case 9: case 11:
        return own < QSmartIPCNormalWidget::MaxRulesPerType;
    case kLeftRule: case kTakenAwayRule:
        // Left and taken-away objects share one limit when the scene offers both.
        return CountOf(scene, counts, kLeftRule) + CountOf(scene, counts, kTakenAwayRule)
            < QSmartIPCNormalWidget::MaxRulesPerType;
    case kAbnormalRule: case kHeatMapRule:
        return own < 1;
    default:
        return true;
    }
}

// The camera's values of a new rule where they differ from the general ones.
void SetNewRuleValues(int type, tagRuleRecord* r, const tagRuleCaps* caps, const tagTourSplitCaps* splitCaps)
{
    KapGeneralRules::SetNewRuleValues(type, r, caps, splitCaps);
    switch (type) {
    case 3: r->minTargets = 1; r->maxTargets = 15; r->minDuration = 6; r->reportInterval = 1; break;
    case 11: r->reportInterval = 10; break;
    case kAbnormalRule: r->minDuration = 60; break;
    case kTakenAwayRule: r->triggerPositionNum = 1; r->triggerPositions[0] = 0; break;
    case kHeatMapRule:
        // No object types.
        r->objectTypeNum = 0;
        std::memset(r->objectTypes, 0, sizeof(r->objectTypes));
        break;
    default: break;
    }
}
}  // namespace

QSmartIPCNormalWidget::QSmartIPCNormalWidget(QWidget* parent)
    : QNormalConfigWidget(parent, false, "QSmartIPCNormalWidget.ui")
{
    KapRuleTable::Catalogue cat;
    cat.isKnownType = IsSmartIPCType;
    cat.canAddType = [this](int index, const QVector<int>& counts) { return CanAddType(m_pScene, index, counts); };
    cat.setNewRuleValues = [this](int type, tagRuleRecord* body, const tagRuleCaps* caps) {
        SetNewRuleValues(type, body, caps, &m_splitCaps);
    };
    cat.newRuleName = [this](int type) { return type == kAbnormalRule ? tr("VideoAbnormal") : QString(); };
    m_rules.SetCatalogue(cat);
    m_rules.SetTextContext("QSmartIPCNormalWidget");
}
