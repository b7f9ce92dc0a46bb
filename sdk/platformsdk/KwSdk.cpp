// Emulated video platform behind the platform SDK interface: groups, devices
// and channels from a profile, a login check and a PTZ log.
#include "kwsdk.h"
#include "kwsdk_testcontrol.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

namespace {

// Answers the platform calls from memory: a login parses a JSON profile into a Platform, and later
// calls look things up in that copy. A caller creates a handle, logs in, loads groups and then
// reads group counts and entries; channel queries and PTZ calls need just the login. The
// instances, the PTZ log and the test settings are globals guarded by one mutex, which each public
// function takes before touching them. Helpers that use those globals expect the lock to be held
// already, except ptzCall, which takes it itself. Calls report failure by return code, and the
// test controls can plan such failures by function name.
struct PlatformChannel {
    std::string code, name;
};
struct PlatformDevice {
    std::string code, name, user, password, ip;
    int port = 0, vendor = 0;
    std::vector<PlatformChannel> channels;
};
// Subgroups are kept as codes and looked up in Platform::groups, so the tree is stored flat and
// any group can be found directly by its code.
struct PlatformGroup {
    std::string code, name;
    std::vector<std::string> subGroups;     // codes
    std::vector<PlatformDevice> devices;
};
// cameras gathers the channel codes of all devices, so a PTZ call can check its camera without
// walking the groups.
struct Platform {
    std::string user, password;
    std::map<std::string, PlatformGroup> groups;
    std::set<std::string> cameras;
};
// State behind one handle. platform and loadedGroups have meaning while loggedIn is true; logout
// empties both but keeps the instance, so the same handle can log in again.
struct Instance {
    int type = 0;
    bool loggedIn = false;
    Platform platform;
    std::set<std::string> loadedGroups;
};

// Guards all the globals below. It is not recursive, so code that holds it must not call a public
// function or ptzCall.
std::mutex g_mutex;
std::map<KWHandle, Instance> g_instances;
KWHandle g_nextHandle = 1;
std::vector<KWPtzLogEntry> g_ptzLog;
// Planned error codes keyed by function name without the KWSDK_ prefix, for example "Login". An
// entry stays in force until it is removed, so it fails repeated calls, not just the next one.
std::map<std::string, int> g_failures;
bool g_forceCounts = false;          // KWSDK_Test_ForceGroupCounts
uint32_t g_forcedGroups = 0;
uint32_t g_forcedDevices = 0;

// Returns 0 when nothing is planned. Zero is never stored as a planned error, so callers can treat
// any nonzero result as a failure to return at once. The caller holds g_mutex.
int plannedFailure(const char* function)
{
    auto it = g_failures.find(function);
    return it == g_failures.end() ? 0 : it->second;
}

// Cuts text that does not fit and always terminates the field: with a capacity of 64, a 70-byte
// text is stored as 63 bytes plus the zero. The capacity must be at least 1, or the subtraction
// wraps around.
void copyText(char* field, size_t capacity, const std::string& text)
{
    const size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

// Reads a fixed-size field that may be filled to its last byte with no terminator; strnlen stops
// at the capacity, so nothing behind the field is read.
std::string fieldText(const char* field, size_t capacity)
{
    return std::string(field, strnlen(field, capacity));
}

// A server text with a slash or a .json ending is used as a path unchanged. Any other text is a
// profile name: "general" becomes general.json in the devices directory.
QString profilePath(const std::string& server)
{
    const QString name = QString::fromUtf8(server.c_str());
    if (name.contains(QLatin1Char('/')) || name.endsWith(QLatin1String(".json")))
        return name;
    QString dir = qEnvironmentVariable("KAP_DEVICES_DIR");
#ifdef KWSDK_DEFAULT_DEVICES_DIR
    // The built-in directory is a fallback, used when the environment variable is unset or empty.
    if (dir.isEmpty())
        dir = QStringLiteral(KWSDK_DEFAULT_DEVICES_DIR);
#endif
    return dir + QLatin1Char('/') + name + QLatin1String(".json");
}

// Adds a group and, by recursion, everything below it to the flat map. Keys absent from the
// profile become empty texts or 0.
void readGroup(const QJsonObject& object, Platform& platform)
{
    PlatformGroup group;
    group.code = object.value("code").toString().toStdString();
    group.name = object.value("name").toString().toStdString();
    for (const QJsonValue& sub : object.value("groups").toArray()) {
        // The subgroup is stored before its code is recorded in the parent, so each code in
        // subGroups has an entry in platform.groups. The later lookups by subgroup code rely on
        // this.
        readGroup(sub.toObject(), platform);
        group.subGroups.push_back(sub.toObject().value("code").toString().toStdString());
    }
    for (const QJsonValue& value : object.value("devices").toArray()) {
        const QJsonObject o = value.toObject();
        PlatformDevice device;
        device.code = o.value("code").toString().toStdString();
        device.name = o.value("name").toString().toStdString();
        device.user = o.value("user").toString().toStdString();
        device.password = o.value("password").toString().toStdString();
        device.ip = o.value("ip").toString().toStdString();
        device.port = o.value("port").toInt();
        device.vendor = o.value("vendor").toInt();
        for (const QJsonValue& c : o.value("channels").toArray()) {
            PlatformChannel channel{c.toObject().value("code").toString().toStdString(),
                                    c.toObject().value("name").toString().toStdString()};
            platform.cameras.insert(channel.code);
            device.channels.push_back(channel);
        }
        group.devices.push_back(device);
    }
    platform.groups[group.code] = group;
}

// Returns false if the profile cannot be opened or its top level is not a JSON object. It uses no
// shared state, so it can run without the lock.
bool loadPlatform(const std::string& server, Platform& platform)
{
    QFile file(profilePath(server));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return false;
    const QJsonObject root = document.object();
    platform.user = root.value("user").toString().toStdString();
    platform.password = root.value("password").toString().toStdString();
    for (const QJsonValue& group : root.value("groups").toArray())
        readGroup(group.toObject(), platform);
    return true;
}

// Instance of a handle that is logged in, or an error code.
int loggedInInstance(KWHandle handle, Instance*& instance)
{
    auto it = g_instances.find(handle);
    if (it == g_instances.end())
        return KWSDK_ERROR_INVALID_HANDLE;
    if (!it->second.loggedIn)
        return KWSDK_ERROR_NOT_LOGGED_IN;
    instance = &it->second;
    return KWSDK_OK;
}

// Common path of the four PTZ calls. The checks run in a fixed order, with the first error kept:
// planned failure, null camera field, handle and login, then camera code. The camera field is read
// up to 64 bytes.
int ptzCall(const char* function, KWHandle handle, const char* cameraField, KWPtzLogEntry entry)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    entry.function = function;
    entry.handle = handle;
    entry.cameraCode = cameraField ? fieldText(cameraField, 64) : std::string();
    int result = plannedFailure(function);
    Instance* instance = nullptr;
    if (result == 0 && !cameraField)
        result = KWSDK_ERROR_BAD_ARGUMENT;
    if (result == 0)
        result = loggedInInstance(handle, instance);
    if (result == 0 && !instance->platform.cameras.count(entry.cameraCode))
        result = KWSDK_ERROR_NOT_FOUND;
    // Failed calls are logged too, with their error code, so a test can see attempts that were
    // turned down. The log grows until it is cleared.
    entry.result = result;
    g_ptzLog.push_back(entry);
    return result;
}

}  // namespace

