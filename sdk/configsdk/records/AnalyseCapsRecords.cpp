// Codec of the analytics capability record (text in docs/device-texts.md).
#include "AnalyseCapsRecords.h"

#include "CodecJson.h"

namespace {

template <class Io, class R>
void codeAnalyseCaps(Io& io, R& caps)
{
    io.integer("maxRules", caps.maxRules);
    io.integer("maxRegionPoints", caps.maxRegionPoints);
    io.integer("maxExcludeRegions", caps.maxExcludeRegions);
    io.integer("maxLinePoints", caps.maxLinePoints);
    io.integer("timeSectionNum", caps.timeSectionNum);
    io.integer("complexFilter", caps.complexFilter);
    // More scenes than the record holds fail the parse; a count outside
    // 0..capacity, or a scene whose counts are past their capacities, fails
    // the pack (instead of going out as an empty scene).
    io.list("scenes", caps.sceneCaps, caps.sceneCapsNum, KAP_CODEC_FN(CodeSceneCaps));
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("devVideoAnalyse.getCaps", tagVideoAnalyseCaps, codeAnalyseCaps);
