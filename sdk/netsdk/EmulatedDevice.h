// One emulated device: its profile, the configuration and capability texts it
// serves, methods, files and calibration points. One mutex guards all of it;
// every operation is safe from any thread and returns a ZQNetError code.
#pragma once

#include "ChannelEncoder.h"
#include "DeviceProfile.h"
#include "PtzHead.h"
#include "EmulatedDeviceControl.h"
#include "StateStore.h"
#include "SyntheticScene.h"
#include "ZQNetRecords.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class EmulatedDevice
{
public:
    EmulatedDevice(const DeviceProfile& profile, const std::string& stateDir);

    // Fixed after construction; read without the lock.
    const DeviceProfile& Profile() const { return m_profile; }
    // -1 addresses the whole device.
    bool ValidChannel(int channel) const { return channel >= -1 && channel < m_profile.channels; }
    bool ValidVideoChannel(int channel) const { return channel >= 0 && channel < m_profile.channels; }

    int Text(ZQEmuText kind, const std::string& name, int channel, std::string* text) const;
    // Stores a compact JSON text: in the state directory first, then in memory.
    int SetConfig(const std::string& name, int channel, const std::string& text, bool storageFault);
    bool SetTextDirect(ZQEmuText kind, const std::string& name, int channel, const std::string& text);

    int IntelliCaps(int channel, ZQNetIntelliCaps* record) const;
    int CallMethod(const std::string& method, int channel, void* input, void* output);
    int Control(int command, const void* param);
    int DevState(int type, char* buffer, int length, int* returned);

    std::vector<DeviceProfile::MediaFile> FindMedia(const std::string& filter, int kind) const;
    int AudioFiles(const ZQNetFileListInput& input, ZQNetFileListOutput* output) const;
    void AddMediaFile(const DeviceProfile::MediaFile& file);
    void AddAudioFile(const std::string& path);
    void ClearFiles();

    // --- PTZ ------------------------------------------------------------------
    // Basic commands (ZQNet_PtzControl): directions, zoom, presets, absolute move.
    int Ptz(int channel, int command, int param1, int param2, int param3, bool stop,
            const void* extra);
    // Extended commands (ZQNet_PtzControlEx): directions, zoom, presets, fast and exact goto.
    int PtzEx(int channel, int command, int param1, int param2, int param3, bool stop);
    int PresetRequest(int channel, int operation, int preset);
    bool PtzPosition(int channel, ZQEmuPtzPosition* position);
    bool SetPtzPosition(int channel, const ZQEmuPtzPosition& position);
    bool Preset(int channel, int preset, ZQEmuPtzPosition* position);

    // --- streams ----------------------------------------------------------------
    DeviceProfile::Video Video(int channel) const;
    SyntheticScene::View PtzView(int channel);
    // The channel's encoder, made at the channel's first stream and kept while
    // the device lives: streams share it instead of holding a picture each.
    std::shared_ptr<ChannelEncoder> Encoder(int channel);
    bool IsStalled(int channel) const;
    void SetStalled(int channel, bool stalled);

private:
    int Direction(PtzHead& head, int command, int param1, int param2, bool stop);
    PtzHead& Head(int channel);
    const DeviceProfile::Texts& TextsOf(ZQEmuText kind) const;

    const DeviceProfile m_profile;
    mutable std::mutex m_mutex;
    DeviceProfile::Texts m_configs;
    DeviceProfile::Texts m_caps;
    StateStore m_store;
    std::vector<DeviceProfile::MediaFile> m_media;
    std::vector<std::string> m_audio;
    std::map<int, std::vector<ZQNetTrackerPointPair>> m_calibPoints;
    std::map<int, PtzHead> m_ptz;
    std::set<int> m_stalled;
    std::map<int, std::shared_ptr<ChannelEncoder>> m_encoders;
};