int KWSDK_Create(int type, KWHandle* handle)
{
    if (!handle)
        return KWSDK_ERROR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (int failure = plannedFailure("Create"))
        return failure;
    // The handle is taken after the planned-failure check, so a call that fails uses up no number.
    const KWHandle h = g_nextHandle++;
    g_instances[h].type = type;
    *handle = h;
    return KWSDK_OK;
}

int KWSDK_Destroy(KWHandle handle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_instances.erase(handle) ? KWSDK_OK : KWSDK_ERROR_INVALID_HANDLE;
}

// A failed login leaves an earlier session on the handle untouched, since the instance is changed
// only after the last check.
int KWSDK_Login(KWHandle handle, const tagLoginInfo* info, int)
{
    if (!info)
        return KWSDK_ERROR_BAD_ARGUMENT;
    const std::string server = fieldText(info->szServer, sizeof info->szServer);
    Platform platform;
    // The profile is read before locking, so slow file access does not hold up other threads. The
    // outcome is kept and reported later, which lets an unknown handle or a planned failure take
    // precedence over a missing profile.
    const bool loaded = loadPlatform(server, platform);
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_instances.find(handle);
    if (it == g_instances.end())
        return KWSDK_ERROR_INVALID_HANDLE;
    if (int failure = plannedFailure("Login"))
        return failure;
    if (!loaded)
        return KWSDK_ERROR_NO_PLATFORM;
    if (fieldText(info->szUser, sizeof info->szUser) != platform.user
        || fieldText(info->szPassword, sizeof info->szPassword) != platform.password)
        return KWSDK_ERROR_PASSWORD;
    it->second.platform = platform;
    // Groups loaded in an earlier session do not carry over; after each login they must be loaded
    // again before they can be read.
    it->second.loadedGroups.clear();
    it->second.loggedIn = true;
    return KWSDK_OK;
}

