// Alarm linkage records of the analytics rules: what the device does when a
// rule raises an alarm, and which kinds of linkage a rule offers.
#pragma once

#include <QJsonObject>

#include <cstdint>

namespace CodecJson {
class Reader;
class Writer;
}

// A channel (or alarm-output) mask: bit (c mod 32) of word (c / 32) stands for
// channel c, up to 512.
constexpr int KAP_MASK_WORDS = 16;
constexpr int KAP_MASK_CHANNELS = KAP_MASK_WORDS * 32;
constexpr int KAP_MAX_PTZ_LINKS = 256;
constexpr int KAP_MAX_TOUR_CHANNELS = 256;
constexpr int KAP_VOICE_PATH_SIZE = 1696;
constexpr int KAP_MAX_TOUR_SPLITS = 64;
constexpr int KAP_LINK_CAPS_WORDS = 27;

// What a PTZ camera does on an alarm.
enum KapPtzLinkType : int32_t {
    KapPtzLinkNone = 0,
    KapPtzLinkPreset = 1,
    KapPtzLinkTour = 2,
    KapPtzLinkPattern = 3,
};

// One PTZ linkage entry.
struct tagPtzLink {
    int32_t type;      // KapPtzLinkType
    int32_t value;     // preset, tour or pattern number, 0..255
    int32_t param1;    // kept as the device gave it; not edited
    int32_t param2;    // kept as the device gave it; not edited
    int32_t channel;   // 0-based
};

// The alarm handling record of one rule. Validity flags are 8-bit: a kind's
// flags are 1 when the rule offers the kind, else 0.
struct tagAlarmMessageInfo {
    uint8_t recordValid[3];        // record linkage
    uint8_t alarmOutValid[3];      // alarm-output linkage
    uint8_t ptzLinkValid[2];       // PTZ linkage
    uint8_t tourValid[3];          // tour linkage
    uint8_t tourExValid;           // extended tour list in use
    uint8_t snapshotValid[2];
    uint8_t tipValid;
    uint8_t mailValid;
    uint8_t messageValid;
    uint8_t beepValid;
    uint8_t voiceValid[2];
    uint8_t dejitterValid;
    uint8_t mmsValid;

    int32_t channelCount;          // number of channels
    int32_t alarmOutCount;         // number of alarm outputs

    uint32_t recordMask[KAP_MASK_WORDS];
    int32_t recordEnable;
    int32_t recordLatch;           // seconds
    uint32_t alarmOutMask[KAP_MASK_WORDS];
    int32_t alarmOutEnable;
    int32_t alarmOutLatch;         // seconds
    int32_t ptzLinkEnable;
    uint32_t tourMask[KAP_MASK_WORDS];
    int32_t tourEnable;
    uint32_t snapshotMask[KAP_MASK_WORDS];
    int32_t snapshotEnable;
    int32_t tipEnable;
    int32_t mailEnable;
    int32_t messageEnable;
    int32_t beepEnable;
    int32_t voiceEnable;
    int32_t dejitterTime;          // seconds
    int32_t mmsEnable;
    int32_t tourSplit;             // split code of the tour

    int32_t ptzLinkCount;
    tagPtzLink ptzLinks[KAP_MAX_PTZ_LINKS];

    int32_t tourExPresent;         // > 0: the extended tour list below is given
    int32_t tourExEnable;
    int32_t tourExSplit;
    int32_t tourExChannels[KAP_MAX_TOUR_CHANNELS];
    int32_t tourExChannelCount;

    char voicePath[KAP_VOICE_PATH_SIZE];  // UTF-8, zero-terminated; empty = default voice
};

// Which kinds of linkage a rule offers: a non-zero word offers the kind.
struct tagLinkCaps {
    int32_t timeSection;   // 0
    int32_t record;        // 1
    int32_t alarmOut;      // 2
    int32_t ptzLink;       // 3
    int32_t snapshot;      // 4
    int32_t mail;          // 5
    int32_t beep;          // 6
    int32_t dejitter;      // 7
    int32_t tip;           // 8
    int32_t tour;          // 9
    int32_t mms;           // 10
    int32_t word11;
    int32_t word12;
    int32_t message;       // 13
    int32_t word14;
    int32_t word15;
    int32_t voice;         // 16
    int32_t words17[10];   // 17..26, not read by the module
};
static_assert(sizeof(tagLinkCaps) == KAP_LINK_CAPS_WORDS * 4, "27 words");

// The device's tour split modes.
struct tagTourSplitCaps {
    int32_t count;
    int32_t codes[KAP_MAX_TOUR_SPLITS];
};

// JSON forms (as nested objects of the records that embed them; zero fields
// left out; the codec's tests read them). FromJson writes every field: what the text leaves out becomes
// zero. It fails for a value of the wrong type, a number out of range, a list
// longer than its capacity, or a json that is neither an object nor null.
// ToJson writes a count outside its capacity clamped to it.
QJsonObject AlarmMessageInfoToJson(const tagAlarmMessageInfo& info);
bool AlarmMessageInfoFromJson(const QJsonValue& json, tagAlarmMessageInfo& info);
QJsonObject LinkCapsToJson(const tagLinkCaps& caps);
bool LinkCapsFromJson(const QJsonValue& json, tagLinkCaps& caps);
QJsonObject TourSplitCapsToJson(const tagTourSplitCaps& caps);
bool TourSplitCapsFromJson(const QJsonValue& json, tagTourSplitCaps& caps);

// The same fields for the codec's field helpers, to nest the record in a
// record of one's own: io.record("alarm", r.alarm, KAP_CODEC_FN(CodeAlarmMessageInfo)).
void CodeAlarmMessageInfo(CodecJson::Reader& io, tagAlarmMessageInfo& info);
void CodeAlarmMessageInfo(CodecJson::Writer& io, const tagAlarmMessageInfo& info);
