/*
 * Shows and edits a channel's calibration and rules, and with the scene parts also its detect
 * regions, object filter and module options. InitNormalPage loads the form, RefreshNormalPage fits
 * it to the scene's capabilities, and ShowNormalConfig fills it from the records. For a save,
 * CheckNormalConfig tests the input and the Pack methods write it back. Helper members handle the
 * trees, the rule table and the filter, while this class keeps the tabs, the video views and the
 * simple options. m_bSceneParts splits nearly every step into a full and a reduced path, and
 * m_bReady mutes the tab slots while the code itself changes widgets.
 */
#include "QNormalConfigWidget.h"

#include "KapComboPopup.h"
#include "KapFilterCalibration.h"
#include "KapMessage.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QObjectFilterWidget.h"
#include "QRuleConfigDialog.h"

#include <QCheckBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {
constexpr int kMethodWait = 1000;
constexpr int kResetWait = 3000;
}

QNormalConfigWidget::QNormalConfigWidget(QWidget* parent) : QNormalConfigWidget(parent, true, "QNormalConfigWidget.ui") {}

// The form file name is read again in SetViewStyle, so pass a string that lives as long as the
// widget, such as a literal.
QNormalConfigWidget::QNormalConfigWidget(QWidget* parent, bool sceneParts, const char* formFile)
    : QWidget(parent), m_bSceneParts(sceneParts), m_pFormFile(formFile)
{
    connect(&m_rules, &KapRuleTable::RuleCreateFailed, this, [this] { emit KapConfigResult(KapPageError); });
    m_regions.SetTexts({tr("Detect Region"), tr("Exclude Region%1"), tr("Only one detect region can be drawed!"),
                        tr("Outrun max exclude region number!"), tr("Please complete detection drawing!")});
    // A function rather than a fixed value: handle and channel are read when the tester asks, so a
    // later SetLoginInfo takes effect without setting the endpoint again.
    m_calib.Tester().SetEndpoint([this] { return KapCalibrationTest::Endpoint{&m_device, m_lLoginHandle, m_nChannel}; });
    m_calib.Tester().SetWait(kMethodWait);
}

QNormalConfigWidget::~QNormalConfigWidget()
{
    // Done in the destructor body, while the helpers are still alive to be detached from the form.
    ClearForm();
}

void QNormalConfigWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    InitNormalPage(stylePath + QLatin1Char('/') + QLatin1String(m_pFormFile), styleSheet);
}

void QNormalConfigWidget::ClearForm()
{
    if (!m_pForm)
        return;
    // Clearing works through the widgets, so it is left out for a form that loaded incompletely.
    if (IsNormalPageValid())
        ClearNormalPage();
    // Every helper lets go of its widgets before the form is deleted; otherwise it would keep
    // pointers to deleted ones.
    m_rules.SetWidgets({});
    m_regions.SetWidgets(nullptr, nullptr, &m_opDetect, this);
    m_calib.SetWidgets(nullptr, nullptr, &m_opCalib, this);
    m_filter.SetEditor(nullptr, this);
    m_lateTabs.SetTabs(nullptr);   // the tabs held back go with the form
    delete m_pForm;
    // With this pointer null, IsNormalPageValid fails at its first test, whatever the other widget
    // pointers still hold.
    m_pForm = nullptr;
}

