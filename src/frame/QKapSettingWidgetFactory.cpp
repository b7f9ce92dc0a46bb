// The page factory of the exported widget: one page class per configuration
// type, styled, checked and handed the shared dialogs it needs. A page class
// is constructed once it is part of the module (the build defines
// KAP_HAVE_<class>); until then its type has no page.
#include "QKapSettingWidget.h"

#include "KapPageMaker.h"
#include "KapSharedDialogs.h"
#include "QIKapBaseConfigWidget.h"

#include <QMap>
#include <QStringList>
#include <type_traits>
#include <utility>

#if defined(KAP_HAVE_QKapConfigWidget)
#include "QKapConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapFaceConfigWidget)
#include "QKapFaceConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapIntelliTrackSDConfigWidget)
#include "QKapIntelliTrackSDConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapMasterSlaveConfigWidget)
#include "QKapMasterSlaveConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapPlateConfigWidget)
#include "QKapPlateConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapPlatePicConfigWidget)
#include "QKapPlatePicConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapTrafficEventConfigWidget)
#include "QKapTrafficEventConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapMultiSceneTrafficEventConfigWidget)
#include "QKapMultiSceneTrafficEventConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapMasterSlaveTrafficEventConfigWidget)
#include "QKapMasterSlaveTrafficEventConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapPeopleCounterConfigWidget)
#include "QKapPeopleCounterConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapIntelliTrackTrafficEventConfigWidget)
#include "QKapIntelliTrackTrafficEventConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapSmartIPCConfigWidget)
#include "QKapSmartIPCConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapFaceDetectionConfigWidget)
#include "QKapFaceDetectionConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapFaceRecognitionConfigWidget)
#include "QKapFaceRecognitionConfigWidget.h"
#endif
#if defined(KAP_HAVE_QKapATMConfigWidget)
#include "QKapATMConfigWidget.h"
#endif

