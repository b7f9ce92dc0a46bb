// Codecs of the channel analysis records (texts in docs/device-texts.md).
#include "ChannelRecords.h"
#include "CodecJson.h"

namespace {

template <class Io, class R>
void codeVideoAnalyseSource(Io& io, R& r)
{
    io.flag("enable", r.enable);
    io.integer("sourceType", r.sourceType);
    io.text("filePath", r.filePath);
    io.integer("fileType", r.fileType);
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("VideoAnalyseSource", VideoAnalyseSourceRecord, codeVideoAnalyseSource);
