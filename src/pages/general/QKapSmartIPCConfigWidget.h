// The smart network camera page: analytics on the even channels (the normal
// sub-page: calibration and rules of the scene "Normal") and face capture on
// the odd ones (the face sub-page: the one face detection rule). The page
// reads the capabilities and declares the global and rule configurations of
// the channel: the base page reads both and writes both back, all or
// nothing, whichever sub-page is shown.
#pragma once

#include "AlarmRecords.h"
#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "GlobalRecords.h"
#include "KapRuleBuffer.h"
#include "QIKapBaseConfigWidget.h"

#include <memory>

class QKapVideoOperator;
class QRuleConfigDialog;
class QSmartIPCFaceWidget;
class QSmartIPCNormalWidget;
class QStackedWidget;

class QKapSmartIPCConfigWidget : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    explicit QKapSmartIPCConfigWidget(QWidget* parent = nullptr);
    ~QKapSmartIPCConfigWidget() override;

    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    KAP_PAGE_OPERATIONS;

    // For the owning widget and tests.
    QSmartIPCNormalWidget* NormalPage() const { return m_pgNormal; }
    QSmartIPCFaceWidget* FacePage() const { return m_pgFace; }
    QStackedWidget* SubPages() const { return m_stackedConfigWidget; }
    QKapVideoOperator* VideoOperator() const { return m_lstVideo.value(0); }
    // Odd channels capture faces; even ones run the analytics.
    bool IsFaceChannel() const { return m_nChannel % 2 != 0; }

private:
    QStackedWidget* m_stackedConfigWidget = nullptr;
    QSmartIPCNormalWidget* m_pgNormal = nullptr;
    QSmartIPCFaceWidget* m_pgFace = nullptr;
    QRuleConfigDialog* m_pRuleDialog = nullptr;

    // The device's records (allocated once with the page).
    std::unique_ptr<tagVideoAnalyseCaps> m_pCaps;
    tagLinkCaps m_eventCaps{};                   // the 27 words of "eventManager.getCaps"
    IntelliCapsRecord m_linkage{};               // never queried here: stays zero
    tagTourSplitCaps m_splitCaps{};
    tagSceneCaps* m_pScene = nullptr;            // the "Normal" entry of m_pCaps
    std::unique_ptr<AnalyseGlobalRecord> m_pGlobal;
    KapRuleBuffer m_rules;                       // the channel's rules, owned here only
};
