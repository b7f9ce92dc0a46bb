// Codecs of the master-slave tracking records (texts in docs/device-texts.md).
#include "CodecJson.h"
#include "MasterSlaveRecords.h"

namespace {

template <class Io, class R>
void codeCamera(Io& io, R& r)
{
    io.text("cameraType", r.cameraType);
    io.text("sceneType", r.sceneType);
}

template <class Io, class R>
void codeDome(Io& io, R& r)
{
    io.text("domeType", r.domeType);
    io.text("value", r.value);
}

template <class Io, class R>
void codeTrackerCaps(Io& io, R& r)
{
    io.values("supportModes", r.supportModes);
    io.list("cameraTypes", r.cameraTypes, r.cameraTypeNum, KAP_CODEC_FN(codeCamera));
    io.list("domeTypes", r.domeTypes, r.domeTypeNum, KAP_CODEC_FN(codeDome));
}

template <class Io, class R>
void codeTrackerGlobal(Io& io, R& r)
{
    io.real("pollTrackTime", r.pollTrackTime);
    io.real("selectPointTrackTime", r.selectPointTrackTime);
    io.integer("zoomType", r.zoomType);
    io.integer("trackMode", r.trackMode);
    io.integer("trackZoomLevel", r.trackZoomLevel);
    io.list("cameraTypes", r.cameraTypes, r.cameraTypeNum, KAP_CODEC_FN(codeCamera));
    io.list("domeTypes", r.domeTypes, r.domeTypeNum, KAP_CODEC_FN(codeDome));
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("capsManager.get&MasterSlaveTracker", MasterSlaveTrackerCapsRecord,
                          codeTrackerCaps);
KAP_REGISTER_RECORD_CODEC("MasterSlaveTrackerGlobal", MasterSlaveTrackerGlobalRecord,
                          codeTrackerGlobal);
