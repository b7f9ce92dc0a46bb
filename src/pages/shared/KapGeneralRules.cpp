/*
 * Turns rule type codes into default values, drawn shapes and stored point lists, and holds the
 * item that owns a rule's body and shapes. A rule's body is filled by SetNewRuleValues,
 * CreateShapes draws from it, and PackShapes reads the shapes back into the same body. The two
 * shape functions share one order: a shape's position in the list decides which point field it
 * fills, so a change of order in one needs the same change in the other. The type tests and the
 * limits from LimitsOf decide whether a type has shapes at all and how many points they take.
 */
#include "KapGeneralRules.h"

#include "KapRecordText.h"
#include "KapRuleNames.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QShapeLine.h"
#include "QShapeRectangular.h"
#include "QShapeRegion.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

KapRuleItem::KapRuleItem() : body(new tagRuleRecord)
{
    // Zeroing gives empty lists, an empty name and no points. It holds only while the record is
    // plain data; a member such as a QString would be corrupted by it.
    std::memset(body.get(), 0, sizeof(tagRuleRecord));
    // This points into the body and is no copy, so schedule edits show through info, but putting
    // another record into body would leave the pointer dangling until it is set again.
    info.pTimeSections = body->timeSections;
}

KapRuleItem::~KapRuleItem()
{
    DeleteShapes();
}

QString KapRuleItem::Name() const
{
    // The length is bounded because a name that fills the whole field has no terminating zero.
    return QString::fromUtf8(body->ruleName, int(qstrnlen(body->ruleName, KAP_RULE_NAME_LEN)));
}

void KapRuleItem::SetName(const QString& name)
{
    KapRecordText::copyText(name, body->ruleName, KAP_RULE_NAME_LEN);
    // The name is read back from the body and not taken from the argument, so info holds the text
    // as the record stores it.
    info.strRuleName = Name();
}

void KapRuleItem::DeleteShapes()
{
    qDeleteAll(shapes);
    // The destructor calls this function again; the emptied list keeps it from deleting the same
    // shapes twice.
    shapes.clear();
}

