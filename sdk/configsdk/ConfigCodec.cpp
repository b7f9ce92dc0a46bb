#include "zqconfigsdk.h"
#include "CodecJson.h"
#include "ConfigCodecRegistry.h"

#include <cstring>

namespace {

const ConfigCodecEntry* entryFor(const char* name, int recordSize)
{
    const ConfigCodecEntry* entry = ConfigCodecRegistry::find(name);
    if (!entry || recordSize < 0 || static_cast<std::size_t>(recordSize) != entry->recordSize)
        return nullptr;
    return entry;
}

// Each thread keeps its write buffer between packs, so that a pack does not
// allocate once the buffer has grown to the texts the thread writes. A
// buffer grown past kKeptBytes by an unusually large text is let go.
constexpr std::size_t kKeptBytes = 1 << 20;

struct ThreadBuffer {
    CodecJson::WriteBuffer buffer;
    bool inUse = false;
};

}  // namespace

bool ZQConfig_Parse(const char* name, const char* text, void* record, int recordSize, int* reserved)
{
    if (reserved)
        *reserved = 0;
    if (!text || !record)
        return false;
    const ConfigCodecEntry* entry = entryFor(name, recordSize);
    if (!entry)
        return false;

    // Read in place: the text is not copied first.
    CodecJson::Document doc;
    if (!doc.parse(text, std::strlen(text)) || doc.node(0).kind != CodecJson::Kind::Object)
        return false;
    // Device replies may wrap the record as {"params": {...}, "id": n}.
    const std::uint32_t params = CodecJson::Reader(doc, 0).find("params");
    const bool wrapped = params != CodecJson::kNoNode && doc.node(params).kind == CodecJson::Kind::Object;
    CodecJson::Reader in(doc, wrapped ? params : 0);
    return entry->parse(in, record) && in.ok();
}

bool ZQConfig_Pack(const char* name, const void* record, int recordSize, char* text, int bufferSize)
{
    if (!record || !text || bufferSize <= 0)
        return false;
    text[0] = '\0';
    const ConfigCodecEntry* entry = entryFor(name, recordSize);
    if (!entry)
        return false;

    static thread_local ThreadBuffer kept;
    CodecJson::WriteBuffer own;
    CodecJson::WriteBuffer& buffer = kept.inUse ? own : kept.buffer;
    const bool owner = !kept.inUse;
    kept.inUse = true;
    buffer.clear();
    bool ok;
    {
        CodecJson::Writer out(buffer);
        ok = entry->pack(out, record) && out.ok();
        out.finish();
    }
    const std::string& bytes = buffer.text;
    ok = ok && bytes.size() < static_cast<std::size_t>(bufferSize);   // the terminator needs a byte too
    if (ok) {
        std::memcpy(text, bytes.data(), bytes.size());
        text[bytes.size()] = '\0';
    }
    if (owner) {
        if (buffer.text.capacity() > kKeptBytes || buffer.scratch.capacity() > kKeptBytes)
            buffer = CodecJson::WriteBuffer();
        kept.inUse = false;
    }
    return ok;
}
