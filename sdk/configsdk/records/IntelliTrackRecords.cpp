// Codec of the intelli-track scene record (text in docs/device-texts.md).
#include "IntelliTrackRecords.h"

#include "CodecJson.h"

namespace {

template <class Io, class R>
void codeIntelliTrackScene(Io& io, R& r)
{
    io.text("sceneMode", r.sceneMode);
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("IntelliTrackScene", IntelliTrackSceneRecord, codeIntelliTrackScene);
