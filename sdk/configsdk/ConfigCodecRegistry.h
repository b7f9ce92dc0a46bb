// Registry of the codec's record kinds. Each record header has a codec source
// that registers its configuration names with KAP_REGISTER_CONFIG_CODEC; the
// codec library is shared, so every registration runs when it loads.
#pragma once

#include <QJsonValue>
#include <cstddef>

struct ConfigCodecEntry {
    const char* name;        // configuration or capability name, exact
    std::size_t recordSize;  // sizeof the record the name parses into
    // Reads json into record (already zero-filled by nobody: parse writes what it reads).
    bool (*parse)(const QJsonValue& json, void* record);
    // Writes record as json, leaving out default-valued (zero/empty) fields.
    QJsonValue (*pack)(const void* record);
};

namespace ConfigCodecRegistry {
bool add(const ConfigCodecEntry& entry);
const ConfigCodecEntry* find(const char* name);
}

#define KAP_CONFIG_CODEC_CAT2(a, b) a##b
#define KAP_CONFIG_CODEC_CAT(a, b) KAP_CONFIG_CODEC_CAT2(a, b)
// KAP_REGISTER_CONFIG_CODEC("VideoAnalyseRule", tagRuleConfig, parseFn, packFn)
#define KAP_REGISTER_CONFIG_CODEC(nameText, RecordType, parseFn, packFn)                 \
    static const bool KAP_CONFIG_CODEC_CAT(s_kapCodecRegistered_, __LINE__) =           \
        ConfigCodecRegistry::add({nameText, sizeof(RecordType), parseFn, packFn})
