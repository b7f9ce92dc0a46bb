/*
 * Forwards the test controls to process-wide singletons, so a test and the SDK calls it provokes
 * work on the same registry, fault plan, call log and time scale. The controls that take a login
 * handle first ask the registry for the device behind it and then call that device, whose own
 * mutex guards the change. They report an unknown handle by returning false. They bypass the SDK
 * call path, so they neither use up a planned fault, nor add a log entry, nor change the calling
 * thread's last error.
 */
#include "EmulatedDeviceControl.h"

#include "CallLog.h"
#include "DeviceRegistry.h"
#include "EmulatedTime.h"
#include "FaultPlan.h"

const char* ZQEmu_FunctionName(ZQEmuFunction function)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a role is added. A number outside the enumeration falls through to "?". The results are
    // string literals, so the caller must not free them.
    switch (function) {
    case ZQEmuFunction::Any: return "Any";
    case ZQEmuFunction::Login: return "Login";
    case ZQEmuFunction::Logout: return "Logout";
    case ZQEmuFunction::QueryCaps: return "QueryCaps";
    case ZQEmuFunction::GetConfig: return "GetConfig";
    case ZQEmuFunction::SetConfig: return "SetConfig";
    case ZQEmuFunction::QueryIntelliCaps: return "QueryIntelliCaps";
    case ZQEmuFunction::AnalyseMethod: return "AnalyseMethod";
    case ZQEmuFunction::TrackerMethod: return "TrackerMethod";
    case ZQEmuFunction::ControlDevice: return "ControlDevice";
    case ZQEmuFunction::QueryDevState: return "QueryDevState";
    case ZQEmuFunction::FindFileStart: return "FindFileStart";
    case ZQEmuFunction::FindFileCount: return "FindFileCount";
    case ZQEmuFunction::FindFileFetch: return "FindFileFetch";
    case ZQEmuFunction::FindFileClose: return "FindFileClose";
    case ZQEmuFunction::QueryFileList: return "QueryFileList";
    case ZQEmuFunction::PtzControl: return "PtzControl";
    case ZQEmuFunction::PtzControlEx: return "PtzControlEx";
    case ZQEmuFunction::PresetRequest: return "PresetRequest";
    case ZQEmuFunction::RealPlayStart: return "RealPlayStart";
    case ZQEmuFunction::SetRealDataCallback: return "SetRealDataCallback";
    case ZQEmuFunction::RealPlayStop: return "RealPlayStop";
    }
    return "?";
}

void ZQEmu_SetDevicesDir(const std::string& path) { DeviceRegistry::Instance().SetDevicesDir(path); }
std::string ZQEmu_DevicesDir() { return DeviceRegistry::Instance().DevicesDir(); }
void ZQEmu_SetStateDir(const std::string& path) { DeviceRegistry::Instance().SetStateDir(path); }
std::string ZQEmu_StateDir() { return DeviceRegistry::Instance().StateDir(); }

void ZQEmu_AddFault(const ZQEmuFault& fault) { FaultPlan::Instance().Add(fault); }
void ZQEmu_ClearFaults() { FaultPlan::Instance().Clear(); }
int ZQEmu_PendingFaults() { return FaultPlan::Instance().Pending(); }

std::vector<ZQEmuCall> ZQEmu_CallLog() { return CallLog::Instance().Entries(); }
void ZQEmu_ClearCallLog() { CallLog::Instance().Clear(); }

void ZQEmu_SetTimeScale(double scale) { EmulatedTime::SetScale(scale); }
double ZQEmu_TimeScale() { return EmulatedTime::Scale(); }

bool ZQEmu_GetText(long long login, ZQEmuText kind, const std::string& name, int channel,
                   std::string* text)
{
    auto device = DeviceRegistry::Instance().Device(login);
    // The order of the && operands matters: the device and the target pointer are tested before
    // the call that uses both. The device's error codes collapse into false, so a caller cannot
    // tell an unknown name from an unknown handle.
    return device && text && device->Text(kind, name, channel, text) == ZQNET_NOERROR;
}

bool ZQEmu_SetText(long long login, ZQEmuText kind, const std::string& name, int channel,
                   const std::string& text)
{
    auto device = DeviceRegistry::Instance().Device(login);
    return device && device->SetTextDirect(kind, name, channel, text);
}

bool ZQEmu_GetPtzPosition(long long login, int channel, ZQEmuPtzPosition* position)
{
    auto device = DeviceRegistry::Instance().Device(login);
    return device && device->PtzPosition(channel, position);
}

bool ZQEmu_SetPtzPosition(long long login, int channel, const ZQEmuPtzPosition& position)
{
    auto device = DeviceRegistry::Instance().Device(login);
    return device && device->SetPtzPosition(channel, position);
}

bool ZQEmu_GetPreset(long long login, int channel, int preset, ZQEmuPtzPosition* position)
{
    auto device = DeviceRegistry::Instance().Device(login);
    return device && device->Preset(channel, preset, position);
}

bool ZQEmu_AddMediaFile(long long login, const ZQEmuMediaFile& file)
{
    auto device = DeviceRegistry::Instance().Device(login);
    // An entry without a path is refused before the device is touched. Channel, kind and size are
    // passed on unchecked.
    if (!device || file.path.empty())
        return false;
    // The public record and the profile's record are separate types, so the fields are copied one
    // by one; a field added to both has to be copied here too.
    DeviceProfile::MediaFile f;
    f.path = file.path;
    f.channel = file.channel;
    f.kind = file.kind;
    f.sizeKB = file.sizeKB;
    device->AddMediaFile(f);
    return true;
}

bool ZQEmu_AddAudioFile(long long login, const std::string& path)
{
    auto device = DeviceRegistry::Instance().Device(login);
    if (!device || path.empty())
        return false;
    device->AddAudioFile(path);
    return true;
}

bool ZQEmu_ClearFiles(long long login)
{
    auto device = DeviceRegistry::Instance().Device(login);
    if (!device)
        return false;
    device->ClearFiles();
    return true;
}

bool ZQEmu_StallStream(long long login, int channel, bool stalled)
{
    auto device = DeviceRegistry::Instance().Device(login);
    // The device is tested first because the channel check runs on it. Stalling needs a real video
    // channel: with 4 channels, 0 to 3 pass, while 4 and the whole-device value -1 return false.
    if (!device || !device->ValidVideoChannel(channel))
        return false;
    device->SetStalled(channel, stalled);
    return true;
}

int ZQEmu_OpenLogins() { return DeviceRegistry::Instance().OpenLogins(); }
int ZQEmu_RunningStreams() { return DeviceRegistry::Instance().RunningStreams(); }
