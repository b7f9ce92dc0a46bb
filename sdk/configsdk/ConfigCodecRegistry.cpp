/*
 * Keeps one process-wide map from name to codec entry, guarded by a mutex. add() fills it, while
 * find() and entries() hand out pointers into it that outlive the lock, because nothing here
 * erases or replaces an entry. Creating and destroying records needs only the entry, not the map
 * or its lock.
 */
#include "ConfigCodecRegistry.h"

#include <QtGlobal>

#include <map>
#include <mutex>
#include <string_view>

namespace {

struct Registry {
    std::mutex mutex;
    // Nodes stay put: find() hands out pointers. Looked up by string_view,
    // so a lookup allocates nothing.
    std::map<std::string, ConfigCodecEntry, std::less<>> entries;
    std::vector<std::string> refused;
};

// Built on first use, so registrations from any source file find it ready.
Registry& registry()
{
    static Registry r;
    return r;
}

}  // namespace

bool ConfigCodecRegistry::add(const ConfigCodecEntry& entry)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // A null name becomes an empty one, so it is refused and recorded like the others.
    const std::string name = entry.name ? entry.name : "";
    // !create != !destroy holds when just one of the two is set, so an entry needs both or
    // neither. emplace stands last: it runs only for a complete entry, and on a duplicate name it
    // fails and keeps the first registration.
    if (name.empty() || entry.recordSize == 0 || !entry.parse || !entry.pack
        || !entry.create != !entry.destroy || !r.entries.emplace(name, entry).second) {
        r.refused.push_back(name);
        qWarning("zqconfigsdk: record kind \"%s\" refused (incomplete or registered twice)",
                 name.c_str());
        return false;
    }
    return true;
}

const ConfigCodecEntry* ConfigCodecRegistry::find(const char* name)
{
    if (!name)
        return nullptr;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto it = r.entries.find(std::string_view(name));
    return it == r.entries.end() ? nullptr : &it->second;
}

std::vector<const ConfigCodecEntry*> ConfigCodecRegistry::entries()
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<const ConfigCodecEntry*> out;
    out.reserve(r.entries.size());
    for (const auto& e : r.entries)
        out.push_back(&e.second);
    return out;
}

std::vector<std::string> ConfigCodecRegistry::refused()
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.refused;
}

void* ConfigCodecRegistry::createRecord(const ConfigCodecEntry& entry)
{
    if (entry.create)
        return entry.create();
    // The trailing () zeroes the bytes.
    return new unsigned char[entry.recordSize]();
}

void ConfigCodecRegistry::destroyRecord(const ConfigCodecEntry& entry, void* record)
{
    if (!record)
        return;
    // Has to mirror the choice in createRecord, as memory from new[] must go back through
    // delete[].
    if (entry.destroy)
        entry.destroy(record);
    else
        delete[] static_cast<unsigned char*>(record);
}
