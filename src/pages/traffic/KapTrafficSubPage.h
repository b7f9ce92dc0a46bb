// What the two sub-pages of the intelli-track traffic page share: the form
// loaded at run time with the shared traffic editors (lanes known by their
// row, with a drive direction and up-going / down-going names; the detect
// region tree; calibration area with its device test; reference sizes;
// half-hour day/night times; the rule table with the traffic catalogue), the
// owning page's capability records and rule dialog, the analysis device and
// the live-video views. A sub-page edits the owning page's records and never
// reads or writes the device configuration itself.
#pragma once

#include "AnalyseCapsRecords.h"
#include "DeviceSdkAdapter.h"
#include "DeviceSdkRecords.h"
#include "GlobalRecords.h"
#include "KapLateTabs.h"
#include "KapSettingTypes.h"
#include "KapTrafficEditors.h"
#include "KapTrafficFlowRules.h"
#include "TrafficRecords.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QDrawWidget;
class QKapVideoOperator;
class QLineEdit;
class QRuleConfigDialog;
class QTreeWidget;

class KapTrafficSubPage : public QWidget
{
    Q_OBJECT
public:
    ~KapTrafficSubPage() override;

    virtual bool IsValid() const;
    // Built by the UI loader: loads the sub-page's form from stylePath (no
    // path: the owning page gives it later, SetViewStyleWhenNeeded).
    virtual void SetViewStyle(QString stylePath, const QString& styleSheet) = 0;
    // Remembers the form of stylePath to build when first needed (BuildForm).
    void SetViewStyleWhenNeeded(QString stylePath, const QString& styleSheet);
    // Builds a remembered form now; it takes the video operator's views and
    // the capabilities given before. True when a whole form was built now.
    bool BuildForm();
    // Whole, or with a form to build when needed.
    bool IsValidOrLater() const { return IsValid() || !m_strLateStylePath.isEmpty(); }

    // The owning page's capability records and dialog (not owned; they outlive the sub-page's use).
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    void SetCapsRecords(tagVideoAnalyseCaps* caps, tagTourSplitCaps* splitCaps, tagSceneCaps* scene);
    // The owning page's records the sub-page edits in place (not owned).
    void SetRecords(AnalyseGlobalRecord* global, AnalyseModuleRecord* module, KapRuleBuffer* rules,
                    TrafficFlowStatRecord* flow);
    // The analysis device: the calibration test goes there.
    void SetLoginInfo(long long loginHandle, int channel);
    void SetVideoOperator(QKapVideoOperator* video);
    // The tabs but the current one stand apart until first chosen (styled
    // then, not with the page): called by the owning page on its own form.
    void HoldBackTabs();

    // The owning page's steps they share.
    void Refresh();
    void ResetTabs();
    void ShowVideo();
    virtual void ClearContent() = 0;

    // For tests and the demo: the tabs held back join now.
    void JoinLateTabs() { m_lateTabs.JoinAll(); }
    KapLaneTable* LaneTable() { return &m_editors.Lanes(); }
    KapRegionTree* RegionTree() { return &m_editors.Regions(); }
    KapRuleTable* RuleTable() { return &m_editors.Rules(); }
    QShapeOperator* LaneShapes() { return m_editors.LaneShapes(); }
    QShapeOperator* DetectShapes() { return m_editors.DetectShapes(); }
    QShapeOperator* CalibShapes() { return m_editors.CalibShapes(); }
    QShapeOperator* ReferShapes() { return m_editors.ReferShapes(); }
    QShapeOperator* RuleShapes() { return m_editors.RuleShapes(); }
    bool IsCalibModified() const { return m_editors.Calib().IsModified(); }

signals:
    void KapConfigResult(KapSettingResult result);

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_cmbDriveDirection_currentIndexChanged(int index);
    void on_m_edtUpGoing_textEdited(const QString& text);
    void on_m_edtDownGoing_textEdited(const QString& text);

protected:
    explicit KapTrafficSubPage(QWidget* parent);

    // Loads the form (an earlier one cleared and deleted first), finds the
    // widgets, sets them up and connects the slots by name; false when the
    // form lacks a widget the sub-page needs (nothing is connected then).
    bool LoadForm(const QString& formName, const QString& stylePath, const QString& styleSheet);
    virtual void FindWidgets();
    virtual void SetUpWidgets();
    virtual void AddVideoWindows(QKapVideoOperator* video);
    virtual QDrawWidget* ViewOfTab(int index) const;
    virtual void SetSlotsEnabled(bool enabled);
    // The traffic catalogue restricted to the types a sub-page creates.
    KapRuleTable::Catalogue TrafficCatalogue(bool (*isCreatedHere)(int ruleType));

    void ShowLane(tagLaneParam* lane);
    tagLaneParam* CurrentLane();
    // Rules of the lane-checked types against the lanes (known by their row).
    bool CheckRuleLanes(bool (*isLaneChecked)(int ruleType), bool silent);
    QWidget* MessageParent();
    bool Refuse(const QString& text, bool silent = false);

    QWidget* m_pForm = nullptr;
    QComboBox* m_cmbDriveDirection = nullptr;
    QLineEdit* m_edtUpGoing = nullptr;
    QLineEdit* m_edtDownGoing = nullptr;
    QTreeWidget* m_trDetectRegion = nullptr;

    QPointer<QRuleConfigDialog> m_pRuleDialog;
    QKapVideoOperator* m_pVideo = nullptr;        // the owning page's
    DeviceSdkAdapter m_device;                    // calibration test (and a page's own device calls)
    long long m_lLoginHandle = 0;
    int m_nChannel = 0;
    bool m_bSlotsEnabled = true;

    // The editors' tabs, until first chosen: declared before the editors, the
    // tabs held back go after them (the editors use their widgets to the end).
    KapLateTabs m_lateTabs;
    KapTrafficEditors m_editors;
    QString m_strLateStylePath;                   // a form built when needed: its style folder and sheet
    QString m_strLateStyleSheet;
    KapTrafficFlowRules m_flow;                   // the shown flow rules

    tagVideoAnalyseCaps* m_pCaps = nullptr;
    tagTourSplitCaps* m_pSplitCaps = nullptr;
    tagSceneCaps* m_pScene = nullptr;
    AnalyseGlobalRecord* m_pGlobal = nullptr;     // the records it edits in place
    AnalyseModuleRecord* m_pModule = nullptr;
    KapRuleBuffer* m_pRules = nullptr;
    TrafficFlowStatRecord* m_pFlow = nullptr;
};