int KWSDK_Logout(KWHandle handle, int)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Instance* instance = nullptr;
    if (int error = loggedInInstance(handle, instance))
        return error;
    instance->loggedIn = false;
    instance->platform = Platform();
    instance->loadedGroups.clear();
    return KWSDK_OK;
}

// Marks all groups as loaded in one step. The data is already in memory, so loading just unlocks
// the group queries.
int KWSDK_LoadDGroupInfo(KWHandle handle, int)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Instance* instance = nullptr;
    if (int error = loggedInInstance(handle, instance))
        return error;
    for (const auto& group : instance->platform.groups)
        instance->loadedGroups.insert(group.first);
    return KWSDK_OK;
}

// Marks groups as loaded by walking down from the requested code, adding to what earlier calls
// loaded.
int KWSDK_LoadDGroupInfoLayered(KWHandle handle, const KWLoadGroupRequest* request, int*, int)
{
    if (!request)
        return KWSDK_ERROR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(g_mutex);
    Instance* instance = nullptr;
    if (int error = loggedInInstance(handle, instance))
        return error;
    if (int failure = plannedFailure("LoadDGroupInfoLayered"))
        return failure;
    const std::string code = fieldText(request->szGroupCode, sizeof request->szGroupCode);
    if (!instance->platform.groups.count(code))
        return KWSDK_ERROR_NOT_FOUND;
    // Level -1 loads the whole subtree, any other level only the group itself.
    std::vector<std::string> pending{code};
    // Walks the tree with an explicit stack instead of recursion. For a group A with subgroups B
    // and C, level -1 marks A, then C, then B; level 0 marks A and stops.
    while (!pending.empty()) {
        const std::string next = pending.back();
        pending.pop_back();
        instance->loadedGroups.insert(next);
        if (request->nLevel == -1) {
            for (const std::string& sub : instance->platform.groups[next].subGroups)
                pending.push_back(sub);
        }
    }
    return KWSDK_OK;
}

namespace {
// Finds a group that exists and has been loaded, with separate errors for the two cases. The
// caller holds g_mutex, and the group pointer is good only while it does.
int loadedGroup(KWHandle handle, const char* codeField, const PlatformGroup*& group)
{
    Instance* instance = nullptr;
    if (int error = loggedInInstance(handle, instance))
        return error;
    const std::string code = fieldText(codeField, 128);
    auto it = instance->platform.groups.find(code);
    if (it == instance->platform.groups.end())
        return KWSDK_ERROR_NOT_FOUND;
    if (!instance->loadedGroups.count(code))
        return KWSDK_ERROR_NOT_LOADED;
    group = &it->second;
    return KWSDK_OK;
}
}  // namespace