namespace KapGeneralRules {

namespace {

QString tr(const char* text)
{
    // The context is fixed, whichever page asks, and must stay the one used in the
    // QT_TRANSLATE_NOOP marks of RegionName, or those names are not found in the translations.
    return QCoreApplication::translate("QNormalConfigWidget", text);
}

bool HasObjectTypes(int type)
{
    // Codes not listed count as having object types, the opposite default to HasTriggerPosition,
    // so a new type without them must be added here.
    switch (type) {
    case 14: case 286: case 294: case 296: case 297: return false;
    default: return true;
    }
}

bool HasTriggerPosition(int type)
{
    switch (type) {
    case 2: case 5: case 7: case 9: case 275: case 277: case 278: case 287: return true;
    default: return false;
    }
}


QShapeRegion* NewRegion(QDrawWidget* pView, const tagDevicePoint* pts, int count, const QString& name,
                        int maxPoints)
{
    // The count comes from a record, so it is bounded before it is used as an array length: -1
    // becomes 0, and a count above the capacity stops at the end of the array.
    const int n = std::clamp(count, 0, KAP_MAX_SHAPE_POINTS);
    QShapeRegion* shape = CreateRegionShape(pView, pts, n);
    // ReadPoints asks the shape for these points first, so that coordinates need not go through
    // the view and back.
    shape->SetSourcePoints(pts, n);
    shape->SetMaxPointNum(std::max(maxPoints, 3));
    shape->SetName(name);
    return shape;
}

QShapeLine* NewLine(QDrawWidget* pView, const tagDevicePoint* pts, int count, int capacity, const QString& name,
                    int maxPoints)
{
    // The capacity limits what is read from the array, while maxPoints limits the shape. All
    // stored points are therefore handed over even when there are more of them than maxPoints.
    const int n = std::clamp(count, 0, capacity);
    QShapeLine* shape = CreateLineShape(pView, pts, n);
    shape->SetSourcePoints(pts, n);
    shape->SetMaxPointNum(std::max(maxPoints, 2));
    shape->SetName(name);
    return shape;
}

QShapeLine* NewArrowLine(QDrawWidget* pView, const tagDevicePoint* pts, int count, const QString& name)
{
    QShapeLine* shape = NewLine(pView, pts, count, 2, name, 2);
    shape->SetDirection(2, 2, QStringList());
    return shape;
}

const char* RegionName(int type)
{
    // Every type that reaches the default branch of CreateShapes needs a name here, because that
    // branch hands the result straight to tr. The names are only marked for translation here and
    // translated there.
    switch (type) {
    case 3: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Cross Region");
    case 5: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Left Region");
    case 7: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Wander Region");
    case 8: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Preservation Region");
    case 9: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Move Region");
    case 11: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Rioter Region");
    case 12: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Fire Region");
    case 13: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Smoke Region");
    case 14: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Fight Region");
    case 19: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Abnormal Region");
    case 275: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Retrograde Region");
    case 277: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Taken Away Region");
    case 278: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Parking Region");
    case 286: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Bed Region");
    case 297: return QT_TRANSLATE_NOOP("QNormalConfigWidget", "Leave Region");
    default: return nullptr;
    }
}

void ReadPoints(QDrawWidget* pView, QIShapeBase* shape, tagDevicePoint* pts, int32_t* count, int capacity,
                bool region)
{
    int n = 0;
    // The shape's source points are preferred; the view is used to convert only when the shape
    // does not give them. A null shape stores a count of 0.
    if (shape && !shape->GetSourcePoints(pts, &n, capacity))
        (region ? ReadRegionPoints : ReadShapePoints)(pView, shape, pts, &n, capacity);
    *count = n;
}

}  // namespace

int DetectTypeCode(const char* name)
{
    // The position in a list is the code, so names may be appended but not reordered. Both lists
    // start at 0, which makes a code meaningful only together with its rule type: "AbruptSpeedup"
    // and "Cover" both give 1.
    static const char* const speed[] = {"FastMove", "AbruptSpeedup", "AbruptSlowdown"};
    static const char* const abnormal[] = {"Loss", "Cover", "Frozen", "Light", "Dark", "SceneChange",
                                           "Striation", "Noise", "Unbalance", "Blur", "Contrast", "Motion",
                                           "Filckering", "Color", "UnFocus", "OverExposure"};
    for (int i = 0; i < 3; ++i)
        if (qstrcmp(name, speed[i]) == 0)
            return i;
    for (int i = 0; i < 16; ++i)
        if (qstrcmp(name, abnormal[i]) == 0)
            return i;
    return 0;
}

bool IsKnownType(int ruleType)
{
    switch (ruleType) {
    case 2: case 3: case 5: case 7: case 8: case 9: case 11: case 12: case 13: case 14: case 19:
    case 275: case 277: case 278: case 286: case 287: case 294: case 296: case 297:
        return true;
    default:
        return false;
    }
}

int RuleCapsCount(const tagSceneCaps* pScene)
{
    if (!pScene)
        return 0;
    // Three bounds apply: the reported number, the entries held and KAP_MAX_RULE_CAPS. A report of
    // 10 with 6 entries held gives at most 6, and a negative one gives 0, so callers may index
    // ruleCaps with anything below the result.
    return std::clamp(int(pScene->ruleCapsNum), 0, int(std::min<std::size_t>(pScene->ruleCaps.size(), KAP_MAX_RULE_CAPS)));
}

int FindCapsIndex(const tagSceneCaps* pScene, int ruleType)
{
    if (!pScene)
        return -1;
    const int count = RuleCapsCount(pScene);
    for (int i = 0; i < count; ++i)
        if (pScene->ruleCaps[i].ruleType == ruleType)
            return i;
    return -1;
}

bool HasCustomFilter(int ruleType)
{
    switch (ruleType) {
    case 2: case 3: case 5: case 7: case 9: case 275: case 277: case 278: case 286: case 287: case 296: case 297:
        return true;
    default:
        return false;
    }
}

bool IsSingleRuleType(int ruleType)
{
    return ruleType == 14 || ruleType == 19;
}

void SetNewRuleValues(int type, tagRuleRecord* r, const tagRuleCaps* caps, const tagTourSplitCaps* pSplitCaps)
{
    // Everything goes, including name and points, so calling this on an existing rule resets it
    // completely.
    std::memset(r, 0, sizeof(tagRuleRecord));
    r->ruleEnable = 1;
    if (HasObjectTypes(type) && caps && caps->objectTypeNum > 0) {
        r->objectTypeNum = 1;
        std::memcpy(r->objectTypes[0], caps->objectTypes[0], KAP_RULE_NAME_LEN);
        // The copied field may be full, so its last byte is forced to zero to end the text.
        r->objectTypes[0][KAP_RULE_NAME_LEN - 1] = '\0';
    }
    if (HasTriggerPosition(type)) {
        r->triggerPositionNum = 1;
        r->triggerPositions[0] = 0;
    }
    switch (type) {
    case 2: case 287: r->direction = 2; break;
    case 3:
        r->direction = 2;
        // Without an offered action the list stays empty, and RegionDirectionOf then gives -1: the
        // region shows no direction although direction is 2.
        if (caps && caps->actionNum > 0) {
            r->actionNum = 1;
            r->actions[0] = uint8_t(ActionCode(caps->actions[0]));
        }
        r->minTargets = 2;
        r->maxTargets = 5;
        r->minDuration = 5;
        r->reportInterval = 10;
        break;
    case 5: case 8: case 277: r->minDuration = 6; break;
    case 278: r->minDuration = 10; break;
    case 7: r->minDuration = 5; r->reportInterval = 10; break;
    case 9: case 19:
        r->sensitivity = 5;
        r->minDuration = type == 9 ? 3 : 65535;
        if (caps && caps->detectTypeNum > 0) {
            r->detectTypeNum = 1;
            r->detectTypes[0] = uint8_t(DetectTypeCode(caps->detectTypes[0]));
        }
        break;
    case 11: r->sensitivity = 5; r->minDuration = 30; r->reportInterval = 30; break;
    case 12: case 13: r->minDuration = 5; r->sensitivity = 5; break;
    // Mode 1 is one of the two modes for which HasShapes is true, so a new rule of type 14 gets
    // its region at once.
    case 14: r->minDuration = 2; r->sensitivity = 5; r->detectMode = 1; break;
    case 275: r->sensitivity = 5; break;
    case 286: r->bedSide = 1; break;
    case 294: r->decibel = 60; r->audioValueMs = 1000; r->minDurationMs = 1000; break;
    case 297:
        r->minDuration = 600;
        r->reportInterval = 1800;
        // The count must match the entries filled below it.
        r->triggerModeNum = 3;
        r->triggerModes[0] = 1;
        r->triggerModes[1] = 2;
        r->triggerModes[2] = 3;
        break;
    default: break;
    }
    InitEventHandler(&r->eventHandler, pSplitCaps);
    FillTimeSections(r->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
}

ShapeLimits LimitsOf(const tagVideoAnalyseCaps* pCaps, const tagSceneCaps* pScene)
{
    ShapeLimits limits;
    if (pCaps) {
        // A reported maximum of 0 becomes 2 points for a line and 3 for a region. Without pCaps
        // the struct's defaults, also 2 and 3, stay in force.
        limits.maxLinePoints = std::clamp(int(pCaps->maxLinePoints), 2, KAP_MAX_SHAPE_POINTS);
        limits.maxRegionPoints = std::clamp(int(pCaps->maxRegionPoints), 3, KAP_MAX_SHAPE_POINTS);
    }
    if (pScene)
        limits.sceneName = QString::fromUtf8(pScene->sceneName, int(qstrnlen(pScene->sceneName, KAP_RULE_NAME_LEN)));
    return limits;
}

bool HasShapes(int type, const tagRuleRecord& body, const ShapeLimits& limits)
{
    if (type == 14)
        return body.detectMode == 1 || body.detectMode == 3;
    // PackShapes repeats this scene test for type 19, so the two must change together.
    if (type == 19)
        return limits.sceneName == QLatin1String("Prison");
    // Type 294 is a known type with nothing to draw. Unknown codes end here too, which keeps them
    // out of the default branch of CreateShapes.
    return type != 294 && IsKnownType(type);
}

QList<QIShapeBase*> CreateShapes(QDrawWidget* pView, int type, const tagRuleRecord& b, const ShapeLimits& limits)
{
    QList<QIShapeBase*> shapes;
    if (!HasShapes(type, b, limits))
        return shapes;
    const int linePts = limits.maxLinePoints;
    const int regionPts = limits.maxRegionPoints;
    switch (type) {
    case 2: {
        QShapeLine* line = NewLine(pView, b.linePoints, b.linePointNum, KAP_MAX_SHAPE_POINTS, tr("Cross Line"), linePts);
        SetLineDirectionMark(line, b.direction);
        shapes << line;
        break;
    }
    case 287: {
        QShapeLine* up = NewLine(pView, b.linePoints, b.linePointNum, KAP_MAX_SHAPE_POINTS, tr("Up Stairs Line"), linePts);
        // Only the first of the two lines carries the direction mark.
        SetLineDirectionMark(up, b.direction);
        shapes << up
               << NewLine(pView, b.secondLinePoints, b.secondLinePointNum, KAP_MAX_SHAPE_POINTS,
                          tr("Down Stairs Line"), linePts);
        break;
    }
    case 296:
        shapes << NewLine(pView, b.linePoints, b.linePointNum, KAP_MAX_SHAPE_POINTS, tr("Climb Line"), linePts);
        break;
    case 286: {
        QShapeRegion* bed = NewRegion(pView, b.regionPoints, std::min<int>(b.regionPointNum, 4), tr("Bed Region"), 4);
        // With the maximum also 4, the bed is a region of exactly four points.
        bed->SetMinPointNum(4);
        // While no bed region is stored, both arrows start empty, even if the record holds points
        // for them.
        const bool placed = b.regionPointNum > 0;
        shapes << bed << NewArrowLine(pView, b.secondLinePoints, placed ? b.secondLinePointNum : 0, tr("Alarm Line"))
               << NewArrowLine(pView, b.directionPoints, placed ? b.directionPointNum : 0, tr("Sleep Direct"));
        break;
    }
    default: {
        // All types with a single main region share this branch; types 275 and 11 append a second
        // shape, which PackShapes expects at position 1.
        QShapeRegion* region = NewRegion(pView, b.regionPoints, b.regionPointNum, tr(RegionName(type)), regionPts);
        shapes << region;
        if (type == 3)
            SetRegionDirectionMark(region, RegionDirectionOf(b));
        if (type == 275)
            shapes << NewArrowLine(pView, b.directionPoints, b.directionPointNum, tr("Direction Line"));
        if (type == 11) {
            // The smallest region is stored as two corner points, hence the limit of 2. It is left
            // empty as long as the main region has no points.
            const int n = b.regionPointNum > 0 ? std::clamp(int(b.minRegionPointNum), 0, 2) : 0;
            QShapeRectangular* rect = CreateRectShape(pView, b.minRegionPoints, n);
            rect->SetSourcePoints(b.minRegionPoints, n);
            rect->SetName(tr("Min Rioter Region"));
            shapes << rect;
        }
        break;
    }
    }
    return shapes;
}

void PackShapes(QDrawWidget* pView, KapRuleItem* item, const ShapeLimits& limits)
{
    tagRuleRecord& b = *item->body;
    const QList<QIShapeBase*>& s = item->shapes;
    // Null past the end of the list makes the tests below skip the read, so a rule without shapes
    // keeps the points in its body. Calling ReadPoints with the null shape would set the count to
    // 0 instead.
    auto at = [&s](int i) { return i < s.size() ? s.at(i) : nullptr; };
    switch (item->ruleType) {
    case 2: case 296:
        if (at(0))
            ReadPoints(pView, at(0), b.linePoints, &b.linePointNum, KAP_MAX_SHAPE_POINTS, false);
        break;
    case 287:
        if (at(0))
            ReadPoints(pView, at(0), b.linePoints, &b.linePointNum, KAP_MAX_SHAPE_POINTS, false);
        if (at(1))
            ReadPoints(pView, at(1), b.secondLinePoints, &b.secondLinePointNum, KAP_MAX_SHAPE_POINTS, false);
        break;
    case 286:
        if (at(0))
            ReadPoints(pView, at(0), b.regionPoints, &b.regionPointNum, 4, true);
        if (at(1))
            ReadPoints(pView, at(1), b.secondLinePoints, &b.secondLinePointNum, 2, false);
        if (at(2))
            ReadPoints(pView, at(2), b.directionPoints, &b.directionPointNum, 2, false);
        break;
    case 19:
        if (limits.sceneName == QLatin1String("Prison") && at(0))
            ReadPoints(pView, at(0), b.regionPoints, &b.regionPointNum, KAP_MAX_SHAPE_POINTS, true);
        break;
    default:
        if (at(0))
            ReadPoints(pView, at(0), b.regionPoints, &b.regionPointNum, KAP_MAX_SHAPE_POINTS, true);
        if (item->ruleType == 275 && at(1))
            ReadPoints(pView, at(1), b.directionPoints, &b.directionPointNum, 2, false);
        if (item->ruleType == 11 && at(1)) {
            // The shape may give up to four corners, but the body stores two, so they are reduced
            // to their bounding box. Corners (10,40), (60,40), (60,5) and (10,5) become (10,5) and
            // (60,40), whatever corner the drawing began with.
            tagDevicePoint corners[4] = {};
            int32_t n = 0;
            ReadPoints(pView, at(1), corners, &n, 4, false);
            if (n >= 2) {
                int x1 = corners[0].x, y1 = corners[0].y, x2 = x1, y2 = y1;
                for (int i = 1; i < n; ++i) {
                    x1 = std::min<int>(x1, corners[i].x);
                    y1 = std::min<int>(y1, corners[i].y);
                    x2 = std::max<int>(x2, corners[i].x);
                    y2 = std::max<int>(y2, corners[i].y);
                }
                b.minRegionPoints[0] = tagDevicePoint{x1, y1};
                b.minRegionPoints[1] = tagDevicePoint{x2, y2};
                b.minRegionPointNum = 2;
            } else {
                // Fewer than two points span no rectangle, so none is stored.
                b.minRegionPointNum = 0;
            }
        }
        break;
    }
}

void SetLineDirectionMark(QIShapeBase* pShape, int direction)
{
    // Directions 0, 1 and 2 become marks 4, 5 and 6; any other value gives 0.
    if (pShape)
        pShape->SetDirection(direction >= 0 && direction <= 2 ? 4 + direction : 0, 0, QStringList());
}

void SetRegionDirectionMark(QIShapeBase* pShape, int direction)
{
    // Shifted by one, so that -1 (none) becomes 0 and 2 becomes 3. Values out of range are treated
    // as none.
    if (pShape)
        pShape->SetRegionDirection(direction >= -1 && direction <= 2 ? direction + 1 : 0);
}

int RegionDirectionOf(const tagRuleRecord& body)
{
    // The stored count is bounded so that the search stays inside the actions array.
    const int n = std::clamp(int(body.actionNum), 0, KAP_MAX_RULE_ACTIONS);
    for (int i = 0; i < n; ++i)
        if (body.actions[i] == 3)
            return body.direction;
    return -1;
}

}  // namespace KapGeneralRules
