// Feeds arbitrary bytes as a device text to the parser of every registered
// configuration name. A text that parses must be a JSON object to Qt and must
// pack, and the packed text must parse and pack again to the same text; every
// packed text must be Qt's compact form of itself (but for Qt's own quirks).
#include "ConfigCodecRegistry.h"
#include "RuleRecords.h"
#include "zqconfigsdk.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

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

QJsonDocument QtRead(const char* text, std::size_t length, bool* ok)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(text, qsizetype(length)), &error);
    *ok = error.error == QJsonParseError::NoError && !doc.isNull();
    return doc;
}

// A packed text is what Qt's writer writes for the document Qt reads from
// it. Two quirks of Qt's are allowed for: it writes a whole double past 2^53
// with an exponent (1e+16) but reads it back as an integer and writes that in
// full, and it writes a string's leading U+FEFF as its bytes but reads those
// as a byte order mark, no part of the string. There the codec must read
// Qt's form back into a record that packs to the same text or to Qt's form.
void CheckCanonical(const ConfigCodecEntry& e, void* record, const char* packed, char* scratch)
{
    const std::size_t length = std::strlen(packed);
    bool ok = false;
    const QJsonDocument doc = QtRead(packed, length, &ok);
    if (!ok || !doc.isObject())
        Fail("a packed text is not a JSON object to Qt", e.name);
    const QByteArray canonical = doc.toJson(QJsonDocument::Compact);
    if (std::size_t(canonical.size()) == length && std::memcmp(canonical.constData(), packed, length) == 0)
        return;
    bool same = false;
    if (QtRead(canonical.constData(), std::size_t(canonical.size()), &same) != doc || !same)
        Fail("a packed text is not in Qt's compact form", e.name);
    const int recordSize = static_cast<int>(e.recordSize);
    if (!ZQConfig_Parse(e.name, canonical.constData(), record, recordSize, nullptr)
        || !ZQConfig_Pack(e.name, record, recordSize, scratch, kTextSize)
        || (std::strcmp(scratch, packed) != 0 && canonical != scratch))
        Fail("a packed text is not in Qt's compact form", e.name);
}

// Qt's compact form of the document Qt reads from text.
QByteArray Canonical(const char* text)
{
    bool ok = false;
    return QtRead(text, std::strlen(text), &ok).toJson(QJsonDocument::Compact);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static std::unique_ptr<char[]> first(new char[kTextSize]);
    static std::unique_ptr<char[]> second(new char[kTextSize]);
    static std::unique_ptr<char[]> third(new char[kTextSize]);
    // The texts the codec reads end at their first zero byte.
    const std::size_t length = std::strlen(text.c_str());
    bool qtAccepts = false;
    const bool object = QtRead(text.c_str(), length, &qtAccepts).isObject();
    for (Kind& kind : Kinds()) {
        const ConfigCodecEntry* e = kind.entry;
        const int recordSize = static_cast<int>(e->recordSize);
        Prepare(kind);
        int reserved = 1;
        if (!ZQConfig_Parse(e->name, text.c_str(), kind.record.get(), recordSize, &reserved))
            continue;
        if (!qtAccepts || !object)
            Fail("a text that is not a JSON object to Qt is read", e->name);
        if (!ZQConfig_Pack(e->name, kind.record.get(), recordSize, first.get(), kTextSize))
            Fail("a parsed record does not pack", e->name);
        Prepare(kind);
        if (!ZQConfig_Parse(e->name, first.get(), kind.record.get(), recordSize, &reserved))
            Fail("a packed text does not parse", e->name);
        if (!ZQConfig_Pack(e->name, kind.record.get(), recordSize, second.get(), kTextSize))
            Fail("a re-parsed record does not pack", e->name);
        // Changed only where Qt reads the first text otherwise than it wrote it.
        if (std::strcmp(first.get(), second.get()) != 0 && Canonical(first.get()) != second.get())
            Fail("pack -> parse -> pack changes the text", e->name);
        Prepare(kind);
        CheckCanonical(*e, kind.record.get(), first.get(), third.get());
    }
    return 0;
}
