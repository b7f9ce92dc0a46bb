/*
 * Passes the owning page's record pointers on to a sub-page, which keeps them without copying the
 * records.
 */
#include "KapSubPageRecords.h"

#include "QKapPageServices.h"

void KapSubPageRecords::SetCapsRecords(tagVideoAnalyseCaps* caps, IntelliCapsRecord* linkage, tagSceneCaps* scene)
{
    m_pCaps = caps;
    m_pLinkage = linkage;
    m_pScene = scene;
    // Derived once per call: a later change inside the linkage record reaches m_splitCaps only
    // when the records are set again.
    m_splitCaps = TourSplitCaps(m_pLinkage);
}

void KapSubPageRecords::SetRecords(const Records& records)
{
    SetCapsRecords(records.caps, records.linkage, records.scene);
    SetGlobalRecord(records.global);
    SetModuleRecord(records.module);
    SetRuleRecord(records.rules);
    // This setter is virtual and comes last, so an override already finds the new records in
    // place.
    SetRuleConfigDialog(records.dialog);
}
