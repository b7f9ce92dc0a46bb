// Durable storage of a device's accepted configuration writes: one file per
// (name, channel) in the device's folder of the state directory, each written
// atomically (temporary file, flush to disk, rename) so a crash never leaves
// a half-written configuration. The folder and its files are the owner's
// only (0700, 0600): remote device records hold passwords.
#pragma once

#include <string>
#include <vector>

class StateStore
{
public:
    struct Entry {
        std::string name;
        int channel = 0;
        std::string text;
    };

    // stateDir empty: no storage (every write succeeds without touching a disk).
    // An existing folder is tidied: temporary files left by a write that was
    // killed are removed and modes are narrowed to the owner.
    StateStore(const std::string& stateDir, const std::string& deviceName);

    bool Enabled() const { return !m_folder.empty(); }
    // Stores the text; false leaves the previous file as it was. failMidway
    // simulates a storage failure after half of the text reached the disk.
    bool Write(const std::string& name, int channel, const std::string& text, bool failMidway);
    // Removes every stored configuration (restore of the factory defaults).
    bool RemoveAll();
    // All stored configurations (files that cannot be read are skipped).
    std::vector<Entry> ReadAll() const;

private:
    std::string FilePath(const std::string& name, int channel) const;
    bool MakeFolder() const;
    void Tidy() const;

    std::string m_folder;
};