bool QNormalConfigWidget::InitNormalPage(const QString& uiFile, const QString& styleSheet)
{
    // Loading again replaces the earlier form, and the helpers must be detached from it first.
    ClearForm();
    const QFileInfo file(uiFile);
    QKapUiLoader loader;
    loader.SetUiPath(file.absolutePath());
    // The object filters are seen only on their tab and after "custom
    // filter": their forms are built then, or when a save checks them (their
    // video views are there from the start).
    loader.SetFormsBuiltLater({QStringLiteral("m_widObjFilterConfig"), QStringLiteral("m_widCustomObjFilterConfig")});
    m_pForm = loader.LoadUi(file.fileName(), this);
    const auto find = FormChildFinder(m_pForm);
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_wSceneCalib, "m_wSceneCalib");
    find(m_videoWidget_Calib, "m_videoWidget_Calib");
    find(m_ckPlayPauseCalib, "m_ckPlayPauseCalib");
    find(m_ckPlayPauseDetect, "m_ckPlayPauseDetect");
    find(m_ckPlayPauseRule, "m_ckPlayPauseRule");
    find(m_widObjFilterConfig, "m_widObjFilterConfig");
    find(m_stackedRuleWidget, "m_stackedRuleWidget");
    find(m_ruleInfoPage, "m_ruleInfoPage");
    find(m_videoWidget_Rule, "m_videoWidget_Rule");
    find(m_widCustomObjFilterConfig, "m_widCustomObjFilterConfig");
    for (QObjectFilterWidget* filter : {m_widObjFilterConfig, m_widCustomObjFilterConfig}) {
        // A form without the scene parts may lack the filter widgets, so each is tested here,
        // before the validity check.
        if (filter)
            filter->SetViewStyleWhenNeeded(file.absolutePath(), QString());
    }
    find(m_labJitter, "m_labJitter");
    find(m_spJitter, "m_spJitter");
    find(m_hSliderSensitivity, "m_hSliderSensitivity");
    find(m_ckDejitter, "m_ckDejitter");
    find(m_ckAntiDisturbance, "m_ckAntiDisturbance");
    find(m_labDetectBalance, "m_labDetectBalance");
    find(m_cmbDetectBalance, "m_cmbDetectBalance");
    // The region tree (with the scene parts), the calibration tree and the
    // rule table find and connect their own widgets.
    if (m_bSceneParts)
        m_regions.SetForm(m_pForm, &m_opDetect, this);
    m_calib.SetForm(m_pForm, &m_opCalib, this);
    m_rules.SetForm(m_pForm, &m_opRule, this);
    // Tested only after the helpers have their form, because the answer includes their own IsValid
    // results.
    if (!IsNormalPageValid())
        return false;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pForm);
    // Kept because RefreshNormalPage may remove the tab and needs the title to insert it again. It
    // has to be read before the tab is deferred below.
    m_strCalibTitle = m_tabMainWidget->tabText(m_tabMainWidget->indexOf(m_wSceneCalib));
    m_videoWidget_Calib->SetShapeOperator(&m_opCalib);
    m_videoWidget_Rule->SetShapeOperator(&m_opRule);
    m_ckPlayPauseCalib->setProperty("PlayPause", true);
    if (m_bSceneParts)
        SetUpSceneParts();
    else
        m_ckPlayPauseRule->setProperty("PlayPause", true);
    // Finds the sender objects among this widget's children by name, so it runs once the form is
    // loaded and before tabs are held back.
    QMetaObject::connectSlotsByName(this);
    // Setting the same (empty) sheet again would make every widget of the
    // form inherit its style anew.
    if (styleSheet != this->styleSheet())
        setStyleSheet(styleSheet);
    // The calibration and rule tabs are built and connected with the form
    // but join the tab widget, and so are polished and styled, only when
    // first chosen.
    m_lateTabs.SetTabs(m_tabMainWidget);
    m_lateTabs.Defer(m_wSceneCalib);
    // No member points at the rule tab, so it is recognised as the page that contains the rule
    // table. The loop ends at the first match and does not walk on through tabs that were just
    // changed.
    for (int i = 0; i < m_tabMainWidget->count(); ++i) {
        if (m_tabMainWidget->widget(i)->isAncestorOf(m_rules.Table())) {
            m_lateTabs.Defer(m_tabMainWidget->widget(i));
            break;
        }
    }
    return true;
}

