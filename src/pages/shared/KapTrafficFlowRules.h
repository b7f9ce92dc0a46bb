// The flow rules of a traffic page: the device keeps them in
// "TrafficFlowStat", one entry per lane number, and the page lists them in its
// rule table with the other rules (type 281). The split on load and the join
// on save live here once. Entries the page cannot show (the scene does not
// list the flow type, or the table is full) are written back unchanged.
#pragma once

#include "TrafficRecords.h"

#include <QList>
#include <QPair>
#include <memory>
#include <vector>

class KapRuleTable;
struct tagSceneCaps;

class KapTrafficFlowRules
{
public:
    enum { FlowRuleType = 281 };

    // Load step (pool thread, records only): one body per present entry of the
    // record, its lane number the entry's index.
    void Read(const TrafficFlowStatRecord& record);
    // The bodies to list after the rule record's rules; none when the scene
    // does not offer the flow type (they are kept instead).
    QList<QPair<int, const tagRuleRecord*>> RulesToShow(const tagSceneCaps* scene) const;
    // After the table has shown them: the entries that got no row are kept.
    void KeepUnshown(const KapRuleTable& table);
    // The record from the table's flow rows (enable from each row's check
    // box), with the kept entries as they came. A row on a kept entry's lane
    // takes that lane.
    void Pack(KapRuleTable& table, TrafficFlowStatRecord* record) const;
    void Clear();

    int KeptCount() const { return int(m_kept.size()); }

private:
    struct Entry {
        int lane = 0;
        tagTrafficFlowEntry entry{};
        std::unique_ptr<tagRuleRecord> body;
    };
    std::vector<Entry> m_loaded;
    std::vector<Entry> m_kept;
};
