// Codec of "VideoAnalyseGlobal" (text in docs/device-texts.md).
#include "AnalyseGlobalRecords.h"
#include "CodecJson.h"

namespace {

// Serves reading and writing alike. No range is passed for jitter or dejitter, so their limits are
// not enforced here.
template <class Io, class R>
void codeAnalyseGlobal(Io& io, R& r)
{
    io.text("sceneName", r.sceneName);
    io.integer("jitter", r.jitter);
    io.integer("dejitter", r.dejitter);
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("VideoAnalyseGlobal", AnalyseGlobalRecord, codeAnalyseGlobal);