namespace {
// Holds for a class derived from QIKapBaseConfigWidget, and for the base itself. T must be a
// complete type here, so its header has to be included before any helper below is instantiated for
// it.
template <class T>
constexpr bool isPage = std::is_base_of_v<QIKapBaseConfigWidget, T>;

// A page class is built in only when it is a complete page: derived from the
// base page, not abstract, constructible from its parent. The setters go to
// whichever of their names the class offers.
template <class T>
QIKapBaseConfigWidget* makePage(QWidget* parent)
{
    // The test runs at compile time and the branch not taken is discarded, so an abstract page
    // class, or one without a constructor from QWidget*, still compiles. It yields null instead,
    // which CreateKapConfigWidget reports as error 2.
    if constexpr (isPage<T> && !std::is_abstract_v<T>
                  && std::is_constructible_v<T, QWidget*>)
        return new T(parent);
    else
        return nullptr;
}

// Generates a trait Has<name><T> that is true when calling name on a T with these argument types
// compiles. The specialization is chosen only if the decltype expression is valid; otherwise the
// primary template answers false. A setter that is inaccessible or takes incompatible parameters
// therefore counts as missing, without a build error.
#define KAP_PAGE_CALL(name, ...) \
    template <class T, class = void> struct Has##name : std::false_type {}; \
    template <class T> struct Has##name<T, std::void_t<decltype(std::declval<T&>().name(__VA_ARGS__))>> \
        : std::true_type {};
KAP_PAGE_CALL(SetRuleConfigDialog, std::declval<QRuleConfigDialog*>())
KAP_PAGE_CALL(SetConfigDialog, std::declval<QConfigDialog*>())
KAP_PAGE_CALL(SetTimeConfigDialog, std::declval<QConfigDialog*>())
KAP_PAGE_CALL(SetAnalyseMode, std::declval<int*>())
KAP_PAGE_CALL(SetAnalyseModeRef, std::declval<int*>())
KAP_PAGE_CALL(SetWebDeviceInfo, std::declval<long>(), std::declval<QStringList>())
#undef KAP_PAGE_CALL

template <class T>
[[maybe_unused]] void giveRuleDialog(QIKapBaseConfigWidget* page, QRuleConfigDialog* dialog)
{
    // The downcast is unchecked: page must really be a T. That holds because the type that
    // selected T in constructPage also selects it in setPageRuleDialog, and pages from a
    // replacement maker never get here.
    if constexpr (isPage<T> && HasSetRuleConfigDialog<T>::value)
        static_cast<T*>(page)->SetRuleConfigDialog(dialog);
}

template <class T>
[[maybe_unused]] void giveConfigDialog(QIKapBaseConfigWidget* page, QConfigDialog* dialog)
{
    // SetConfigDialog wins when a class offers both names; SetTimeConfigDialog is tried only when
    // the first is missing. A class with neither gets an empty function.
    if constexpr (isPage<T> && HasSetConfigDialog<T>::value)
        static_cast<T*>(page)->SetConfigDialog(dialog);
    else if constexpr (isPage<T> && HasSetTimeConfigDialog<T>::value)
        static_cast<T*>(page)->SetTimeConfigDialog(dialog);
}

template <class T>
[[maybe_unused]] void giveAnalyseMode(QIKapBaseConfigWidget* page, int* mode)
{
    // The pointer itself is handed over, not the number, so the page works on the same int as the
    // setting widget. As above, only the first matching name is called.
    if constexpr (isPage<T> && HasSetAnalyseMode<T>::value)
        static_cast<T*>(page)->SetAnalyseMode(mode);
    else if constexpr (isPage<T> && HasSetAnalyseModeRef<T>::value)
        static_cast<T*>(page)->SetAnalyseModeRef(mode);
}

template <class T>
[[maybe_unused]] void giveWebDeviceInfo(QIKapBaseConfigWidget* page, long handle, const QStringList& devices)
{
    // The explicit copy passes a temporary QStringList, the same kind of argument the trait was
    // tested with. Passing the const reference directly could fail to compile for a setter that
    // the trait accepted, such as one taking an rvalue reference.
    if constexpr (isPage<T> && HasSetWebDeviceInfo<T>::value)
        static_cast<T*>(page)->SetWebDeviceInfo(handle, QStringList(devices));
}

// The steps CreateKapConfigWidget takes for one type. In the table, a row that checks the rule
// dialog also sets exactly one of the two ruleDialog flags, so the dialog is handed over once,
// either before the style or after the checks. checkConfigDialog also decides whether the config
// dialog is handed over.
struct PageRow {
    int type;
    const char* styleKey;
    bool ruleDialogBeforeStyle;   // rule dialog type and page setter before the style
    bool checkRuleDialog;
    bool checkConfigDialog;
    bool ruleDialogAfterChecks;   // rule dialog type and page setter after the checks
};

// A type without a row, such as 3, 5 or 6, is refused before any maker is looked up, so
// registering a maker alone does not add a type. Style keys may repeat: 2, 16 and 17 share one, as
// do 1 and 18. Type values must stay unique, because findRow returns the first match.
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
    // Created on the first call, so a maker can be registered even while other files' static
    // objects are still being initialized.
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

QIKapBaseConfigWidget* constructPage(int type, QWidget* parent)
{
    // Each case exists only when its class is built in. A type that has a row but no compiled case
    // falls to default and returns null, just like an unknown one.
    switch (type) {
#if defined(KAP_HAVE_QKapConfigWidget)
    case 1: return makePage<QKapConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapFaceConfigWidget)
    case 2: return makePage<QKapFaceConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapIntelliTrackSDConfigWidget)
    case 4: return makePage<QKapIntelliTrackSDConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapMasterSlaveConfigWidget)
    case 7: return makePage<QKapMasterSlaveConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapPlateConfigWidget)
    case 8: return makePage<QKapPlateConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapPlatePicConfigWidget)
    case 9: return makePage<QKapPlatePicConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapTrafficEventConfigWidget)
    case 10: return makePage<QKapTrafficEventConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapMultiSceneTrafficEventConfigWidget)
    case 11: return makePage<QKapMultiSceneTrafficEventConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapMasterSlaveTrafficEventConfigWidget)
    case 12: return makePage<QKapMasterSlaveTrafficEventConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapPeopleCounterConfigWidget)
    case 13: return makePage<QKapPeopleCounterConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapIntelliTrackTrafficEventConfigWidget)
    case 14: return makePage<QKapIntelliTrackTrafficEventConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapSmartIPCConfigWidget)
    case 15: return makePage<QKapSmartIPCConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapFaceDetectionConfigWidget)
    case 16: return makePage<QKapFaceDetectionConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapFaceRecognitionConfigWidget)
    case 17: return makePage<QKapFaceRecognitionConfigWidget>(parent);
