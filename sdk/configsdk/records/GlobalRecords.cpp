// Codec of the global analytics record (text in docs/device-texts.md).
#include "GlobalRecords.h"

#include "CodecJson.h"

namespace {

template <class Io, class L>
void codeLane(Io& io, L& l)
{
    io.integer("number", l.number);
    io.list("leftLine", l.leftLine, l.leftLineNum, KAP_CODEC_FN(CodeDevicePoint));
    io.list("rightLine", l.rightLine, l.rightLineNum, KAP_CODEC_FN(CodeDevicePoint));
    io.flag("preLineValid", l.preLineValid);
    io.list("preLine", l.preLine, l.preLineNum, KAP_CODEC_FN(CodeDevicePoint));
    io.integer("leftLineType", l.leftLineType);
    io.integer("rightLineType", l.rightLineType);
    io.texts("directions", l.directions, l.directionNum);
    io.integer("driveDirection", l.driveDirection);
    io.text("upGoing", l.upGoing);
    io.text("downGoing", l.downGoing);
}

template <class Io, class S>
void codeStaff(Io& io, S& s)
{
    io.record("start", s.start, KAP_CODEC_FN(CodeDevicePoint));
    io.record("end", s.end, KAP_CODEC_FN(CodeDevicePoint));
    io.real("length", s.length);
    io.integer("kind", s.kind);
}

template <class Io, class A>
void codeArea(Io& io, A& a)
{
    io.list("region", a.region, a.regionPointNum, KAP_CODEC_FN(CodeDevicePoint));
    io.list("staffs", a.staffs, a.staffNum, KAP_CODEC_FN(codeStaff));
    io.integer("valid", a.valid);
}

template <class Io, class T>
void codeClock(Io& io, T& t)
{
    io.integer("hour", t.hour);
    io.integer("minute", t.minute);
    io.integer("second", t.second);
}

template <class Io, class S>
void codeOtherScene(Io& io, S& s)
{
    io.text("sceneName", s.sceneName);
    io.texts("plateHints", s.plateHints, s.plateHintNum);
    io.list("lanes", s.lanes, s.laneNum, KAP_CODEC_FN(codeLane));
    io.list("calibrateAreas", s.calibrateAreas, s.calibrateAreaNum, KAP_CODEC_FN(codeArea));
    io.record("dayStart", s.dayStart, KAP_CODEC_FN(codeClock));
    io.record("dayEnd", s.dayEnd, KAP_CODEC_FN(codeClock));
    io.record("nightStart", s.nightStart, KAP_CODEC_FN(codeClock));
    io.record("nightEnd", s.nightEnd, KAP_CODEC_FN(codeClock));
}

template <class Io, class R>
void codeGlobal(Io& io, R& r)
{
    io.text("sceneName", r.sceneName);
    io.flag("supportJitter", r.supportJitter);
    io.flag("supportDejitter", r.supportDejitter);
    io.integer("jitter", r.jitter);
    io.integer("dejitter", r.dejitter);
    io.real("cameraHeight", r.cameraHeight);
    io.integer("nearDistance", r.nearDistance);
    io.integer("farDistance", r.farDistance);
    io.list("lanes", r.lanes, r.laneNum, KAP_CODEC_FN(codeLane));
    io.texts("plateHints", r.plateHints, r.plateHintNum);
    io.list("calibrateAreas", r.calibrateAreas, r.calibrateAreaNum, KAP_CODEC_FN(codeArea));
    io.text("subType", r.subType);
    io.integer("switchMode", r.switchMode);
    io.record("dayStart", r.dayStart, KAP_CODEC_FN(codeClock));
    io.record("dayEnd", r.dayEnd, KAP_CODEC_FN(codeClock));
    io.record("nightStart", r.nightStart, KAP_CODEC_FN(codeClock));
    io.record("nightEnd", r.nightEnd, KAP_CODEC_FN(codeClock));
    io.integer("faceSceneValueA", r.faceSceneValueA);
    io.integer("faceSceneValueB", r.faceSceneValueB);
    io.list("otherScenes", r.otherScenes, r.otherSceneNum, KAP_CODEC_FN(codeOtherScene));
    io.real("cameraAngle", r.cameraAngle);
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("VideoAnalyseGlobal", AnalyseGlobalRecord, codeGlobal);
