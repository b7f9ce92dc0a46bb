#include "DeviceRegistry.h"

#include "StreamThread.h"

#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#ifndef KAP_SOURCE_DEVICES_DIR
#define KAP_SOURCE_DEVICES_DIR "devices"
#endif

DeviceRegistry& DeviceRegistry::Instance()
{
    static DeviceRegistry registry;
    return registry;
}

void DeviceRegistry::SetDevicesDir(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_devicesDir = path;
}

std::string DeviceRegistry::DevicesDir() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_devicesDir.empty())
        return m_devicesDir;
    const char* env = std::getenv("KAP_DEVICES_DIR");
    if (env && *env)
        return env;
    return KAP_SOURCE_DEVICES_DIR;
}

void DeviceRegistry::SetStateDir(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stateDir = path;
}

std::string DeviceRegistry::StateDir() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stateDir;
}

std::string DeviceRegistry::ProfilePath(const std::string& address) const
{
    // A path names a profile file; anything else is a profile name.
    const bool isPath = address.find('/') != std::string::npos
                        || (address.size() > 5 && address.compare(address.size() - 5, 5, ".json") == 0);
    if (isPath)
        return address;
    for (char c : address) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return std::string();
    }
    if (address.empty() || address[0] == '.')
        return std::string();
    return DevicesDir() + "/" + address + ".json";
}

ZQHandle DeviceRegistry::Login(const char* address, const char* user, const char* password,
                               int* error)
{
    *error = ZQNET_NOERROR;
    if (!address || !*address) {
        *error = ZQNET_ERROR_NO_DEVICE;
        return 0;
    }
    const std::string path = ProfilePath(address);
    const QFileInfo info(QString::fromStdString(path));
    if (path.empty() || !info.isFile()) {
        *error = ZQNET_ERROR_NO_DEVICE;
        return 0;
    }
    const std::string key = info.canonicalFilePath().toStdString();

    std::lock_guard<std::mutex> lock(m_mutex);
    std::shared_ptr<EmulatedDevice> device = m_devices[key].lock();
    if (!device) {
        DeviceProfile profile;
        if (!profile.Load(key, nullptr)) {
            *error = ZQNET_ERROR_NO_DEVICE;
            return 0;
        }
        device = std::make_shared<EmulatedDevice>(profile, m_stateDir);
    }
    const DeviceProfile& profile = device->Profile();
    if (!user || !password || profile.user != user || profile.password != password) {
        *error = ZQNET_ERROR_PASSWORD;
        return 0;
    }
    m_devices[key] = device;
    const ZQHandle handle = ++m_lastHandle;
    m_logins[handle] = device;
    return handle;
}

bool DeviceRegistry::Logout(ZQHandle login)
{
    std::vector<std::shared_ptr<StreamThread>> streams;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_logins.erase(login) == 0)
            return false;
        for (auto it = m_finds.begin(); it != m_finds.end();)
            it = it->second.login == login ? m_finds.erase(it) : std::next(it);
        for (auto it = m_plays.begin(); it != m_plays.end();) {
            if (it->second.login == login) {
                streams.push_back(it->second.stream);
                it = m_plays.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined outside the lock: a stream's callback may call into the SDK.
    for (auto& s : streams)
        s->Stop();
    return true;
}

std::shared_ptr<EmulatedDevice> DeviceRegistry::Device(ZQHandle login) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_logins.find(login);
    return it == m_logins.end() ? nullptr : it->second;
}

int DeviceRegistry::OpenLogins() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_logins.size());
}

ZQHandle DeviceRegistry::StartFind(ZQHandle login, std::vector<DeviceProfile::MediaFile> files)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_logins.count(login))
        return 0;
    const ZQHandle handle = ++m_lastHandle;
    Find& f = m_finds[handle];
    f.login = login;
    f.files = std::move(files);
    return handle;
}

int DeviceRegistry::FindCount(ZQHandle find, int* count) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_finds.find(find);
    if (it == m_finds.end())
        return ZQNET_ERROR_INVALID_HANDLE;
    *count = int(it->second.files.size());
    return ZQNET_NOERROR;
}

int DeviceRegistry::FindFetch(ZQHandle find, int wanted, void* records, int arraySize, int* fetched)
{
    *fetched = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_finds.find(find);
    if (it == m_finds.end())
        return ZQNET_ERROR_INVALID_HANDLE;
    if (wanted < 0 || arraySize < 0 || (wanted > 0 && !records))
        return ZQNET_ERROR_BAD_ARGUMENT;
    const int room = arraySize / int(sizeof(ZQNetMediaFile));
    Find& f = it->second;
    const int left = int(f.files.size() - f.cursor);
    const int n = std::min({wanted, room, left});
    auto* out = static_cast<ZQNetMediaFile*>(records);
    for (int i = 0; i < n; ++i) {
        if (out[i].size != sizeof(ZQNetMediaFile))
            return ZQNET_ERROR_BAD_ARGUMENT;
    }
    for (int i = 0; i < n; ++i) {
        const DeviceProfile::MediaFile& file = f.files[f.cursor + size_t(i)];
        ZQNetMediaFile& r = out[i];
        std::memset(reinterpret_cast<char*>(&r) + sizeof(r.size), 0, sizeof(r) - sizeof(r.size));
        r.channel = file.channel;
        r.fileKind = file.kind;
        r.fileSizeKB = file.sizeKB;
        std::memcpy(&r.start, file.start, sizeof(r.start));
        std::memcpy(&r.end, file.end, sizeof(r.end));
        const size_t len = std::min(file.path.size(), sizeof(r.path) - 1);
        std::memcpy(r.path, file.path.data(), len);
    }
    f.cursor += size_t(n);
    *fetched = n;
    return ZQNET_NOERROR;
}

bool DeviceRegistry::CloseFind(ZQHandle find)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finds.erase(find) > 0;
}

ZQHandle DeviceRegistry::StartPlay(ZQHandle login, int channel, int* error)
{
    std::shared_ptr<StreamThread> stream;
    ZQHandle handle = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_logins.find(login);
        if (it == m_logins.end()) {
            *error = ZQNET_ERROR_INVALID_HANDLE;
            return 0;
        }
        if (!it->second->ValidVideoChannel(channel)) {
            *error = ZQNET_ERROR_BAD_CHANNEL;
            return 0;
        }
        handle = ++m_lastHandle;
        stream = std::make_shared<StreamThread>(it->second, channel, handle);
        m_plays[handle] = PlaySession{login, stream};
    }
    stream->Start();
    *error = ZQNET_NOERROR;
    return handle;
}

std::shared_ptr<StreamThread> DeviceRegistry::Play(ZQHandle play) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(play);
    return it == m_plays.end() ? nullptr : it->second.stream;
}

bool DeviceRegistry::StopPlay(ZQHandle play)
{
    std::shared_ptr<StreamThread> stream;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_plays.find(play);
        if (it == m_plays.end())
            return false;
        stream = it->second.stream;
        m_plays.erase(it);
    }
    return stream->Stop();
}

int DeviceRegistry::RunningStreams() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_plays.size());
}