void QNormalConfigWidget::SetUpSceneParts()
{
    m_videoWidget_Detect->SetShapeOperator(&m_opDetect);
    // Values outside a range are clamped on display. Packing compares with what was shown, so a
    // stored jitter of 150, shown as 100, stays 150 unless the user changes it.
    m_spJitter->setRange(0, 100);
    m_hSliderSensitivity->setRange(1, 10);
    m_hSliderSensitivity->setPageStep(1);
    m_cmbDetectBalance->clear();
    // The second argument is the value stored as detectBalance. Showing and packing go by this
    // data, so labels may be reworded but the numbers must stay.
    m_cmbDetectBalance->addItem(tr("Split the difference"), 0);
    m_cmbDetectBalance->addItem(tr("Less misinformation"), 1);
    m_cmbDetectBalance->addItem(tr("Less fail to report sth."), 2);
    SetPlainListViewWhenOpened(m_cmbDetectBalance);
    m_filter.SetEditor(m_widObjFilterConfig, this);
    connect(m_stackedRuleWidget, &QStackedWidget::currentChanged, this,
            &QNormalConfigWidget::on_m_stackedRuleWidget_currentChanged);
    // The reset button is optional: the validity check does not ask for it.
    if (auto* reset = m_pForm->findChild<QAbstractButton*>(QStringLiteral("m_btnResetDefaultParam")))
        connect(reset, &QAbstractButton::clicked, this, &QNormalConfigWidget::on_m_btnResetDefaultParam_clicked);
}

bool QNormalConfigWidget::IsNormalPageValid() const
{
    const bool common = m_pForm && m_tabMainWidget && m_wSceneCalib && m_videoWidget_Calib && m_ckPlayPauseCalib
        && m_calib.IsValid() && m_videoWidget_Rule && m_ckPlayPauseRule && m_rules.IsValid();
    // Returns false if a common part is missing and true for a complete reduced page; only the
    // full page goes on to the scene widgets.
    if (!common || !m_bSceneParts)
        return common;
    return m_videoWidget_Detect && m_regions.IsValid() && m_widObjFilterConfig && m_stackedRuleWidget
        && m_ruleInfoPage && m_widCustomObjFilterConfig && m_labJitter && m_spJitter && m_hSliderSensitivity
        && m_ckDejitter && m_ckAntiDisturbance && m_labDetectBalance && m_cmbDetectBalance;
}

// --- what the general page hands over ---------------------------------------------

void QNormalConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    // Also kept here because RefreshNormalPage gives the dialog the scene's capabilities.
    m_pRuleDialog = dialog;
    m_rules.SetRuleDialog(dialog);
}

void QNormalConfigWidget::SetLoginInfo(long long loginHandle, int channel)
{
    // Only stored: the calibration test and the reset button read both values when they are used.
    m_lLoginHandle = loginHandle;
    m_nChannel = channel;
}

void QNormalConfigWidget::SetVideoOperator(QKapVideoOperator* video)
{
    m_pVideo = video;
    // The operator is remembered in any case, but the windows are added only to a valid page, so
    // the form must be loaded before this call.
    if (!video || !IsNormalPageValid())
        return;
    if (!m_bSceneParts) {
        video->AddVideoWindow(m_videoWidget_Calib, &m_opCalib, m_ckPlayPauseCalib);
        video->AddVideoWindow(m_videoWidget_Rule, &m_opRule, m_ckPlayPauseRule);
        return;
    }
    video->AddVideoWindow(m_videoWidget_Detect, &m_opDetect, m_ckPlayPauseDetect);
    video->AddVideoWindow(m_videoWidget_Calib, &m_opCalib, m_ckPlayPauseCalib);
    // The filter forms may still be unbuilt here, but their video views already exist and can be
    // added.
    video->AddVideoWindow(m_widObjFilterConfig->GetVideoWidget(), m_widObjFilterConfig->GetShapeOperator(),
                          m_widObjFilterConfig->GetPlayPauseCheckBox());
    video->AddVideoWindow(m_videoWidget_Rule, &m_opRule, m_ckPlayPauseRule);
    video->AddVideoWindow(m_widCustomObjFilterConfig->GetVideoWidget(),
                          m_widCustomObjFilterConfig->GetShapeOperator(),
                          m_widCustomObjFilterConfig->GetPlayPauseCheckBox());
}

void QNormalConfigWidget::ShowVideo()
{
    // Runs the tab handler by hand, because no signal comes when the current tab has not changed.
    if (m_pVideo && IsNormalPageValid())
        on_m_tabMainWidget_currentChanged(m_tabMainWidget->currentIndex());
}

void QNormalConfigWidget::SetPageReady(bool ready)
{
    m_bReady = ready;
    // The helpers get the same flag, so the whole page is ready or not ready at once.
    m_regions.SetReady(ready);
    m_calib.SetReady(ready);
    m_rules.SetReady(ready);
}

// --- scene, show, clear ------------------------------------------------------------------

