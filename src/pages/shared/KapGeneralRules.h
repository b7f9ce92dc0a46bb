// The general analytics rule types: which codes exist, the values a new rule
// of each gets, the shapes drawn for it over the video with their names, and
// how the shapes go back into the rule body. Pages that create general rules
// (the normal scene page and those built like it) share this one catalogue.
#pragma once

#include "AnalyseCapsRecords.h"
#include "RuleRecords.h"
#include "TimeRecords.h"

#include <QList>
#include <QString>
#include <memory>

class QDrawWidget;
class QIShapeBase;

// One rule as a page holds it: the body it edits in place (owned) and its
// shapes (owned while the item lives).
struct KapRuleItem {
    int capsIndex = -1;          // index in the scene's rule capabilities
    int ruleType = 0;            // rule type code
    int subType = 0;
    std::unique_ptr<tagRuleRecord> body;
    QList<QIShapeBase*> shapes;  // in the catalogue's order
    tagRuleInfo info;            // name and schedule, for the rule dialog's paste list

    KapRuleItem();
    ~KapRuleItem();
    KapRuleItem(const KapRuleItem&) = delete;
    KapRuleItem& operator=(const KapRuleItem&) = delete;

    QString Name() const;
    void SetName(const QString& name);
    // Deletes the shapes (the caller has taken them out of every editor).
    void DeleteShapes();
};

namespace KapGeneralRules {

// Rule type codes of the catalogue.
bool IsKnownType(int ruleType);
// Rule capability entries of the scene: its count, bounded by the entries held.
int RuleCapsCount(const tagSceneCaps* pScene);
// Index of the first capability entry of the scene with this code, or -1.
int FindCapsIndex(const tagSceneCaps* pScene, int ruleType);
// Code of a speed detect type ("FastMove" 0 ...) or an abnormal detect type
// ("Loss" 0 ...) name; 0 for an unknown name.
int DetectTypeCode(const char* name);
// Types whose body holds a rule's own object filter.
bool HasCustomFilter(int ruleType);
// Types of which a channel may have only one rule.
bool IsSingleRuleType(int ruleType);

// Defaults of a new rule of the type: parameters, the lists taken from the
// capability entry (when given), alarm handling, schedule, filter off. The
// body is zeroed first; the name is left empty.
void SetNewRuleValues(int ruleType, tagRuleRecord* pBody, const tagRuleCaps* pCaps,
                      const tagTourSplitCaps* pSplitCaps);

// Limits of the shapes.
struct ShapeLimits {
    int maxLinePoints = 2;       // at least 2
    int maxRegionPoints = 3;     // at least 3
    QString sceneName;           // the current scene's key
};
ShapeLimits LimitsOf(const tagVideoAnalyseCaps* pCaps, const tagSceneCaps* pScene);

// The rule's shapes on the view from its body's point lists, named and
// marked; they belong to the caller.
QList<QIShapeBase*> CreateShapes(QDrawWidget* pView, int ruleType, const tagRuleRecord& body,
                                 const ShapeLimits& limits);
// A fight detection rule watches a region only for the video detect modes.
bool HasShapes(int ruleType, const tagRuleRecord& body, const ShapeLimits& limits);
// Writes the item's name, shapes and flags into its body.
void PackShapes(QDrawWidget* pView, KapRuleItem* pItem, const ShapeLimits& limits);

// Direction decorations: line direction 0 A->B, 1 A<-B, 2 both; region
// direction -1 none, 0 enter, 1 leave, 2 both.
void SetLineDirectionMark(QIShapeBase* pShape, int direction);
void SetRegionDirectionMark(QIShapeBase* pShape, int direction);
// The region direction a cross region rule shows: its direction when its
// actions hold "Cross", else none.
int RegionDirectionOf(const tagRuleRecord& body);

}  // namespace KapGeneralRules
