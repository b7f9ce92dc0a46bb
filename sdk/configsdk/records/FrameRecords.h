// Records that the module frame and the pages read before anything else:
// the device's analysable channel count, its analyse mode and its event
// handler capabilities.
#pragma once

#include <cstdint>

// "devVideoAnalyse.factory.getCollect" and "intelli.getVideoAnalyseDeviceChannels"
// (callers pass a 4-byte integer).
struct AnalyseChannelsRecord {
    int32_t channels;       // number of channels the device can analyse
};
static_assert(sizeof(AnalyseChannelsRecord) == 4, "read into a 4-byte integer");

// "intelli.getCaps.AnalyseMode" (callers pass a 4-byte integer).
struct AnalyseModeRecord {
    int32_t mode;           // analyse mode of a plate device; 0 = plain
};
static_assert(sizeof(AnalyseModeRecord) == 4, "read into a 4-byte integer");

// "capsManager.get&EventManagerEventHandler": which parts of an alarm handler
// the device offers; a nonzero word offers the part (10 words, 40 bytes).
struct BasicEventHandlerCapsRecord {
    int32_t timeSection;    // word 0: time schedule
    int32_t record;         // word 1: recording
    int32_t alarmOut;       // word 2: alarm outputs (also the message linkage)
    int32_t ptzLink;        // word 3: PTZ linkage
    int32_t snapshot;       // word 4: snapshot
    int32_t mail;           // word 5: mail
    int32_t beep;           // word 6: beep
    int32_t dejitter;       // word 7: de-jitter time
    int32_t tip;            // word 8: tip on the client
    int32_t tour;           // word 9: tour; nonzero: the split (linkage) information can be read
};
static_assert(sizeof(BasicEventHandlerCapsRecord) == 40, "ten 32-bit words");
