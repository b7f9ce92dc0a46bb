// What the ATM and face detection sub-pages of the general analytics pages
// share: the owning page's records handed over, the video views with their
// shape operators and the tab that shows one of them, the detect region
// (added, redrawn, deleted, checked), the rule-creation prologue, the module
// fields both write, and the scene's fixed rules read from and written into
// the rule buffer so that every entry the page does not show is kept in its
// place. A sub-page edits the owning page's records in place; the owning
// page loads and writes them.
#pragma once

#include "KapLateForm.h"

#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "GlobalRecords.h"
#include "KapGeneralRules.h"
#include "KapRuleBuffer.h"
#include "KapSettingTypes.h"
#include "KapSubPageRecords.h"
#include "QShapeOperator.h"

#include <QPair>
#include <functional>
#include <memory>

class QCheckBox;
class QDrawWidget;
class QKapVideoOperator;
class QLineEdit;
class QRuleConfigDialog;
class QShapeRegion;
class QTabWidget;

class KapSceneSubPage : public KapLateFormPage, public KapSubPageRecords
{
    Q_OBJECT
public:
    explicit KapSceneSubPage(QWidget* parent = nullptr);
    ~KapSceneSubPage() override;


    // Builds the form of uiFile now: every kept widget found by its name;
    // false when the form is not whole.
    bool LoadSubPageUi(const QString& uiFile, const QString& styleSheet) override;
    virtual void ClearPage() = 0;

    void SetVideoOperator(QKapVideoOperator* video);
    void OpenDetectVideo();
    void ResetTab();
    void SetTabGuard(bool on) { m_bTabGuard = on; }
    void PackSceneName(char* sceneName) const;
    void ApplyCapsToDialog();
    bool CheckDetectConfig();

    QShapeOperator* DetectShapes() { return &m_opDetect; }
    QShapeRegion* DetectRegion() const { return m_pDetect; }

signals:
    void KapConfigResult(KapSettingResult result);

public:
    // The tabs and the detect region's buttons, connected to the form's
    // controls of those names when it has them.
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_btnAddDetect_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();

protected:
    // The video views made before the form: by default the kept views.
    void MakeEarlyViews() override;
    // The video views, one per tab in tab order (the detect view first), each with its operator:
    // by default the kept views.
    virtual QList<QPair<QDrawWidget*, QShapeOperator*>> Views();
    // The rule whose one shape mirrors the detect region.
    virtual KapRuleItem* MirrorRule() const = 0;
    // A shape of the detect operator is deleted: the member that held it lets go.
    virtual void ForgetDetectShape(QIShapeBase* shape);
    // The rule slot of a type the page shows (one rule each), or null.
    virtual std::unique_ptr<KapRuleItem>* RuleSlot(int ruleType) = 0;
    // The rule made from a body (null: the defaults) or null after a message.
    virtual std::unique_ptr<KapRuleItem> CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex) = 0;
    // The shown rules in the order new ones are written (before the loaded entries).
    virtual QList<KapRuleItem*> ShownRules() const = 0;

    // The widgets of the form a sub-page keeps a pointer to: each found by
    // its object name and class when the form is built (the form is whole
    // when all are found) and let go with the form. A kept view is also made
    // early and shown on its tab with its shape operator, in the order kept
    // (the detect view, kept here, first); a kept rule name edit is limited
    // to 21 word characters.
    template <class T>
    void KeepFormWidget(T*& field, const char* name)
    {
        m_keptWidgets.append([&field, name](const QWidget* form) {
            field = form ? form->findChild<T*>(QLatin1String(name)) : nullptr;
            return field != nullptr;
        });
    }
    void KeepView(QDrawWidget*& view, const char* name, QShapeOperator* shapes);
    void KeepNameEdit(QLineEdit*& edit, const char* name);
    // The form whole (every kept widget found).
    bool IsFormValid() const override { return m_pForm && m_bFormWhole; }
    // The page cleared (when the form is whole), the form deleted and every kept widget let go.
    void ClearForm();
    // A text of the sub-page's own translation context.
    QString Text(const char* text) const;
    int MaxRegionPoints() const;
    // A region of the detect view, named, with the device's point limit,
    // keeping its device points until it is edited; added to the detect operator.
    QShapeRegion* AddDetectShape(const tagDevicePoint* points, int count, const char* name);
    // Module 0 of the module record with its detect region added (when it
    // has one); null when the record has no module.
    const tagModuleInfo* ShowDetectRegion();
    void PointMirrorAtDetect();
    void StopMirror();
    // The item of a rule of the scene (caps index looked up when negative)
    // with a copy of the body or a zero one; null after "Rule is not exist!"
    // (no such rule type in the scene) or "Can't create rule!" (makeable false).
    std::unique_ptr<KapRuleItem> NewRuleItem(int ruleType, const tagRuleRecord* body, int capsIndex, bool makeable);
    // The detect region of module 0 (and its object type and flags) written.
    void PackModuleCommon(AnalyseModuleRecord* record);
    // The rule buffer's entries read: the first readable entry of each shown
    // type becomes its rule; every other entry is kept. Missing rules are
    // then made with their defaults (in the order of types).
    void ReadRules(const QList<int>& types);
    // The shown rules (their bodies packed) and the kept entries written
    // into the rule buffer: rules not from the buffer first, then every
    // entry read in its order, a shown rule's entry with its new body.
    void WriteRules(KapRuleBuffer* buffer);
    void ForgetRules();
    // The tab of one of the scene's fixed rules: its view with the rule's
    // shapes, the rule's enable box and name edit, and the rule (null when
    // its creation failed).
    struct RuleTab {
        QDrawWidget* view = nullptr;
        QCheckBox* enable = nullptr;
        QLineEdit* name = nullptr;
        QShapeOperator shapes;
        std::unique_ptr<KapRuleItem> rule;
    };
    // The tab's widgets kept by these object names (the view after those kept before).
    void KeepRuleTab(RuleTab& tab, const char* view, const char* enable, const char* name);
    // The tab's rule shown: its enable and name, its shapes in the tab's
    // operator, the first one current.
    static void ShowRuleForm(RuleTab& tab);
    // The tab's rule takes its enable and name from the tab, and its region
    // from shape (none: no region) as drawn in view.
    static void PackRuleForm(RuleTab& tab, QDrawWidget* view, QIShapeBase* shape);
    // The rule dialog set up for item: its parameters, schedule and alarm,
    // and the rules whose settings it may paste. False without a dialog or rule.
    bool PrepareRuleDialog(KapRuleItem* item, const QList<KapRuleItem*>& pasteRules);

    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QShapeOperator m_opDetect;
    bool m_bTabGuard = false;
    QShapeRegion* m_pDetect = nullptr;

private:
    // After the form's widgets were found: the form placed in the page, each
    // view given its operator, the slots connected by name, the rule name
    // edits limited, the sheet applied.
    void FinishForm(const QString& styleSheet);

    QList<std::function<bool(const QWidget*)>> m_keptWidgets;   // each finds its widget in a form (or none)
    struct KeptView {
        QDrawWidget** view;
        const char* name;
        QShapeOperator* shapes;
    };
    QList<KeptView> m_keptViews;
    QList<QLineEdit**> m_nameEdits;
    bool m_bFormWhole = false;
    // The entries read, each with the shown rule made from it (or null: kept as read).
    QList<QPair<KapRuleEntry, KapRuleItem*>> m_loadedRules;
};
