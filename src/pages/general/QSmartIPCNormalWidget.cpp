#include "QSmartIPCNormalWidget.h"

#include "KapGeneralRules.h"
#include "QKapPageServices.h"
#include "QShapeDRectangular.h"

#include <QCoreApplication>
#include <QSizeF>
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
// Types whose rules carry a size filter in their own object filter block.
bool HasSizeFilter(int ruleType)
{
    switch (ruleType) {
    case 2: case 3: case 5: case 7: case 9: case kTakenAwayRule: return true;
    default: return false;
    }
}

// The frame the filter's sizes are measured in, and its scale to the picture's device space.
constexpr int kDefaultFrame = 4095;
constexpr double kDeviceSpan = KAP_DEVICE_COORD_MAX + 1;

QSizeF FrameOf(const tagObjectFilterInfo& filter)
{
    if (filter.frameValid > 0 && filter.frameWidth > 0 && filter.frameHeight > 0)
        return QSizeF(filter.frameWidth, filter.frameHeight);
    return QSizeF(kDefaultFrame, kDefaultFrame);
}

tagFilterSize Scaled(const tagFilterSize& size, double sx, double sy)
{
    return tagFilterSize{float(size.width * sx), float(size.height * sy)};
}

// The size filter as a double rectangle around the picture's centre (the
// outer one the largest size, the inner one the smallest); without both
// sizes it is empty and drawn by the user. A shape made from the device's
// sizes keeps them until it is edited.
QIShapeBase* CreateSizeFilterShape(QDrawWidget* view, const tagObjectFilterInfo& filter)
{
    const bool sized = filter.maxSize.width > 0 && filter.maxSize.height > 0 && filter.minSize.width >= 0
        && filter.minSize.height >= 0;
    QShapeDRectangular* shape = nullptr;
    if (sized) {
        const QSizeF frame = FrameOf(filter);
        const double sx = kDeviceSpan / frame.width(), sy = kDeviceSpan / frame.height();
        const tagDevicePoint centre{int(kDeviceSpan / 2), int(kDeviceSpan / 2)};
        const tagFilterSize outer = Scaled(filter.maxSize, sx, sy), inner = Scaled(filter.minSize, sx, sy);
        shape = CreateDRectShape(view, &centre, &outer, &inner);
        const tagDevicePoint mark[2] = {centre, centre};
        shape->SetSourcePoints(mark, 2);
    } else {
        shape = CreateDRectShape(nullptr, nullptr, nullptr, nullptr);
    }
    shape->SetName(QCoreApplication::translate("QSmartIPCNormalWidget", "Size Filter"));
    return shape;
}

// A drawn or edited size filter into the rule's filter block; one left as
// the device sent it, or not drawn, keeps the block as it was.
void ExportSizeFilterShape(QDrawWidget* view, QIShapeBase* base, tagRuleRecord* body)
{
    auto* shape = qobject_cast<QShapeDRectangular*>(base);
    tagDevicePoint mark[2] = {};
    int n = 0;
    if (!shape || shape->GetSourcePoints(mark, &n, 2) || shape->GetRectPoints().size() < 2)
        return;
    tagObjectFilterInfo& f = body->customFilter;
    const QSizeF frame = FrameOf(f);
    tagDevicePoint centre{};
    tagFilterSize outer{}, inner{};
    ReadDRectShape(view, shape, &centre, &outer, &inner);
    const double sx = frame.width() / kDeviceSpan, sy = frame.height() / kDeviceSpan;
    f.maxSize = Scaled(outer, sx, sy);
    f.minSize = Scaled(inner, sx, sy);
    f.frameValid = 1;
    f.frameWidth = int(frame.width());
    f.frameHeight = int(frame.height());
    f.measureModeValid = 1;
    f.measureMode = 0;
    f.filterTypeValid = 1;
    f.filterType = 0;
    f.minSizeValid = 1;
    f.maxSizeValid = 1;
    f.sizeValid = 1;
    f.bySize = 1;
    body->customFilterEnable = 1;
}
}  // namespace

QSmartIPCNormalWidget::QSmartIPCNormalWidget(QWidget* parent)
    : QNormalConfigWidget(parent, false, "QSmartIPCNormalWidget.ui")
{
    KapRuleTable::Catalogue cat;
    cat.isKnownType = IsSmartIPCType;
    // The form has no object filter widgets: a rule's filter block is the size filter shape's.
    cat.filterWidgets = false;
    cat.canAddType = [this](int index, const QVector<int>& counts) { return CanAddType(m_pScene, index, counts); };
    cat.setNewRuleValues = [this](int type, tagRuleRecord* body, const tagRuleCaps* caps) {
        SetNewRuleValues(type, body, caps, &m_splitCaps);
    };
    cat.newRuleName = [this](int type) { return type == kAbnormalRule ? tr("VideoAbnormal") : QString(); };
    cat.createShapes = [this](QDrawWidget* view, int type, const tagRuleRecord& body) {
        QList<QIShapeBase*> shapes =
            KapGeneralRules::CreateShapes(view, type, body, KapGeneralRules::LimitsOf(m_pCaps, m_pScene));
        if (HasSizeFilter(type))
            shapes << CreateSizeFilterShape(view, body.customFilter);
        return shapes;
    };
    cat.packShapes = [this](QDrawWidget* view, KapRuleItem* item) {
        KapGeneralRules::PackShapes(view, item, KapGeneralRules::LimitsOf(m_pCaps, m_pScene));
        if (HasSizeFilter(item->ruleType) && !item->shapes.isEmpty())
            ExportSizeFilterShape(view, item->shapes.last(), item->body.get());
    };
    m_rules.SetCatalogue(cat);
    m_rules.SetTextContext("QSmartIPCNormalWidget");
}
