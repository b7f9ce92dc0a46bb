// The page factory of the exported widget: one page class per configuration
// type, styled, checked and handed the shared dialogs its table row names.
// Each page joins with its case in ConstructPage().
#include "QKapSettingWidget.h"

#include "KapPageMaker.h"
#include "QConfigDialog.h"
#include "QIKapBaseConfigWidget.h"
#include "QKapATMConfigWidget.h"
#include "QKapConfigWidget.h"
#include "QKapFaceConfigWidget.h"
#include "QKapFaceDetectionConfigWidget.h"
#include "QKapFaceRecognitionConfigWidget.h"
#include "QKapIntelliTrackSDConfigWidget.h"
#include "QKapIntelliTrackTrafficEventConfigWidget.h"
#include "QKapMasterSlaveConfigWidget.h"
#include "QKapMasterSlaveTrafficEventConfigWidget.h"
#include "QKapMultiSceneTrafficEventConfigWidget.h"
#include "QKapPeopleCounterConfigWidget.h"
#include "QKapPlateConfigWidget.h"
#include "QKapPlatePicConfigWidget.h"
#include "QKapSmartIPCConfigWidget.h"
#include "QKapTrafficEventConfigWidget.h"
#include "QRuleConfigDialog.h"

#include <QMap>
#include <QStringList>
#include <utility>

