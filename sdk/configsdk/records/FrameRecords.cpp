// Codecs of the frame's records (texts in docs/device-texts.md).
#include "CodecJson.h"
#include "FrameRecords.h"

namespace {

template <class Io, class R>
void codeAnalyseChannels(Io& io, R& r)
{
    io.integer("channels", r.channels);
}

template <class Io, class R>
void codeAnalyseMode(Io& io, R& r)
{
    io.integer("mode", r.mode);
}

template <class Io, class R>
void codeEventHandlerCaps(Io& io, R& r)
{
    io.integer("timeSection", r.timeSection);
    io.integer("record", r.record);
    io.integer("alarmOut", r.alarmOut);
    io.integer("ptzLink", r.ptzLink);
    io.integer("snapshot", r.snapshot);
    io.integer("mail", r.mail);
    io.integer("beep", r.beep);
    io.integer("dejitter", r.dejitter);
    io.integer("tip", r.tip);
    io.integer("tour", r.tour);
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("devVideoAnalyse.factory.getCollect", AnalyseChannelsRecord, codeAnalyseChannels);
KAP_REGISTER_RECORD_CODEC("intelli.getVideoAnalyseDeviceChannels", AnalyseChannelsRecord, codeAnalyseChannels);
KAP_REGISTER_RECORD_CODEC("intelli.getCaps.AnalyseMode", AnalyseModeRecord, codeAnalyseMode);
KAP_REGISTER_RECORD_CODEC("capsManager.get&EventManagerEventHandler", BasicEventHandlerCapsRecord,
                          codeEventHandlerCaps);
