/*
 * Presents the traffic flow record, which has one entry per lane, as rules for a rule table and
 * turns the rows back into entries. Read makes a rule body for each present entry, RulesToShow
 * lends these bodies out, KeepUnshown remembers the entries that got no row, and Pack joins both
 * into a new record. The calls belong in this order, with KeepUnshown straight after the table is
 * filled.
 */
#include "KapTrafficFlowRules.h"

#include "KapGeneralRules.h"
#include "KapRuleTable.h"

#include <algorithm>
#include <cstring>

void KapTrafficFlowRules::Read(const TrafficFlowStatRecord& record)
{
    m_loaded.clear();
    m_kept.clear();
    const int count = std::clamp(int(record.entryNum), 0, KAP_MAX_FLOW_LANES);
    for (int lane = 0; lane < count; ++lane) {
        const tagTrafficFlowEntry& e = record.entries[size_t(lane)];
        if (!e.present)
            continue;
        Entry loaded;
        loaded.lane = lane;
        loaded.entry = e;
        loaded.body = std::make_unique<tagRuleRecord>();
        tagRuleRecord& body = *loaded.body;
        std::memset(&body, 0, sizeof(tagRuleRecord));
        std::memcpy(body.ruleName, e.name, KAP_RULE_NAME_LEN);
        body.ruleEnable = e.enable;
        body.lane = lane;
        body.reportInterval = e.period;
        std::memcpy(body.timeSections, e.timeSections, sizeof(body.timeSections));
        body.eventHandler = e.eventHandler;
        m_loaded.push_back(std::move(loaded));
    }
}

QList<QPair<int, const tagRuleRecord*>> KapTrafficFlowRules::RulesToShow(const tagSceneCaps* scene) const
{
    QList<QPair<int, const tagRuleRecord*>> rules;
    // A scene without the flow type gets no rows; KeepUnshown then keeps the loaded entries, so a
    // save does not lose them.
    if (KapGeneralRules::FindCapsIndex(scene, FlowRuleType) < 0)
        return rules;
    // The bodies stay owned by m_loaded, so these pointers end with the next Read or Clear.
    for (const Entry& e : m_loaded)
        rules.append({int(FlowRuleType), e.body.get()});
    return rules;
}

void KapTrafficFlowRules::KeepUnshown(const KapRuleTable& table)
{
    QList<int> shown;
    for (int row = 0; row < table.RowCount(); ++row)
        if (const KapRuleItem* item = table.ItemAt(row); item && item->ruleType == FlowRuleType)
            shown << item->body->lane;
    // If a row's lane were changed from 2 to 3 before this call, entry 2 would look unshown and
    // Pack would write it besides the row.
    m_kept.clear();
    for (Entry& e : m_loaded)
        if (!shown.contains(e.lane)) {
            Entry kept;
            kept.lane = e.lane;
            kept.entry = e.entry;
            m_kept.push_back(std::move(kept));
        }
}

void KapTrafficFlowRules::Pack(KapRuleTable& table, TrafficFlowStatRecord* record) const
{
    *record = TrafficFlowStatRecord{};
    // Kept entries go in first, so a row that now uses the same lane overwrites them.
    for (const Entry& e : m_kept) {
        record->entries[size_t(e.lane)] = e.entry;
        record->entryNum = std::max<int32_t>(record->entryNum, e.lane + 1);
    }
    for (int row = 0; row < table.RowCount(); ++row) {
        KapRuleItem* item = table.ItemAt(row);
        if (!item || item->ruleType != FlowRuleType)
            continue;
        item->body->ruleEnable = table.IsRowEnabled(row) ? 1 : 0;
        const tagRuleRecord& b = *item->body;
        if (b.lane < 0 || b.lane >= KAP_MAX_FLOW_LANES)
            continue;
        tagTrafficFlowEntry& e = record->entries[size_t(b.lane)];
        std::memcpy(e.name, b.ruleName, KAP_RULE_NAME_LEN);
        e.present = 1;
        e.enable = b.ruleEnable;
        e.period = b.reportInterval;
        std::memcpy(e.timeSections, b.timeSections, sizeof(e.timeSections));
        e.eventHandler = b.eventHandler;
        // entryNum is the highest lane plus one, not the number of rules: lanes 0 and 4 give 5,
        // because Read finds an entry by its lane and stops at entryNum.
        record->entryNum = std::max<int32_t>(record->entryNum, b.lane + 1);
    }
}

void KapTrafficFlowRules::Clear()
{
    m_loaded.clear();
    m_kept.clear();
}
