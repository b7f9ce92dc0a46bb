// Sub-page of the general analytics page for every scene that is neither
// "ATM" nor "FaceDetection": the detect region with its exclude regions, the
// calibration areas, the scene's object filter, the module options and the
// rules, each tab over live video. It edits the general page's records in
// place; the general page loads and writes them.
#pragma once

#include "AnalyseCapsRecords.h"
#include "DeviceSdkAdapter.h"
#include "DeviceSdkRecords.h"
#include "GlobalRecords.h"
#include "KapCalibrationTree.h"
#include "KapLateTabs.h"
#include "KapModuleFilter.h"
#include "KapRegionTree.h"
#include "KapRuleTable.h"
#include "KapSettingTypes.h"
#include "KapSubPageRecords.h"
#include "QShapeOperator.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDrawWidget;
class QKapVideoOperator;
class QLabel;
class QObjectFilterWidget;
class QRuleConfigDialog;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

class QNormalConfigWidget : public QWidget, public KapSubPageRecords
{
    Q_OBJECT
public:
    explicit QNormalConfigWidget(QWidget* parent = nullptr);
    ~QNormalConfigWidget() override;

    // Built by the UI loader: loads the page's form ("QNormalConfigWidget.ui") from stylePath.
    void SetViewStyle(QString stylePath, const QString& styleSheet);
    bool InitNormalPage(const QString& uiFile, const QString& styleSheet);
    bool IsNormalPageValid() const;

    void SetRuleConfigDialog(QRuleConfigDialog* dialog) override;
    void SetLoginInfo(long long loginHandle, int channel);
    void SetVideoOperator(QKapVideoOperator* video);
    void ShowVideo();
    void SetCalibModified(bool modified) { m_calib.SetModified(modified); }
    void SetPageReady(bool ready);

    void RefreshNormalPage();
    void ShowNormalConfig();
    void ClearNormalPage();
    void ResetNormalTabs();
    bool CheckNormalConfig();
    void PackGlobal(AnalyseGlobalRecord* global);
    void PackModule(AnalyseModuleRecord* module);
    void PackRules(KapRuleBuffer* rules);

    // For tests and the page: the parts.
    // The calibration and rule tabs join the tab widget when first chosen;
    // this puts them there now.
    void JoinLateTabs() { m_lateTabs.JoinAll(); }
    KapRuleTable* RuleTable() { return &m_rules; }
    KapRegionTree* RegionTree() { return &m_regions; }
    KapCalibrationTree* CalibrationTree() { return &m_calib; }
    QShapeOperator* DetectShapes() { return &m_opDetect; }
    QShapeOperator* CalibShapes() { return &m_opCalib; }
    QShapeOperator* RuleShapes() { return &m_opRule; }

signals:
    void KapConfigResult(KapSettingResult result);

public slots:
    void on_m_tabMainWidget_currentChanged(int index);

public:
    // The rule stack and the reset button of the scene parts, connected to
    // their controls with those parts (a page without them has none).
    void on_m_stackedRuleWidget_currentChanged(int index);
    void on_m_btnResetDefaultParam_clicked();

protected:
    // A page built like this one with calibration and rules only (no
    // detect and exclude regions, object filters or module options, and
    // only the calibration written into the global record): its form lacks
    // those parts, and the calibration tab comes first.
    QNormalConfigWidget(QWidget* parent, bool sceneParts, const char* formFile);

    void ClearForm();
    void SetUpSceneParts();
    void ShowModuleOptions(const AnalyseGlobalRecord& global, const tagModuleInfo* module);

    QWidget* m_pForm = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QWidget* m_wSceneCalib = nullptr;
    QDrawWidget* m_videoWidget_Calib = nullptr;
    QCheckBox* m_ckPlayPauseCalib = nullptr;
    QCheckBox* m_ckPlayPauseDetect = nullptr;
    QCheckBox* m_ckPlayPauseRule = nullptr;
    QObjectFilterWidget* m_widObjFilterConfig = nullptr;
    QStackedWidget* m_stackedRuleWidget = nullptr;
    QWidget* m_ruleInfoPage = nullptr;
    QDrawWidget* m_videoWidget_Rule = nullptr;
    QObjectFilterWidget* m_widCustomObjFilterConfig = nullptr;
    QLabel* m_labJitter = nullptr;
    QSpinBox* m_spJitter = nullptr;
    QSlider* m_hSliderSensitivity = nullptr;
    QCheckBox* m_ckDejitter = nullptr;
    QCheckBox* m_ckAntiDisturbance = nullptr;
    QLabel* m_labDetectBalance = nullptr;
    QComboBox* m_cmbDetectBalance = nullptr;
    QString m_strCalibTitle;
    // The calibration and rule tabs join the tab widget when first chosen.
    KapLateTabs m_lateTabs;

    QShapeOperator m_opCalib;
    QShapeOperator m_opDetect;
    QShapeOperator m_opRule;
    KapRegionTree m_regions;
    KapCalibrationTree m_calib;
    KapRuleTable m_rules;
    DeviceSdkAdapter m_device;
    long long m_lLoginHandle = 0;
    int m_nChannel = 0;
    // What the widgets showed after the last fill: a value the user did not
    // change is written back as the device sent it.
    struct Shown {
        int jitter = 0;
        bool dejitter = false;
        bool antiDisturbance = false;
        int detectBalanceIndex = -1;
        int sensitivity = 0;
    } m_shown;
    KapModuleFilter m_filter;   // the global filter of the first module, written back when edited
    bool m_bReady = true;
    const bool m_bSceneParts = true;
    const char* const m_pFormFile = "QNormalConfigWidget.ui";
};
