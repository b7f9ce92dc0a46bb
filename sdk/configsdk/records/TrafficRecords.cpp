// Codec of the traffic flow statistics configuration (text in docs/device-texts.md).
#include "TrafficRecords.h"

#include "CodecJson.h"

namespace {

// Io is either the codec's Reader or its Writer, so keys, order and types are stated once for both
// directions and cannot drift apart.
template <class Io, class E>
void codeFlowEntry(Io& io, E& e)
{
    io.text("name", e.name);
    io.flag("present", e.present);
    io.flag("enable", e.enable);
    io.integer("period", e.period);
    CodeTimeSections(io, "timeSections", e.timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    io.record("eventHandler", e.eventHandler, KAP_CODEC_FN(CodeAlarmMessageInfo));
    io.integer("sceneId", e.sceneId);
    io.integer("lane", e.lane);
}

template <class Io, class R>
void codeFlowStat(Io& io, R& r)
{
    // Both lists use the same entry codec, so a field added there appears in lane entries and
    // scene entries alike.
    io.list("lanes", r.entries, r.entryNum, KAP_CODEC_FN(codeFlowEntry));
    io.list("sceneEntries", r.sceneEntries, r.sceneEntryNum, KAP_CODEC_FN(codeFlowEntry));
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("TrafficFlowStat", TrafficFlowStatRecord, codeFlowStat);