void QNormalConfigWidget::RefreshNormalPage()
{
    // A scene is required, while the capabilities may be null and then count as zero limits and no
    // complex filter.
    if (!IsNormalPageValid() || !m_pScene)
        return;
    if (m_bSceneParts) {
        m_labJitter->setVisible(m_pScene->supportJitter);
        m_spJitter->setVisible(m_pScene->supportJitter);
        m_ckDejitter->setVisible(m_pScene->supportDejitter);
        m_ckAntiDisturbance->setVisible(m_pScene->supportAntiDisturbance);
        m_labDetectBalance->setVisible(m_pScene->supportDetectBalance);
        m_cmbDetectBalance->setVisible(m_pScene->supportDetectBalance);
        m_regions.SetLimits(m_pCaps ? m_pCaps->maxExcludeRegions : 0, m_pCaps ? m_pCaps->maxRegionPoints : 0);
    }
    // The calibration tab follows the detect tab, or comes first without one.
    if (m_pScene->maxCalibrateAreas < 1)
        m_lateTabs.RemoveTab(m_wSceneCalib);
    else
        m_lateTabs.InsertTab(m_bSceneParts ? 1 : 0, m_wSceneCalib, m_strCalibTitle);
    // Set even when the tab was removed, since checking and packing still go through m_calib.
    m_calib.SetMaxAreas(m_pScene->maxCalibrateAreas);

    // Held in a member so that the address given to the rule table stays valid after this method
    // returns.
    m_splitCaps = TourSplitCaps(m_pLinkage);
    m_rules.SetCaps(m_pCaps, m_pScene, &m_splitCaps);
    m_rules.Refresh();
    if (m_pRuleDialog)
        m_pRuleDialog->SetAnalyseCaps(m_pScene);
    if (!m_bSceneParts)
        return;
    const bool complex = m_pCaps && m_pCaps->complexFilter;
    m_widObjFilterConfig->InitMeasureMode(complex, m_pScene);
    m_widCustomObjFilterConfig->InitMeasureMode(complex, m_pScene);
}

void QNormalConfigWidget::ShowModuleOptions(const AnalyseGlobalRecord& global, const tagModuleInfo* module)
{
    m_spJitter->setValue(global.jitter);
    m_ckDejitter->setChecked(global.dejitter != 0);
    // Without a module the last three options keep what they show; jitter and dejitter come from
    // the global record alone.
    if (module) {
        m_ckAntiDisturbance->setChecked(module->antiDisturbance != 0);
        SetComboCurrentData(m_cmbDetectBalance, module->detectBalance);
        m_hSliderSensitivity->setValue(module->sensitivity);
    }
}

void QNormalConfigWidget::ShowNormalConfig()
{
    // The module record is needed only with the scene parts; the reduced page works without one.
    if (!IsNormalPageValid() || !m_pGlobal || !m_pRules || (m_bSceneParts && !m_pModule))
        return;
    // Off while the widgets are filled, so that the fill is not taken for user input.
    SetPageReady(false);
    if (!m_bSceneParts) {
        m_calib.Show(*m_pGlobal);
        m_rules.ShowLoadedRules(m_pRules->View());
        SetPageReady(true);
        return;
    }
    // A record with no modules gives null: the global options, calibration and rules are still
    // shown, but regions and filter are left out.
    const tagModuleInfo* module = m_pModule->moduleNum > 0 ? &m_pModule->modules[0] : nullptr;
    ShowModuleOptions(*m_pGlobal, module);
    m_calib.Show(*m_pGlobal);
    if (module) {
        m_regions.Show(*module);
        m_filter.Show(*module);
    }
    m_rules.ShowLoadedRules(m_pRules->View());
    // Read back from the widgets, not from the records, because a widget may have clamped or
    // refused a value. A stored sensitivity of 0 is shown and remembered as 1, so an untouched
    // slider leaves the 0 in the record.
    m_shown.jitter = m_spJitter->value();
    m_shown.dejitter = m_ckDejitter->isChecked();
    m_shown.antiDisturbance = m_ckAntiDisturbance->isChecked();
    m_shown.detectBalanceIndex = m_cmbDetectBalance->currentIndex();
    m_shown.sensitivity = m_hSliderSensitivity->value();
    m_filter.ReadShown();
    SetPageReady(true);
}

