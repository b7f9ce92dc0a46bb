#include "QKapPlatePicConfigWidget.h"

#include "KapComboPopup.h"
#include "KapPlateHints.h"
#include "PlateModeCombo.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <cstring>

namespace {
constexpr int kLoadWaitMs = 3000;
constexpr int kSaveWaitMs = 7000;
}  // namespace

QKapPlatePicConfigWidget::QKapPlatePicConfigWidget(QWidget* parent)
    : QIKapBaseConfigWidget(parent)
{
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
    // Read and written in this order; a failed write undoes the ones before it.
    DeclareConfig(KapPageConfig::Of("VideoAnalyseGlobal", &m_globalInfo)
                      .Load(StepGlobal, 0, kLoadWaitMs).Save(StepGlobal, 0, kSaveWaitMs));
    DeclareConfig(KapPageConfig::Of("VideoAnalyseModule", &m_moduleInfo, KapPageConfig::ReadOver)
                      .Load(StepModule, 1, kLoadWaitMs).Save(StepModule, 1, kSaveWaitMs));
    m_fields.BindCustom<QComboBox>(
        "m_cmbPlateHints",
        [this](QComboBox* combo) { ShowPlateHint(combo, m_globalInfo.plateHints[0], m_globalInfo.plateHintNum); },
        [this](QComboBox* combo) {
            PackPlateHint(combo, m_globalInfo.plateHints[0], KAP_PLATE_HINT_LEN, &m_globalInfo.plateHintNum);
        });
    m_fields.BindCustom<QComboBox>(
        "m_cmbPlateAnalyseMode", [this](QComboBox* combo) { ShowPlateAnalyseMode(combo, m_moduleInfo); },
        [this](QComboBox* combo) { PackPlateAnalyseMode(combo, m_moduleInfo); });
    QKapPlatePicConfigWidget::InitData();
}

QKapPlatePicConfigWidget::~QKapPlatePicConfigWidget()
{
    CancelLoad();
}

bool QKapPlatePicConfigWidget::CheckUI()
{
    return m_pUiWidget && m_cmbChls && m_cmbPlateHints && m_cmbPlateAnalyseMode && m_fields.IsValid();
}

void QKapPlatePicConfigWidget::InitData()
{
    m_cmbPlateHints = nullptr;
    m_cmbPlateAnalyseMode = nullptr;
    m_globalInfo = AnalyseGlobalRecord{};
    m_moduleInfo = AnalyseModuleRecord{};
    m_dlgLoadProgress.setRange(0, 2);
    m_dlgSaveProgress.setRange(0, 2);
}

bool QKapPlatePicConfigWidget::LoadUI(const QString& stylePath)
{
    if (m_pUiWidget) {
        delete m_pUiWidget;
        m_pUiWidget = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    m_pUiWidget = loader.LoadUi(QStringLiteral("QKapPlatePicConfigWidget.ui"), this);
    if (!m_pUiWidget)
        return false;
    PlaceForm(this, m_pUiWidget);
    m_labChlList = m_pUiWidget->findChild<QLabel*>(QStringLiteral("m_labChlList"));
    m_cmbChls = m_pUiWidget->findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    m_btnBack = m_pUiWidget->findChild<QPushButton*>(QStringLiteral("m_btnBack"));
    m_cmbPlateHints = m_pUiWidget->findChild<QComboBox*>(QStringLiteral("m_cmbPlateHints"));
    m_cmbPlateAnalyseMode = m_pUiWidget->findChild<QComboBox*>(QStringLiteral("m_cmbPlateAnalyseMode"));
    m_fields.SetForm(m_pUiWidget);
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QKapPlatePicConfigWidget::InitUI()
{
    if (!CheckUI())
        return;
    for (QComboBox* combo : {m_cmbChls, m_cmbPlateHints, m_cmbPlateAnalyseMode})
        SetPlainListViewWhenOpened(combo);
    FillPlateHints(m_cmbPlateHints);
    FillPlateAnalyseModes(m_cmbPlateAnalyseMode);
}

void QKapPlatePicConfigWidget::ShowConfig()
{
    m_fields.Show();
}

void QKapPlatePicConfigWidget::PackConfig()
{
    qstrncpy(m_globalInfo.sceneName, "Traffic", sizeof(m_globalInfo.sceneName));
    m_fields.Pack();
}
