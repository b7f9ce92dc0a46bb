// Codecs of the scene records (texts in docs/device-texts.md).
#include "SceneRecords.h"

#include "CodecJson.h"

namespace {

// The field lists here are templates over Io, so one list of keys serves both reading and writing;
// renaming a key changes both directions together.
template <class Io, class P>
void codeTour(Io& io, P& p)
{
    io.integer("sceneId", p.sceneId);
    io.integer("time", p.time);
}

template <class Io, class S>
void codeScene(Io& io, S& s)
{
    io.integer("sceneId", s.sceneId);
    io.text("name", s.name);
}

// Each list pairs an array with its own count member, so tourNum and sceneNum say how many entries
// of the fixed arrays hold data.
template <class Io, class R>
void codeTrackScenes(Io& io, R& r)
{
    io.integer("enable", r.enable);
    io.text("sceneMode", r.sceneMode);
    io.integer("chosenSceneId", r.chosenSceneId);
    io.list("tours", r.tours, r.tourNum, KAP_CODEC_FN(codeTour));
    io.list("scenes", r.scenes, r.sceneNum, KAP_CODEC_FN(codeScene));
}

template <class Io, class E>
void codePlateCalibrate(Io& io, E& e)
{
    io.integer("sceneIndex", e.sceneIndex);
    io.integer("sceneId", e.sceneId);
    io.integer("valid", e.valid);
    io.integer("regionFlag", e.regionFlag);
    io.list("region", e.region, e.regionPointNum, KAP_CODEC_FN(CodeDevicePoint));
    // Unlike the region, the three position values have no count member.
    io.values("ptz", e.ptz);
}

template <class Io, class R>
void codeCalibrate(Io& io, R& r)
{
    io.list("entries", r.entries, r.entryNum, KAP_CODEC_FN(codePlateCalibrate));
}

}  // namespace

// The text is the record's name, tied here to its struct and its field list.
KAP_REGISTER_RECORD_CODEC("IntelliTrackScene", IntelliTrackSceneRecord, codeTrackScenes);
KAP_REGISTER_RECORD_CODEC("VideoAnalyseCalibrate", CalibrateRecord, codeCalibrate);
