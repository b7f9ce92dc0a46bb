// The master's analytics on the master-slave page: the scene and its
// calibration (tab 2), the detect region with its exclude regions and the
// global object filter (tabs 1 and 3), and the rules (tab 4), each through
// the shared editor with this page's limits and texts.
#include "QKapMasterSlaveConfigWidget.h"

#include "KapFilterCalibration.h"
#include "KapMasterSlaveRules.h"
#include "KapMessage.h"
#include "KapRecordText.h"
#include "KapRuleNames.h"
#include "QKapPageServices.h"
#include "QObjectFilterWidget.h"
#include "QRuleConfigDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace {
constexpr const char* kContext = "QKapMasterSlaveConfigWidget";
constexpr int kTestWait = 1000;
constexpr int kSaveCalibWait = 7000;
// Calibration areas the device's global record of this page holds.
constexpr int kRecordCalibAreas = 10;
}  // namespace

void QKapMasterSlaveConfigWidget::SetUpEditors()
{
    m_regions.SetTexts({tr("Detect Region"), tr("Exclude Region%1"), tr("Only one detect region can be drawed!"),
                        tr("Outrun max exclude region number!"), tr("Please complete detection drawing!")});
    m_calib.SetTexts({kContext, QT_TRANSLATE_NOOP("QKapMasterSlaveConfigWidget", "Please save calibration first!")});
    m_calib.Tester().SetEndpoint(
        [this] { return KapCalibrationTest::Endpoint{&m_device, LoginHandle(), Channel()}; });
    m_calib.Tester().SetWait(kTestWait);
    m_calib.SetLengthsFollowArea(true);
    m_rules.SetTextContext(kContext);
    m_rules.SetCatalogue(KapMasterSlaveRules::Catalogue(m_analyseCaps.get(), m_currentSceneCaps.get()));
    connect(&m_rules, &KapRuleTable::RuleCreateFailed, this, [this] { emit KapConfigResult(KapPageError); });

    m_sceneFields.Bind("m_spJitter", &m_analyseGlobal.jitter, KapFieldBinder::NumberKept);
    m_sceneFields.BindCustom<QCheckBox>(
        "m_ckDejitter", [this](QCheckBox* box) { box->setChecked(m_analyseGlobal.dejitter != 0); },
        [this](QCheckBox* box) {
            // A stored value other than 0 and 1 stays while the box shows it.
            if (box->isChecked() != (m_analyseGlobal.dejitter != 0))
                m_analyseGlobal.dejitter = box->isChecked() ? 1 : 0;
        });
    tagModuleInfo& module = m_analyseModule->modules[0];
    m_moduleFields.Bind("m_cmbDetectBalance", &module.detectBalance, KapFieldBinder::ComboItem);
    m_moduleFields.Bind("m_hSliderSensitivity", &module.sensitivity, KapFieldBinder::NumberKept);
}

void QKapMasterSlaveConfigWidget::SetEditorsForm()
{
    // Each editor finds and connects its own widgets and buttons.
    m_regions.SetForm(m_pUiWidget, &m_detectShapeOperator, this);
    m_calib.SetForm(m_pUiWidget, &m_calibShapeOperator, this);
    m_rules.SetForm(m_pUiWidget, &m_ruleShapeOperator, this);
    m_sceneFields.SetForm(m_pUiWidget);
    m_moduleFields.SetForm(m_pUiWidget);
    m_filter.SetEditor(m_widObjFilterConfig, this);
}

void QKapMasterSlaveConfigWidget::DeferAnalyticsTabs()
{
    // Tab 0 (the master-slave calibration) shows first; the others are
    // built, found and connected with the form but join the tab widget, and
    // so are polished and styled, only when first chosen.
    m_lateTabs.SetTabs(m_tabMainWidget);
    for (int i = m_tabMainWidget->count() - 1; i >= 1; --i)
        m_lateTabs.Defer(m_tabMainWidget->widget(i));
}

void QKapMasterSlaveConfigWidget::DetachEditors()
{
    // The old form goes: the editors hold none of its widgets, and the tabs
    // held back go with it.
    m_rules.SetWidgets({});
    m_regions.SetWidgets(nullptr, nullptr, &m_detectShapeOperator, this);
    m_calib.SetWidgets(nullptr, nullptr, &m_calibShapeOperator, this);
    m_filter.SetEditor(nullptr, this);
    m_lateTabs.SetTabs(nullptr);
}

void QKapMasterSlaveConfigWidget::SetEditorsReady(bool ready)
{
    m_regions.SetReady(ready);
    m_calib.SetReady(ready);
    m_rules.SetReady(ready);
}

void QKapMasterSlaveConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
    m_rules.SetRuleDialog(dialog);
}

// --- show ---------------------------------------------------------------------------

void QKapMasterSlaveConfigWidget::ShowSceneEditors()
{
    tagSceneCaps& scene = *m_currentSceneCaps;
    m_labJitter->setVisible(scene.supportJitter);
    m_spJitter->setVisible(scene.supportJitter);
    m_ckDejitter->setVisible(scene.supportDejitter);
    m_labDetectBalance->setVisible(scene.supportDetectBalance);
    m_cmbDetectBalance->setVisible(scene.supportDetectBalance);
    // A limit above what the records hold is capped to it here, never cut at save.
    m_regions.SetLimits(m_analyseCaps->maxExcludeRegions, m_analyseCaps->maxRegionPoints);
    m_calib.SetMaxAreas(std::min<int>(scene.maxCalibrateAreas, kRecordCalibAreas));
    m_rules.SetCaps(m_analyseCaps.get(), &scene, &m_splitCaps);
    m_rules.Refresh();
    if (m_pRuleConfigDialog)
        m_pRuleConfigDialog->SetAnalyseCaps(&scene);
    const bool complex = m_analyseCaps->complexFilter != 0;
    m_widObjFilterConfig->InitMeasureMode(complex, &scene);
    CustomFilter()->InitMeasureMode(complex, &scene);
}

void QKapMasterSlaveConfigWidget::ShowGlobalScene()
{
    m_bSceneComboReady = false;
    const int item = m_cmbSceneType->findData(QString::fromUtf8(KeyOf(m_analyseGlobal.sceneName)));
    if (item >= 0)
        m_cmbSceneType->setCurrentIndex(item);
    m_bSceneComboReady = true;
    if (item < 0)
        return;   // a scene the device does not offer: nothing of it is shown
    m_sceneFields.Show();
    m_calib.Show(m_analyseGlobal);
}

void QKapMasterSlaveConfigWidget::ShowModuleConfig()
{
    if (m_analyseModule->moduleNum <= 0)
        return;
    const tagModuleInfo& module = m_analyseModule->modules[0];
    m_moduleFields.Show();
    m_regions.Show(module);
    m_filter.Show(module);
}

void QKapMasterSlaveConfigWidget::ClearEditors()
{
    SetEditorsReady(false);
    m_calib.Clear();
    m_regions.Clear();
    m_rules.ClearRules();
    SetEditorsReady(true);
}

// --- check and pack ---------------------------------------------------------------------

bool QKapMasterSlaveConfigWidget::CheckEditors()
{
    if (!m_regions.Check() || !m_calib.Check() || !m_widObjFilterConfig->CheckObjectFilter())
        return false;
    const bool calibrated = m_calib.AreaCount() > 0;
    if (!m_rules.CheckRules(calibrated))
        return false;
    tagObjectFilterInfo global{};
    m_widObjFilterConfig->GetObjectFilter(&global);
    return KapFilterCalibration::Check(m_rules, global, calibrated, kContext, this);
}

void QKapMasterSlaveConfigWidget::PackGlobalConfig()
{
    if (m_cmbSceneType->currentIndex() >= 0)
        KapRecordText::copyText(m_cmbSceneType->currentData().toString(), m_analyseGlobal.sceneName,
                                KAP_RULE_NAME_LEN);
    m_sceneFields.Pack();
    m_calib.Pack(&m_analyseGlobal);
}

void QKapMasterSlaveConfigWidget::PackModuleConfig()
{
    // Modules past the first are the device's own: kept as they came.
    m_analyseModule->moduleNum = std::max<int32_t>(m_analyseModule->moduleNum, 1);
    tagModuleInfo& module = m_analyseModule->modules[0];
    m_moduleFields.Pack();
    m_regions.Pack(&module);
    m_filter.Pack(&module);
}

// --- the calibration written on its own --------------------------------------------------

void QKapMasterSlaveConfigWidget::SaveCalibClicked()
{
    if (!m_calib.Check())
        return;
    PackGlobalConfig();
    int error = 0;
    if (m_device.SetDevConfig(long(LoginHandle()), "VideoAnalyseGlobal", Channel(), &m_analyseGlobal,
                              int(sizeof(AnalyseGlobalRecord)), &error, kSaveCalibWait) >= 1) {
        m_calib.SetModified(false);
        ShowMessageBox(KapMessageInformation, tr("Save Calibration Success!"), parentWidget());
    } else {
        ShowMessageBox(KapMessageWarning, tr("Save Calibration Failed!"), parentWidget());
    }
}
