// Registry of the codec's record kinds. Each record header has a codec source
// that registers its configuration names with KAP_REGISTER_RECORD_CODEC
// (CodecJson.h) or KAP_REGISTER_CONFIG_CODEC; the codec library is shared, so
// every registration runs when it loads.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#if defined(ZQCONFIGSDK_BUILD)
#  define ZQCONFIGSDK_REGISTRY_API __attribute__((visibility("default")))
#else
#  define ZQCONFIGSDK_REGISTRY_API
#endif

namespace CodecJson {
class Reader;
class Writer;
}

struct ConfigCodecEntry {
    const char* name;        // configuration or capability name, exact
    std::size_t recordSize;  // sizeof the record the name parses into
    // Reads the root object of a text (CodecJson.h) into record. The record
    // is not cleared first: parse writes every field it describes (zero for
    // absent keys) and leaves the others.
    bool (*parse)(CodecJson::Reader& in, void* record);
    // Writes record as the members of the root object, leaving out
    // default-valued (zero/empty) fields; false when it cannot be packed.
    bool (*pack)(CodecJson::Writer& out, const void* record);
    // Optional: makes a new record in its empty state / deletes one made so.
    // Needed for records that own containers (they are objects, not bytes);
    // without them a record is recordSize zeroed bytes.
    void* (*create)() = nullptr;
    void (*destroy)(void* record) = nullptr;
};

namespace ConfigCodecRegistry {
// Adds an entry; refuses (false) an incomplete entry or a name already taken.
ZQCONFIGSDK_REGISTRY_API bool add(const ConfigCodecEntry& entry);
// The entry of name, or nullptr. Safe from any thread.
ZQCONFIGSDK_REGISTRY_API const ConfigCodecEntry* find(const char* name);
// Every entry, ordered by name.
ZQCONFIGSDK_REGISTRY_API std::vector<const ConfigCodecEntry*> entries();
// Names whose registration was refused (taken twice or incomplete).
ZQCONFIGSDK_REGISTRY_API std::vector<std::string> refused();
// A new empty record of the entry (for callers that handle any kind, such as
// the fuzz target and the benchmarks); release it with destroyRecord.
ZQCONFIGSDK_REGISTRY_API void* createRecord(const ConfigCodecEntry& entry);
ZQCONFIGSDK_REGISTRY_API void destroyRecord(const ConfigCodecEntry& entry, void* record);
}

#define KAP_CONFIG_CODEC_CAT2(a, b) a##b
#define KAP_CONFIG_CODEC_CAT(a, b) KAP_CONFIG_CODEC_CAT2(a, b)
// KAP_REGISTER_CONFIG_CODEC("VideoAnalyseRule", tagRuleConfig, parseFn, packFn)
#define KAP_REGISTER_CONFIG_CODEC(nameText, RecordType, parseFn, packFn)                 \
    static const bool KAP_CONFIG_CODEC_CAT(s_kapCodecRegistered_, __LINE__) =           \
        ConfigCodecRegistry::add({nameText, sizeof(RecordType), parseFn, packFn})
