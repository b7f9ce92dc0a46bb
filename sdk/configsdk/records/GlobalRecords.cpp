// Codec of the global analytics record (text in docs/device-texts.md).
#include "GlobalRecords.h"

#include "CodecJson.h"

namespace {

template <class Io, class P>
void codePoint(Io& io, P& p)
{
    io.integer("x", p.x);
    io.integer("y", p.y);
}

template <class Io, class L>
void codeLane(Io& io, L& l)
{
    io.list("leftLine", l.leftLine, l.leftLineNum, KAP_CODEC_FN(codePoint));
    io.list("rightLine", l.rightLine, l.rightLineNum, KAP_CODEC_FN(codePoint));
    io.flag("preLineValid", l.preLineValid);
    io.list("preLine", l.preLine, l.preLineNum, KAP_CODEC_FN(codePoint));
}

template <class Io, class R>
void codeGlobal(Io& io, R& r)
{
    io.text("sceneName", r.sceneName);
    io.integer("jitter", r.jitter);
    io.integer("dejitter", r.dejitter);
    io.real("cameraHeight", r.cameraHeight);
    io.integer("nearDistance", r.nearDistance);
    io.integer("farDistance", r.farDistance);
    io.list("lanes", r.lanes, r.laneNum, KAP_CODEC_FN(codeLane));
    io.texts("plateHints", r.plateHints, r.plateHintNum);
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("VideoAnalyseGlobal", AnalyseGlobalRecord, codeGlobal);