// Tells the caller how large the arrays for KWSDK_GetDGroupInfo need to be.
int KWSDK_GetDGroupCount(KWHandle handle, KWGroupCountRequest* request)
{
    if (!request)
        return KWSDK_ERROR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(g_mutex);
    const PlatformGroup* group = nullptr;
    if (int error = loadedGroup(handle, request->szGroupCode, group))
        return error;
    // Forced counts replace the real ones only after the lookup has succeeded, so a bad handle or
    // an unloaded group still gives its error.
    request->nGroupCount = g_forceCounts ? g_forcedGroups : uint32_t(group->subGroups.size());
    request->nDeviceCount = g_forceCounts ? g_forcedDevices : uint32_t(group->devices.size());
    return KWSDK_OK;
}

// The two counts work both ways: on entry the capacity of each array, on return the entries
// filled. If counts are forced to 5 devices for a group that has 2, a caller passing 5 gets 2
// entries and nDeviceCount set to 2.
int KWSDK_GetDGroupInfo(KWHandle handle, GroupInfo* info)
{
    if (!info)
        return KWSDK_ERROR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (int failure = plannedFailure("GetDGroupInfo"))
        return failure;
    const PlatformGroup* group = nullptr;
    if (int error = loadedGroup(handle, info->szGroupCode, group))
        return error;
    // A null array is accepted when its count is 0, so a caller can ask for groups alone or
    // devices alone.
    if ((info->nGroupCount && !info->pGroups) || (info->nDeviceCount && !info->pDevices))
        return KWSDK_ERROR_BAD_ARGUMENT;
    // The lookup cannot create a new instance here, because loadedGroup has just found this handle
    // under the same lock.
    const Platform& platform = g_instances[handle].platform;
    const size_t groups = std::min<size_t>(info->nGroupCount, group->subGroups.size());
    for (size_t i = 0; i < groups; ++i) {
        KWGroupEntry& entry = info->pGroups[i];
        std::memset(&entry, 0, sizeof entry);
        const PlatformGroup& sub = platform.groups.at(group->subGroups[i]);
        copyText(entry.szGroupCode, sizeof entry.szGroupCode, sub.code);
        copyText(entry.szGroupName, sizeof entry.szGroupName, sub.name);
    }
    const size_t devices = std::min<size_t>(info->nDeviceCount, group->devices.size());
    for (size_t i = 0; i < devices; ++i) {
        KWDeviceEntry& entry = info->pDevices[i];
        const PlatformDevice& device = group->devices[i];
        std::memset(&entry, 0, sizeof entry);
        copyText(entry.szDeviceCode, sizeof entry.szDeviceCode, device.code);
        copyText(entry.szDeviceName, sizeof entry.szDeviceName, device.name);
        copyText(entry.szUser, sizeof entry.szUser, device.user);
        copyText(entry.szPassword, sizeof entry.szPassword, device.password);
        copyText(entry.szIp, sizeof entry.szIp, device.ip);
        entry.nPort = device.port;
        entry.nVendor = device.vendor;
        entry.nChannelCount = int32_t(device.channels.size());
    }
    info->nGroupCount = uint32_t(groups);
    info->nDeviceCount = uint32_t(devices);
    return KWSDK_OK;
}

// Needs a login but no loaded group. Groups are searched in order of their codes and the first
// device with the code answers. nChannelCount is capacity on entry and filled entries on return:
// room for 4 and a device with 6 channels gives the first 4.
int KWSDK_GetChannelInfo(KWHandle handle, ChannelInfoRequest* request)
{
    if (!request)
        return KWSDK_ERROR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (int failure = plannedFailure("GetChannelInfo"))
        return failure;
    Instance* instance = nullptr;
    if (int error = loggedInInstance(handle, instance))
        return error;
    if (request->nChannelCount && !request->pChannels)
        return KWSDK_ERROR_BAD_ARGUMENT;
    const std::string code = fieldText(request->szDeviceCode, sizeof request->szDeviceCode);
    for (const auto& group : instance->platform.groups) {
        for (const PlatformDevice& device : group.second.devices) {
            if (device.code != code)
                continue;
            const size_t count = std::min<size_t>(request->nChannelCount, device.channels.size());
            for (size_t i = 0; i < count; ++i) {
                KWChannelEntry& entry = request->pChannels[i];
                std::memset(&entry, 0, sizeof entry);
                copyText(entry.szCameraCode, sizeof entry.szCameraCode, device.channels[i].code);
                copyText(entry.szChannelName, sizeof entry.szChannelName, device.channels[i].name);
            }
            request->nChannelCount = uint32_t(count);
            return KWSDK_OK;
        }
    }
    return KWSDK_ERROR_NOT_FOUND;
}

