// Feeds arbitrary bytes as a device text to the parser of every registered
// configuration name. A text that parses must pack, and the packed text must
// parse and pack again to the same text.
#include "ConfigCodecRegistry.h"
#include "RuleRecords.h"
#include "zqconfigsdk.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTextSize = 524288;

// A record made by its kind (zeroed bytes, or an object for records that
// own containers), released by its kind.
struct RecordDeleter {
    const ConfigCodecEntry* entry;
    void operator()(void* record) const { ConfigCodecRegistry::destroyRecord(*entry, record); }
};

struct Kind {
    const ConfigCodecEntry* entry;
    std::unique_ptr<void, RecordDeleter> record;
};

std::vector<Kind>& Kinds()
{
    static std::vector<Kind> kinds = [] {
        std::vector<Kind> out;
        for (const ConfigCodecEntry* e : ConfigCodecRegistry::entries())
            out.push_back({e, std::unique_ptr<void, RecordDeleter>(ConfigCodecRegistry::createRecord(*e),
                                                                   RecordDeleter{e})});
        return out;
    }();
    return kinds;
}

// Records start empty and are not cleared between inputs: parse writes
// every field it describes. The rule holder gets a
// buffer of its own, as the pages give it, so that rule texts are parsed too.
void Prepare(Kind& kind)
{
    if (std::strcmp(kind.entry->name, "VideoAnalyseRule") == 0
        && kind.entry->recordSize == sizeof(AnalyseRuleRecord)) {
        constexpr int kRules = 4;
        static std::unique_ptr<char[]> buffer(new char[std::size_t(kRules) * KAP_RULE_ENTRY_SIZE]);
        auto* holder = static_cast<AnalyseRuleRecord*>(kind.record.get());
        holder->ruleBuffer = buffer.get();
        holder->bufferSize = kRules * KAP_RULE_ENTRY_SIZE;
    }
}

[[noreturn]] void Fail(const char* what, const char* name)
{
    std::fprintf(stderr, "fuzz_codec: %s for \"%s\"\n", what, name);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static std::unique_ptr<char[]> first(new char[kTextSize]);
    static std::unique_ptr<char[]> second(new char[kTextSize]);
    for (Kind& kind : Kinds()) {
        const ConfigCodecEntry* e = kind.entry;
        const int recordSize = static_cast<int>(e->recordSize);
        Prepare(kind);
        int reserved = 1;
        if (!ZQConfig_Parse(e->name, text.c_str(), kind.record.get(), recordSize, &reserved))
            continue;
        if (!ZQConfig_Pack(e->name, kind.record.get(), recordSize, first.get(), kTextSize))
            Fail("a parsed record does not pack", e->name);
        Prepare(kind);
        if (!ZQConfig_Parse(e->name, first.get(), kind.record.get(), recordSize, &reserved))
            Fail("a packed text does not parse", e->name);
        if (!ZQConfig_Pack(e->name, kind.record.get(), recordSize, second.get(), kTextSize))
            Fail("a re-parsed record does not pack", e->name);
        if (std::strcmp(first.get(), second.get()) != 0)
            Fail("pack -> parse -> pack changes the text", e->name);
    }
    return 0;
}