namespace {
struct PageRow {
    int type;
    const char* styleKey;
    bool ruleDialogBeforeStyle;   // rule dialog type and page setter before the style
    bool checkRuleDialog;
    bool checkConfigDialog;
    bool ruleDialogAfterChecks;   // rule dialog type and page setter after the checks
};

const PageRow s_pageRows[] = {
    {1, "KapConfig", true, true, false, false},
    {2, "KapFaceConfig", false, false, false, false},
    {4, "KapIntelliTrackSDConfig", true, true, false, false},
    {7, "KapMasterSlaveConfig", false, true, false, true},
    {8, "KapPlateConfig", false, false, true, false},
    {9, "KapPlatePicConfig", false, false, false, false},
    {10, "KapTrafficEventConfig", false, true, true, true},
    {11, "KapMultiSceneTrafficEventConfig", false, true, false, true},
    {12, "KapMasterSlaveTrafficEventConfig", false, true, false, true},
    {13, "KapPeopleCounterConfig", false, false, true, false},
    {14, "KapIntelliTrackTrafficEventConfig", true, true, false, false},
    {15, "KapSmartIPCConfig", false, true, false, true},
    {16, "KapFaceConfig", false, false, false, false},
    {17, "KapFaceConfig", false, false, false, false},
    {18, "KapConfig", true, true, false, false},
};

QMap<int, KapPageMaker>& pageMakers()
{
    static QMap<int, KapPageMaker> makers;
    return makers;
}

const PageRow* findRow(int type)
{
    for (const PageRow& row : s_pageRows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

// The shared dialogs and host settings a page class takes, handed over at the
// points of the factory's steps.
struct PageSetters {
    QRuleConfigDialog* ruleDialog;
    QConfigDialog* configDialog;
    int* analyseMode;
    long platformHandle;
    QStringList deviceIds;
};

// Constructs the page of a type; null when the type has no page yet.
QIKapBaseConfigWidget* ConstructPage(int type, QWidget* parent)
{
    switch (type) {
    case 1:
        return new QKapConfigWidget(parent);
    case 2:
        return new QKapFaceConfigWidget(parent);
    case 4:
        return new QKapIntelliTrackSDConfigWidget(parent);
    case 7:
        return new QKapMasterSlaveConfigWidget(parent);
    case 8:
        return new QKapPlateConfigWidget(parent);
    case 9:
        return new QKapPlatePicConfigWidget(parent);
    case 10:
        return new QKapTrafficEventConfigWidget(parent);
    case 11:
        return new QKapMultiSceneTrafficEventConfigWidget(parent);
    case 12:
        return new QKapMasterSlaveTrafficEventConfigWidget(parent);
    case 13:
        return new QKapPeopleCounterConfigWidget(parent);
    case 14:
        return new QKapIntelliTrackTrafficEventConfigWidget(parent);
    case 15:
        // Reached when the host asks for the module's own page of the type
        // (the exported widget otherwise shows the sibling library's page).
        return new QKapSmartIPCConfigWidget(parent);
    case 16:
        return new QKapFaceDetectionConfigWidget(parent);
    case 17:
        return new QKapFaceRecognitionConfigWidget(parent);
    case 18:
        return new QKapATMConfigWidget(parent);
    default:
        return nullptr;
    }
}

// Hands a page of the module's own class the rule dialog (when its row says so).
void GiveRuleDialog(QIKapBaseConfigWidget* page, int type, const PageSetters& setters)
{
    switch (type) {
    case 1:
    case 18:
        static_cast<QKapConfigWidget*>(page)->SetRuleConfigDialog(setters.ruleDialog);
        break;
    case 4:
        static_cast<QKapIntelliTrackSDConfigWidget*>(page)->SetRuleConfigDialog(setters.ruleDialog);
        break;
    case 7:
        static_cast<QKapMasterSlaveConfigWidget*>(page)->SetRuleConfigDialog(setters.ruleDialog);
        break;
    case 11:
        static_cast<QKapMultiSceneTrafficEventConfigWidget*>(page)->SetRuleConfigDialog(setters.ruleDialog);
        break;
    case 12:
        static_cast<QKapMasterSlaveTrafficEventConfigWidget*>(page)->SetRuleConfigDialog(setters.ruleDialog);
        break;
    case 15:
        static_cast<QKapSmartIPCConfigWidget*>(page)->SetRuleConfigDialog(setters.ruleDialog);
        break;
    case 10: {
        auto* traffic = static_cast<QKapTrafficEventConfigWidget*>(page);
        traffic->SetConfigDialog(setters.configDialog);
        traffic->SetRuleConfigDialog(setters.ruleDialog);
        break;
    }
    case 14:
        static_cast<QKapIntelliTrackTrafficEventConfigWidget*>(page)->SetRuleConfigDialog(setters.ruleDialog);
        break;
    default:
        break;
    }
}

// Hands a page of the module's own class the rest of its setters, after the checks.
void GiveOtherSetters(QIKapBaseConfigWidget* page, int type, const PageSetters& setters)
{
    switch (type) {
    case 8:
        static_cast<QKapPlateConfigWidget*>(page)->SetTimeConfigDialog(setters.configDialog);
        static_cast<QKapPlateConfigWidget*>(page)->SetAnalyseModeRef(setters.analyseMode);
        break;
    case 13:
        static_cast<QKapPeopleCounterConfigWidget*>(page)->SetTimeConfigDialog(setters.configDialog);
        break;
    case 14:
        static_cast<QKapIntelliTrackTrafficEventConfigWidget*>(page)->SetWebDeviceInfo(setters.platformHandle,
                                                                                       setters.deviceIds);
        break;
    default:
        break;
    }
}

}  // namespace

void SetKapPageMaker(int type, KapPageMaker maker)
{
    if (maker)
        pageMakers().insert(type, std::move(maker));
    else
        pageMakers().remove(type);
}

QIKapBaseConfigWidget* QKapSettingWidget::CreateKapConfigWidget(QWidget* parent, KapConfigType type, int& error)
{
    error = 0;
    const PageRow* row = findRow(type);
    if (!row) {
        error = 2;
        return nullptr;
    }
    // A replaced page class gets the type's steps but none of its class's setters.
    const KapPageMaker maker = pageMakers().value(type);
    const bool ownClass = !maker;
    QIKapBaseConfigWidget* page = maker ? maker(parent) : ConstructPage(type, parent);
    if (!page) {
        error = 2;
        return nullptr;
    }

    const PageSetters setters{m_pRuleConfigDialog, m_pConfigDialog, m_pAnalyseMode, m_lPlatformHandle,
                              m_deviceIdList};
    if (row->ruleDialogBeforeStyle) {
        m_pRuleConfigDialog->SetKapConfigType(type);
        if (ownClass)
            GiveRuleDialog(page, type, setters);
    }
    page->SetViewStyle(m_strStylePath, m_styleSheets.value(QLatin1String(row->styleKey)));

    bool complete = page->CheckUI();
    if (complete && row->checkRuleDialog)
        complete = m_pRuleConfigDialog->IsValid();
    if (complete && row->checkConfigDialog)
        complete = m_pConfigDialog->IsValid();
    if (!complete) {
        error = 1;
        delete page;
        return nullptr;
    }

    if (row->ruleDialogAfterChecks)
        m_pRuleConfigDialog->SetKapConfigType(type);
    if (ownClass) {
        if (row->ruleDialogAfterChecks)
            GiveRuleDialog(page, type, setters);
        GiveOtherSetters(page, type, setters);
    }
    return page;
}