#endif
#if defined(KAP_HAVE_QKapATMConfigWidget)
    case 18: return makePage<QKapATMConfigWidget>(parent);
#endif
    default: return nullptr;
    }
}

// The cases match the rows with a ruleDialog flag: 1, 4, 7, 10, 11, 12, 14, 15 and 18. A new row
// with such a flag needs a case here too, or its page silently gets no dialog. Each case must name
// the same class as constructPage does for that type, since the cast relies on it.
void setPageRuleDialog(QIKapBaseConfigWidget* page, int type, QRuleConfigDialog* dialog)
{
    switch (type) {
#if defined(KAP_HAVE_QKapConfigWidget)
    case 1: giveRuleDialog<QKapConfigWidget>(page, dialog); break;
#endif
#if defined(KAP_HAVE_QKapIntelliTrackSDConfigWidget)
    case 4: giveRuleDialog<QKapIntelliTrackSDConfigWidget>(page, dialog); break;
#endif
#if defined(KAP_HAVE_QKapMasterSlaveConfigWidget)
    case 7: giveRuleDialog<QKapMasterSlaveConfigWidget>(page, dialog); break;
#endif
#if defined(KAP_HAVE_QKapTrafficEventConfigWidget)
    case 10: giveRuleDialog<QKapTrafficEventConfigWidget>(page, dialog); break;
#endif
#if defined(KAP_HAVE_QKapMultiSceneTrafficEventConfigWidget)
    case 11: giveRuleDialog<QKapMultiSceneTrafficEventConfigWidget>(page, dialog); break;
#endif
#if defined(KAP_HAVE_QKapMasterSlaveTrafficEventConfigWidget)
    case 12: giveRuleDialog<QKapMasterSlaveTrafficEventConfigWidget>(page, dialog); break;
#endif
#if defined(KAP_HAVE_QKapIntelliTrackTrafficEventConfigWidget)
    case 14: giveRuleDialog<QKapIntelliTrackTrafficEventConfigWidget>(page, dialog); break;
#endif
#if defined(KAP_HAVE_QKapSmartIPCConfigWidget)
    case 15: giveRuleDialog<QKapSmartIPCConfigWidget>(page, dialog); break;
#endif
#if defined(KAP_HAVE_QKapATMConfigWidget)
    case 18: giveRuleDialog<QKapATMConfigWidget>(page, dialog); break;
#endif
    default: break;
    }
    // In a build with none of these page classes no case uses the parameters; this keeps them from
    // raising warnings.
    Q_UNUSED(page);
    Q_UNUSED(dialog);
}

void setPageConfigDialog(QIKapBaseConfigWidget* page, int type, QConfigDialog* dialog)
{
    // These are the rows with checkConfigDialog set: 8, 10 and 13.
    switch (type) {
#if defined(KAP_HAVE_QKapPlateConfigWidget)
    case 8: giveConfigDialog<QKapPlateConfigWidget>(page, dialog); break;
#endif
#if defined(KAP_HAVE_QKapTrafficEventConfigWidget)
    case 10: giveConfigDialog<QKapTrafficEventConfigWidget>(page, dialog); break;
#endif
#if defined(KAP_HAVE_QKapPeopleCounterConfigWidget)
    case 13: giveConfigDialog<QKapPeopleCounterConfigWidget>(page, dialog); break;
#endif
    default: break;
    }
    Q_UNUSED(page);
    Q_UNUSED(dialog);
}