void QNormalConfigWidget::ClearNormalPage()
{
    SetPageReady(false);
    m_calib.Clear();
    m_regions.Clear();
    m_rules.ClearRules();
    SetPageReady(true);
}

void QNormalConfigWidget::ResetNormalTabs()
{
    if (!IsNormalPageValid())
        return;
    // Keeps the tab and stack changes below from switching the video; ShowVideo can select the
    // view afterwards.
    SetPageReady(false);
    m_tabMainWidget->setCurrentIndex(0);
    if (m_stackedRuleWidget)
        m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    SetPageReady(true);
}

// --- tabs and video ------------------------------------------------------------------------

void QNormalConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_bReady || !m_pVideo || !IsNormalPageValid())
        return;
    // The view is chosen by what the page contains, not by its index, because indexes shift when
    // the calibration tab is removed: a tab at 2 moves to 1.
    QWidget* page = m_tabMainWidget->widget(index);
    if (!page)
        return;
    // The rule stack is tested before the rule view, so that a stack showing the custom filter
    // gets that filter's view.
    if (page->isAncestorOf(m_videoWidget_Detect))
        m_pVideo->ShowOnlyWindow(m_videoWidget_Detect);
    else if (page == m_wSceneCalib)
        m_pVideo->ShowOnlyWindow(m_videoWidget_Calib);
    else if (page->isAncestorOf(m_widObjFilterConfig))
        m_pVideo->ShowOnlyWindow(m_widObjFilterConfig->GetVideoWidget());
    else if (page->isAncestorOf(m_stackedRuleWidget))
        on_m_stackedRuleWidget_currentChanged(m_stackedRuleWidget->currentIndex());
    else if (page->isAncestorOf(m_videoWidget_Rule))
        m_pVideo->ShowOnlyWindow(m_videoWidget_Rule);
}

void QNormalConfigWidget::on_m_stackedRuleWidget_currentChanged(int index)
{
    if (!m_bReady || !m_pVideo || !IsNormalPageValid() || !m_stackedRuleWidget)
        return;
    // Page 0 of the stack shows the rule view and any other page the custom filter's. The casts
    // give both branches one common pointer type.
    m_pVideo->ShowOnlyWindow(index == 0 ? static_cast<QWidget*>(m_videoWidget_Rule)
                                        : static_cast<QWidget*>(m_widCustomObjFilterConfig->GetVideoWidget()));
}

// --- checks and packing ------------------------------------------------------------------------

bool QNormalConfigWidget::CheckNormalConfig()
{
    if (!IsNormalPageValid())
        return false;
    // The checks stop at the first failure, so later ones do not add their own messages.
    if (m_bSceneParts && !m_regions.Check())
        return false;
    if (!m_calib.Check())
        return false;
    if (m_bSceneParts && !m_widObjFilterConfig->CheckObjectFilter())
        return false;
    // The rules are told whether calibration areas exist, which is why the calibration is checked
    // before them.
    if (!m_rules.CheckRules(m_calib.AreaCount() > 0))
        return false;
    if (m_bSceneParts) {
        // Nothing is packed yet, so the filter is read from its editor into a temporary; a failed
        // check leaves the module record untouched.
        tagObjectFilterInfo global{};
        m_widObjFilterConfig->GetObjectFilter(&global);
        if (!KapFilterCalibration::Check(m_rules, global, m_calib.AreaCount() > 0, "QNormalConfigWidget", this))
            return false;
    }
    return true;
}

void QNormalConfigWidget::PackGlobal(AnalyseGlobalRecord* global)
{
    if (!global || !m_pScene || !IsNormalPageValid())
        return;
    if (!m_bSceneParts) {
        // Only the calibration: the scene options stay as the device sent them.
        m_calib.Pack(global);
        return;
    }
    std::memcpy(global->sceneName, m_pScene->sceneName, KAP_RULE_NAME_LEN);
    // The copy takes the full field length, so the last byte is set to zero in case the source
    // filled the field without a terminator.
    global->sceneName[KAP_RULE_NAME_LEN - 1] = '\0';
    global->supportJitter = m_pScene->supportJitter;
    global->supportDejitter = m_pScene->supportDejitter;
    // Written only if it differs from the value remembered at display. With 20 shown and 20 still
    // there, the record is not touched; with 25 it gets 25.
    if (m_spJitter->value() != m_shown.jitter)
        global->jitter = m_spJitter->value();
    if (m_ckDejitter->isChecked() != m_shown.dejitter)
        global->dejitter = m_ckDejitter->isChecked() ? 1 : 0;
    m_calib.Pack(global);
}

