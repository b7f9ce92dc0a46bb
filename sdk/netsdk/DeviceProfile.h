// A device profile as read from a devices/*.json file: identity, login,
// video, configuration and capability texts, methods, files and PTZ.
#pragma once

#include <climits>
#include <map>
#include <string>
#include <vector>

class DeviceProfile
{
public:
    // Channel key of a "*" entry: the value of every channel without its own entry.
    static constexpr int AllChannels = INT_MIN;

    struct Video {
        int width = 704;
        int height = 576;
        int fps = 25;
        bool jpeg = true;     // false: raw RGB32 blocks
    };
    struct PtzPosition {
        int pan = 0;
        int tilt = 0;
        int zoom = 1;
    };
    struct Ptz {
        PtzPosition position;
        std::map<int, PtzPosition> presets;
    };
    // A stored master-slave calibration point: master picture point (0..8191)
    // and the slave's pan and tilt for it.
    struct CalibPoint {
        int x = 0;
        int y = 0;
        int pan = 0;
        int tilt = 0;
    };
    struct MediaFile {
        std::string path;
        int channel = 0;
        int kind = 2;
        unsigned sizeKB = 0;
        int start[6] = {0, 0, 0, 0, 0, 0};   // year, month, day, hour, minute, second
        int end[6] = {0, 0, 0, 0, 0, 0};
    };
    struct IntelliCaps {
        std::vector<int> a, c, d, e;
        int b[4] = {0, 0, 0, 0};
    };
    // Compact JSON texts of one name by channel key.
    using Texts = std::map<std::string, std::map<int, std::string>>;

    // Reads a profile; false with a reason in error when the file cannot be used.
    bool Load(const std::string& path, std::string* error);

    std::string name;            // file base name, also the folder name of its state
    std::string path;
    std::string deviceType;
    std::string serial;
    int channels = 1;
    int analyseChannels = 1;
    std::string user;
    std::string password;
    std::map<int, Video> video;          // by channel key
    Texts configs;
    Texts caps;
    std::map<int, IntelliCaps> intelliCaps;
    std::map<std::string, std::string> methods;   // method name -> "ok" or "refuse"
    std::vector<MediaFile> mediaFiles;
    std::vector<std::string> audioFiles;
    std::map<int, Ptz> ptz;
    std::map<int, std::vector<CalibPoint>> calibPoints;   // by slave channel (no "*" entry)

    // The entry of a channel, else the "*" entry, else null.
    template <class T>
    static const T* ForChannel(const std::map<int, T>& byChannel, int channel)
    {
        auto it = byChannel.find(channel);
        if (it == byChannel.end())
            it = byChannel.find(AllChannels);
        return it == byChannel.end() ? nullptr : &it->second;
    }
};