void setPageAnalyseMode(QIKapBaseConfigWidget* page, int type, int* mode)
{
    switch (type) {
#if defined(KAP_HAVE_QKapPlateConfigWidget)
    case 8: giveAnalyseMode<QKapPlateConfigWidget>(page, mode); break;
#endif
    default: break;
    }
    Q_UNUSED(page);
    Q_UNUSED(mode);
}

void setPageWebDeviceInfo(QIKapBaseConfigWidget* page, int type, long handle, const QStringList& devices)
{
    switch (type) {
#if defined(KAP_HAVE_QKapIntelliTrackTrafficEventConfigWidget)
    case 14: giveWebDeviceInfo<QKapIntelliTrackTrafficEventConfigWidget>(page, handle, devices); break;
#endif
    default: break;
    }
    Q_UNUSED(page);
    Q_UNUSED(handle);
    Q_UNUSED(devices);
}

}  // namespace

void SetKapPageMaker(int type, KapPageMaker maker)
{
    // An empty maker removes the replacement, so the type goes back to its built-in class. Pages
    // that already exist are not affected.
    if (maker)
        pageMakers().insert(type, std::move(maker));
    else
        pageMakers().remove(type);
}

// Finds the type's row, constructs the page, styles it, checks it and only then hands over most of
// the shared objects. error is 0 on success, 1 when a check fails, and 2 when the type has no row
// or no page could be made; null is returned in both failure cases.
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
    // Guards the setters below: they cast to the built-in class of the type, which a page from a
    // replacement maker need not be.
    const bool ownClass = !maker;
    QIKapBaseConfigWidget* page = maker ? maker(parent) : constructPage(type, parent);
    if (!page) {
        error = 2;
        return nullptr;
    }

    // For types 1, 4, 14 and 18 the shared rule dialog is switched to the type and given to the
    // page before SetViewStyle runs, so the page already has it while its style is applied.
    if (row->ruleDialogBeforeStyle) {
        KapSharedDialogs::SetRuleConfigDialogType(m_pRuleConfigDialog, type);
        if (ownClass)
            setPageRuleDialog(page, type, m_pRuleConfigDialog);
    }
    page->SetViewStyle(m_strStylePath, m_styleSheets.value(QLatin1String(row->styleKey)));

    // The checks stop at the first failure. Type 10 passes through all three, type 8 skips the
    // rule dialog, and type 2 needs only CheckUI.
    bool complete = page->CheckUI();
    if (complete && row->checkRuleDialog)
        complete = KapSharedDialogs::IsRuleConfigDialogValid(m_pRuleConfigDialog);
    if (complete && row->checkConfigDialog)
        complete = KapSharedDialogs::IsConfigDialogValid(m_pConfigDialog);
    // The page is deleted here because the caller gets only null; its QObject destructor also
    // takes it out of the parent's children.
    if (!complete) {
        error = 1;
        delete page;
        return nullptr;
    }

    // For these types the shared dialog is switched only once all checks have passed, so a failed
    // attempt leaves its type as it was. The switch also happens for a replaced page, which just
    // misses the setter call below.
    if (row->ruleDialogAfterChecks)
        KapSharedDialogs::SetRuleConfigDialogType(m_pRuleConfigDialog, type);
    if (ownClass) {
        if (row->ruleDialogAfterChecks)
            setPageRuleDialog(page, type, m_pRuleConfigDialog);
        if (row->checkConfigDialog)
            setPageConfigDialog(page, type, m_pConfigDialog);
        // Called for every built-in page; the switches inside let only type 8 take the mode and
        // only type 14 the handle and device list.
        setPageAnalyseMode(page, type, m_pAnalyseMode);
        setPageWebDeviceInfo(page, type, m_lPlatformHandle, m_deviceIdList);
    }
    return page;
}