void QNormalConfigWidget::PackModule(AnalyseModuleRecord* record)
{
    if (!record || !m_pScene || !IsNormalPageValid())
        return;
    // Modules past the first are the device's own: kept as they came.
    record->moduleNum = std::max<int32_t>(record->moduleNum, 1);
    // The count is at least 1 by now, so this entry is part of the record even when the device
    // sent no module.
    tagModuleInfo& module = record->modules[0];
    // Both counts are tested before index 0 is used; if either is zero, the module keeps its
    // object type.
    if (KapGeneralRules::RuleCapsCount(m_pScene) > 0 && m_pScene->ruleCaps[0].objectTypeNum > 0)
        std::memcpy(module.objectType, m_pScene->ruleCaps[0].objectTypes[0], KAP_RULE_NAME_LEN);
    if (m_ckAntiDisturbance->isChecked() != m_shown.antiDisturbance)
        module.antiDisturbance = m_ckAntiDisturbance->isChecked() ? 1 : 0;
    // Follows the scene on every save, unlike the options around it, which are written only after
    // a change.
    module.detectBalanceValid = m_pScene->supportDetectBalance;
    // No current entry (a stored value the box does not offer): the stored value stays.
    if (m_cmbDetectBalance->currentIndex() >= 0 && m_cmbDetectBalance->currentIndex() != m_shown.detectBalanceIndex)
        module.detectBalance = m_cmbDetectBalance->currentData().toInt();
    if (m_hSliderSensitivity->value() != m_shown.sensitivity)
        module.sensitivity = m_hSliderSensitivity->value();
    m_regions.Pack(&module);
    m_filter.Pack(&module);
}

void QNormalConfigWidget::PackRules(KapRuleBuffer* rules)
{
    // The rule table is the source, not the buffer, which the owning page may have emptied after
    // showing the rules.
    m_rules.PackRules(rules);
}

// --- reset of the device's defaults ----------------------------------------------------------------

void QNormalConfigWidget::on_m_btnResetDefaultParam_clicked()
{
    // Acts on the device at once, not through the page's save.
    if (!m_device.ResetInternalOptions(long(m_lLoginHandle), m_nChannel, kResetWait)) {
        ShowMessageBox(KapMessageWarning, tr("Reset Default Params Failed!"), this);
        return;
    }
    ShowMessageBox(KapMessageInformation, tr("Reset Default Params Success!"), this);
    // Read into fresh records, so the defaults reach only the widgets. m_shown is not renewed
    // either: if 20 was shown and the default is 5, the next save sees a change and writes 5.
    auto global = std::make_unique<AnalyseGlobalRecord>();
    auto module = std::make_unique<AnalyseModuleRecord>();
    *global = AnalyseGlobalRecord{};
    *module = AnalyseModuleRecord{};
    int error = 0;
    // A result of 0 counts as failure, like a negative one. If the first read fails the second is
    // not tried, and the widgets keep their values unless both succeed.
    if (m_device.GetDevConfig(long(m_lLoginHandle), "VideoAnalyseGlobal", m_nChannel, global.get(),
                              int(sizeof(AnalyseGlobalRecord)), &error, KapReadWait) < 1
        || m_device.GetDevConfig(long(m_lLoginHandle), "VideoAnalyseModule", m_nChannel, module.get(),
                                 int(sizeof(AnalyseModuleRecord)), &error, KapReadWait) < 1) {
        ShowMessageBox(KapMessageWarning, tr("Can't show default params!"), this);
        return;
    }
    // Refreshes the simple options only; regions, filter, calibration and rules stay as they are
    // on the page.
    ShowModuleOptions(*global, module->moduleNum > 0 ? &module->modules[0] : nullptr);
}
