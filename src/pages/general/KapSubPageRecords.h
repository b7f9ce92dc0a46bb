// What a general analytics page hands each of its scene sub-pages: the rule
// dialog, the video operator, and the records the sub-page edits in place
// (capabilities, linkage, scene, global, module, rules). The owning page
// loads and writes the records.
#pragma once

#include "AlarmRecords.h"
#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "GlobalRecords.h"

class KapRuleBuffer;
class QKapVideoOperator;
class QRuleConfigDialog;

class KapSubPageRecords
{
public:
    virtual ~KapSubPageRecords() = default;

    // Every record and the rule dialog at once (a record the sub-page does
    // not edit may be null).
    struct Records {
        tagVideoAnalyseCaps* caps;
        IntelliCapsRecord* linkage;
        tagSceneCaps* scene;
        AnalyseGlobalRecord* global;
        AnalyseModuleRecord* module;
        KapRuleBuffer* rules;
        QRuleConfigDialog* dialog;
    };
    void SetRecords(const Records& records);
    virtual void SetRuleConfigDialog(QRuleConfigDialog* dialog) { m_pRuleDialog = dialog; }
    // The split capability of the alarm linkage is taken from linkage now.
    void SetCapsRecords(tagVideoAnalyseCaps* caps, IntelliCapsRecord* linkage, tagSceneCaps* scene);
    void SetGlobalRecord(AnalyseGlobalRecord* global) { m_pGlobal = global; }
    void SetModuleRecord(AnalyseModuleRecord* module) { m_pModule = module; }
    void SetRuleRecord(KapRuleBuffer* rules) { m_pRules = rules; }

protected:
    QRuleConfigDialog* m_pRuleDialog = nullptr;
    QKapVideoOperator* m_pVideo = nullptr;
    tagVideoAnalyseCaps* m_pCaps = nullptr;
    IntelliCapsRecord* m_pLinkage = nullptr;
    tagSceneCaps* m_pScene = nullptr;
    AnalyseGlobalRecord* m_pGlobal = nullptr;
    AnalyseModuleRecord* m_pModule = nullptr;
    KapRuleBuffer* m_pRules = nullptr;
    tagTourSplitCaps m_splitCaps{};
};