// A null info still reaches ptzCall, as a null camera field, so the attempt is logged with default
// values.
int KWSDK_PtzDirection(KWHandle handle, const KWPtzDirectionInfo* info, int waitTime)
{
    KWPtzLogEntry entry;
    if (info) {
        entry.code = info->nDirection;
        entry.speed = info->nSpeed;
        entry.stop = info->bStop != 0;
    }
    entry.waitTime = waitTime;
    int result = ptzCall("PtzDirection", handle, info ? info->szCameraCode : nullptr, entry);
    // A result of 0 proves that info is not null, since ptzCall turns a null camera field into an
    // error; testing the result first is what makes the dereference valid. Directions run from 1
    // to 8.
    if (result == 0 && (info->nDirection < 1 || info->nDirection > 8))
        result = KWSDK_ERROR_BAD_ARGUMENT;
    return result;
}

// The operation code is passed to the log without a range check.
int KWSDK_PtzCameraOperation(KWHandle handle, const KWPtzCameraOperationInfo* info, int waitTime)
{
    KWPtzLogEntry entry;
    if (info) {
        entry.code = info->nOperation;
        entry.speed = info->nSpeed;
        entry.stop = info->bStop != 0;
    }
    entry.waitTime = waitTime;
    return ptzCall("PtzCameraOperation", handle, info ? info->szCameraCode : nullptr, entry);
}

int KWSDK_PtzPrePointOperation(KWHandle handle, const KWPtzPrePointInfo* info, int waitTime)
{
    KWPtzLogEntry entry;
    if (info) {
        entry.code = info->nOperation;
        entry.preset = info->nPresetNumber;
        entry.presetName = fieldText(info->szPresetName, sizeof info->szPresetName);
    }
    entry.waitTime = waitTime;
    return ptzCall("PtzPrePointOperation", handle, info ? info->szCameraCode : nullptr, entry);
}

int KWSDK_PtzSit(KWHandle handle, const KWPtzSitInfo* info, int waitTime)
{
    KWPtzLogEntry entry;
    if (info) {
        entry.x = info->nX;
        entry.y = info->nY;
        entry.zoom = info->nZoom;
    }
    entry.waitTime = waitTime;
    return ptzCall("PtzSit", handle, info ? info->szCameraCode : nullptr, entry);
}

// --- test controls -------------------------------------------------------------

std::vector<KWPtzLogEntry> KWSDK_Test_PtzLog()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_ptzLog;
}

void KWSDK_Test_ClearPtzLog()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_ptzLog.clear();
}

// Sets the number the next created handle gets, after which counting goes on from there. Zero or a
// negative base becomes 1, which keeps the next handle positive.
void KWSDK_Test_SetHandleBase(KWHandle base)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_nextHandle = base > 0 ? base : 1;
}

void KWSDK_Test_FailFunction(const std::string& function, int error)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // An empty name drops all planned failures and an error of 0 drops the one named; anything
    // else sets or replaces the plan for that function.
    if (function.empty())
        g_failures.clear();
    else if (error == 0)
        g_failures.erase(function);
    else
        g_failures[function] = error;
}

// The numbers are stored even when force is false, but have no effect until it is true.
void KWSDK_Test_ForceGroupCounts(bool force, uint32_t groups, uint32_t devices)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_forceCounts = force;
    g_forcedGroups = groups;
    g_forcedDevices = devices;
}

// Counts handles created and not yet destroyed, logged in or not, so a test can spot handles left
// open.
int KWSDK_Test_InstanceCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return int(g_instances.size());
}
