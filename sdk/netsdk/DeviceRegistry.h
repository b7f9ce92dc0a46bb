// Process-wide registry of the emulated SDK: profile and state directories,
// login sessions, file finds and real plays. Handles come from one monotonic
// counter, so a handle is never reused.
#pragma once

#include "EmulatedDevice.h"
#include "zqnetsdk.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class StreamThread;

class DeviceRegistry
{
public:
    static DeviceRegistry& Instance();

    void SetDevicesDir(const std::string& path);
    std::string DevicesDir() const;
    void SetStateDir(const std::string& path);
    std::string StateDir() const;

    // A positive login handle, or 0 with the reason in *error.
    ZQHandle Login(const char* address, const char* user, const char* password, int* error);
    // Closes the session's finds and stops its plays.
    bool Logout(ZQHandle login);
    std::shared_ptr<EmulatedDevice> Device(ZQHandle login) const;
    int OpenLogins() const;

    ZQHandle StartFind(ZQHandle login, std::vector<DeviceProfile::MediaFile> files);
    int FindCount(ZQHandle find, int* count) const;
    // Copies up to wanted records; *fetched receives their number.
    int FindFetch(ZQHandle find, int wanted, void* records, int arraySize, int* fetched);
    bool CloseFind(ZQHandle find);

    ZQHandle StartPlay(ZQHandle login, int channel, int* error);
    std::shared_ptr<StreamThread> Play(ZQHandle play) const;
    bool StopPlay(ZQHandle play);
    int RunningStreams() const;

private:
    DeviceRegistry() = default;
    std::string ProfilePath(const std::string& address) const;

    struct Find {
        ZQHandle login = 0;
        std::vector<DeviceProfile::MediaFile> files;
        size_t cursor = 0;
    };
    struct PlaySession {
        ZQHandle login = 0;
        std::shared_ptr<StreamThread> stream;
    };

    mutable std::mutex m_mutex;
    long long m_lastHandle = 0;
    std::string m_devicesDir;
    std::string m_stateDir;
    std::map<ZQHandle, std::shared_ptr<EmulatedDevice>> m_logins;
    std::map<std::string, std::weak_ptr<EmulatedDevice>> m_devices;   // by profile file
    std::map<ZQHandle, Find> m_finds;
    std::map<ZQHandle, PlaySession> m_plays;
};
