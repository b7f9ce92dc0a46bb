// The frame of the face and people-counter pages: one form loaded by name,
// the rule buffer a page declares among its configurations (the base page
// reads and writes them), the waits of those reads and writes, the detect
// rectangle and the size shape, and the one rule of a type the page shows in
// a rule buffer whose other entries are written back as they were read.
#pragma once

#include "KapGeneralRules.h"
#include "KapRuleBuffer.h"
#include "QIKapBaseConfigWidget.h"
#include "QShapeOperator.h"

#include <initializer_list>
#include <memory>

class QDrawWidget;
class QShapeDRectangular;
class QShapeRectangular;
class QTabWidget;

class KapPageFrame : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    ~KapPageFrame() override;

    bool LoadUI(const QString& stylePath) override;

    KapRuleItem* ShownRule() const { return m_pRule.get(); }
    const AnalyseRuleRecord& RuleRecord() const { return m_rules.View(); }

protected:
    // The waits of every configuration read and write of these pages.
    static constexpr int ReadWait = 3000;
    static constexpr int WriteWait = 7000;

    KapPageFrame(const char* formFile, QWidget* parent);
    // The form's widgets found (the form is built).
    virtual void FindWidgets() = 0;
    // After the slots are connected by name: other connections of the form.
    virtual void ConnectForm() {}
    // The rule of the type from a copy of body (null: a new one), or null.
    virtual std::unique_ptr<KapRuleItem> CreateRule(int ruleType, int subType, const tagRuleRecord* body) = 0;

    // The item of a rule of the page's one type with a copy of the body (or
    // a zero one); null after "Can't create rule!" for any other type.
    std::unique_ptr<KapRuleItem> NewRuleItem(int ruleType, int subType, int pageType, const tagRuleRecord* body);
    // The first readable rule of the type becomes the shown rule; without one, a new rule.
    void ReadShownRule(int ruleType);
    // The shown rule written into the buffer in its place (a new one first).
    void WriteShownRule(int ruleType);
    void ForgetShownRule();
    // Stops and deletes the page's videos: before its shape editors go.
    void DeleteVideos();
    // The editors cleared, then the detect rectangle and the size shape
    // deleted and the shown rule forgotten.
    void ClearShapes(std::initializer_list<QShapeOperator*> editors);
    // Module 0 of the module record, null when it has none; the detect
    // rectangle its points make in view (if any) becomes m_pDetect, added to
    // the detect editor.
    const tagModuleInfo* ShowDetectRect(QDrawWidget* view);
    // Module 0 of the module record (made when there is none; the others are
    // kept) with the detect rectangle's points as drawn in view.
    tagModuleInfo& PackDetectRect(QDrawWidget* view);
    // The size shape (when there is one) as drawn in view into a size box of
    // scale 1 and its outer and inner sizes.
    void PackSizeShape(QDrawWidget* view, tagCalibrateBox* box, tagFilterSize* outer, tagFilterSize* inner);

    QTabWidget* m_tabMainWidget = nullptr;
    KapRuleBuffer m_rules;
    std::unique_ptr<AnalyseModuleRecord> m_pModule;   // its module 0 holds the page's detect rectangle
    QShapeOperator m_opDetect;                        // the editor of the detect rectangle's view
    std::unique_ptr<KapRuleItem> m_pRule;
    QShapeRectangular* m_pDetect = nullptr;   // the detect rectangle of module 0
    QShapeDRectangular* m_pSize = nullptr;    // the size filter shape

private:
    const char* m_pFormFile;
    int m_nRuleEntry = -1;   // index of the shown rule's entry in the buffer read; -1: a new rule
};
