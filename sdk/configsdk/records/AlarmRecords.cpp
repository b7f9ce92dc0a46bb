// JSON form of the alarm linkage records (texts in docs/records.md).
#include "AlarmRecords.h"

#include "CodecJson.h"

#include <algorithm>

namespace {

// One template serves both directions: Io is a Reader that fills r, or a Writer that takes from a
// const r. A field added here is therefore read and written under the same key.
template <class Io, class R>
void codePtzLink(Io& io, R& r)
{
    io.integer("type", r.type);
    io.integer("value", r.value);
    io.integer("param1", r.param1);
    io.integer("param2", r.param2);
    io.integer("channel", r.channel);
}

// Renaming a key makes texts written under the old one read as zero for that field.
template <class Io, class R>
void codeAlarmMessage(Io& io, R& r)
{
    io.values("recordValid", r.recordValid);
    io.values("alarmOutValid", r.alarmOutValid);
    io.values("ptzLinkValid", r.ptzLinkValid);
    io.values("tourValid", r.tourValid);
    io.integer("tourExValid", r.tourExValid);
    io.values("snapshotValid", r.snapshotValid);
    io.integer("tipValid", r.tipValid);
    io.integer("mailValid", r.mailValid);
    io.integer("messageValid", r.messageValid);
    io.integer("beepValid", r.beepValid);
    io.values("voiceValid", r.voiceValid);
    io.integer("dejitterValid", r.dejitterValid);
    io.integer("mmsValid", r.mmsValid);
    io.integer("channelCount", r.channelCount);
    io.integer("alarmOutCount", r.alarmOutCount);
    io.values("recordMask", r.recordMask);
    io.integer("recordEnable", r.recordEnable);
    io.integer("recordLatch", r.recordLatch);
    io.values("alarmOutMask", r.alarmOutMask);
    io.integer("alarmOutEnable", r.alarmOutEnable);
    io.integer("alarmOutLatch", r.alarmOutLatch);
    io.integer("ptzLinkEnable", r.ptzLinkEnable);
    io.values("tourMask", r.tourMask);
    io.integer("tourEnable", r.tourEnable);
    io.values("snapshotMask", r.snapshotMask);
    io.integer("snapshotEnable", r.snapshotEnable);
    io.integer("tipEnable", r.tipEnable);
    io.integer("mailEnable", r.mailEnable);
    io.integer("messageEnable", r.messageEnable);
    io.integer("beepEnable", r.beepEnable);
    io.integer("voiceEnable", r.voiceEnable);
    io.integer("dejitterTime", r.dejitterTime);
    io.integer("mmsEnable", r.mmsEnable);
    io.integer("tourSplit", r.tourSplit);
    // ptzLinkCount has no key of its own; it travels with the list, whose entries go through
    // codePtzLink.
    io.list("ptzLinks", r.ptzLinks, r.ptzLinkCount, KAP_CODEC_FN(codePtzLink));
    io.integer("tourExPresent", r.tourExPresent);
    io.integer("tourExEnable", r.tourExEnable);
    io.integer("tourExSplit", r.tourExSplit);
    // The count again goes with its array. tourExPresent is a separate number and is not derived
    // from it.
    io.values("tourExChannels", r.tourExChannels, r.tourExChannelCount);
    io.text("voicePath", r.voicePath);
}

// Seventeen single words (0 to 16) and the ten of words17 make up the 27 words of the record.
template <class Io, class R>
void codeLinkCaps(Io& io, R& r)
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
    io.integer("mms", r.mms);
    io.integer("word11", r.word11);
    io.integer("word12", r.word12);
    io.integer("message", r.message);
    io.integer("word14", r.word14);
    io.integer("word15", r.word15);
    io.integer("voice", r.voice);
    io.values("words17", r.words17);
}

template <class Io, class R>
void codeTourSplitCaps(Io& io, R& r)
{
    io.values("codes", r.codes, r.count);
}

// A failed writer gives an empty object, which looks the same as a record whose fields are all
// zero, since zero fields are left out.
template <class Rec, class F>
QJsonObject toJson(const Rec& r, F fn)
{
    CodecJson::Writer out;
    fn(out, r);
    return out.ok() ? out.object() : QJsonObject();
}

// ok() is asked before fn because the Reader may already have rejected json, in which case r stays
// untouched, and again afterwards because the reads in fn can fail too. r is filled in place, so
// use it only after a true result.
template <class Rec, class F>
bool fromJson(const QJsonValue& json, Rec& r, F fn)
{
    CodecJson::Reader in(json);
    if (in.ok())
        fn(in, r);
    return in.ok();
}

}  // namespace

void CodeAlarmMessageInfo(CodecJson::Reader& io, tagAlarmMessageInfo& info) { codeAlarmMessage(io, info); }
// Nothing is clamped on this path: a count outside its list's capacity fails the writer passed in.
void CodeAlarmMessageInfo(CodecJson::Writer& io, const tagAlarmMessageInfo& info) { codeAlarmMessage(io, info); }

// The record is large (256 PTZ links of 20 bytes alone take 5120 bytes), so the copy lives on the
// heap instead of the stack.
QJsonObject AlarmMessageInfoToJson(const tagAlarmMessageInfo& info)
{
    // Counts beyond their lists would fail the writer; they are written clamped.
    tagAlarmMessageInfo* copy = new tagAlarmMessageInfo(info);
    // A count of 300 becomes 256, and -1 becomes 0.
    copy->ptzLinkCount = std::clamp(copy->ptzLinkCount, 0, KAP_MAX_PTZ_LINKS);
    copy->tourExChannelCount = std::clamp(copy->tourExChannelCount, 0, KAP_MAX_TOUR_CHANNELS);
    const QJsonObject json = toJson(*copy, KAP_CODEC_FN(codeAlarmMessage));
    // Freed only after toJson has finished reading from it.
    delete copy;
    return json;
}

bool AlarmMessageInfoFromJson(const QJsonValue& json, tagAlarmMessageInfo& info)
{
    return fromJson(json, info, KAP_CODEC_FN(codeAlarmMessage));
}

// This record has no counts, so it goes to the writer without a clamped copy.
QJsonObject LinkCapsToJson(const tagLinkCaps& caps)
{
    return toJson(caps, KAP_CODEC_FN(codeLinkCaps));
}

bool LinkCapsFromJson(const QJsonValue& json, tagLinkCaps& caps)
{
    return fromJson(json, caps, KAP_CODEC_FN(codeLinkCaps));
}

QJsonObject TourSplitCapsToJson(const tagTourSplitCaps& caps)
{
    // At 65 words (260 bytes) this copy fits on the stack. A count of 70 becomes 64, and the
    // caller's record keeps its own value.
    tagTourSplitCaps copy = caps;
    copy.count = std::clamp(copy.count, 0, KAP_MAX_TOUR_SPLITS);
    return toJson(copy, KAP_CODEC_FN(codeTourSplitCaps));
}

bool TourSplitCapsFromJson(const QJsonValue& json, tagTourSplitCaps& caps)
{
    return fromJson(json, caps, KAP_CODEC_FN(codeTourSplitCaps));
}

// "eventManager.getCaps": the event handler capabilities as one record of 27 words.
KAP_REGISTER_RECORD_CODEC("eventManager.getCaps", tagLinkCaps, codeLinkCaps);
