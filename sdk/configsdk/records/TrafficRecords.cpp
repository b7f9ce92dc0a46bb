// Codec of the traffic flow statistics configuration (text in docs/device-texts.md).
#include "TrafficRecords.h"

#include "CodecJson.h"

#include <type_traits>

namespace {

template <class Io, class E>
void codeFlowEntry(Io& io, E& e)
{
    io.text("name", e.name);
    io.flag("present", e.present);
    io.flag("enable", e.enable);
    io.integer("period", e.period);
    if constexpr (std::is_same_v<Io, CodecJson::Reader>) {
        if (io.ok() && !TimeSectionsFromJson(io.value("timeSections"), e.timeSections,
                                             KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY))
            io.fail();
    } else {
        const QJsonObject week = TimeSectionsToJson(e.timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
        if (io.ok() && !week.isEmpty())
            io.set("timeSections", week);
    }
    io.record("eventHandler", e.eventHandler, KAP_CODEC_FN(CodeAlarmMessageInfo));
}

template <class Io, class R>
void codeFlowStat(Io& io, R& r)
{
    io.list("lanes", r.entries, r.entryNum, KAP_CODEC_FN(codeFlowEntry));
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("TrafficFlowStat", TrafficFlowStatRecord, codeFlowStat);
