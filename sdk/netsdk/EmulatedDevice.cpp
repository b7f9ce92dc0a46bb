#include "EmulatedDevice.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Compact form of a JSON object or array text; empty when the text is not one.
std::string CompactJson(const std::string& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError || (!doc.isObject() && !doc.isArray()))
        return std::string();
    return doc.toJson(QJsonDocument::Compact).toStdString();
}

const std::string* Lookup(const DeviceProfile::Texts& texts, const std::string& name, int channel)
{
    auto it = texts.find(name);
    if (it == texts.end())
        return nullptr;
    return DeviceProfile::ForChannel(it->second, channel);
}

uint32_t SizeField(const void* record)
{
    uint32_t size = 0;
    std::memcpy(&size, record, sizeof(size));
    return size;
}

void CopyText(char* field, size_t capacity, const std::string& text)
{
    const size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

}  // namespace

EmulatedDevice::EmulatedDevice(const DeviceProfile& profile, const std::string& stateDir)
    : m_profile(profile),
      m_configs(profile.configs),
      m_caps(profile.caps),
      m_store(stateDir, profile.name),
      m_media(profile.mediaFiles),
      m_audio(profile.audioFiles)
{
    for (const auto& [channel, points] : profile.calibPoints) {
        if (!ValidVideoChannel(channel))
            continue;
        for (const DeviceProfile::CalibPoint& p : points) {
            m_calibPoints[channel].push_back(ZQNetTrackerPointPair{
                sizeof(ZQNetTrackerPointPair), int16_t(p.x), int16_t(p.y), int16_t(p.pan),
                int16_t(p.tilt)});
        }
    }
    // Configurations written in an earlier session replace the profile's values.
    for (const StateStore::Entry& e : m_store.ReadAll()) {
        auto it = m_configs.find(e.name);
        if (it == m_configs.end() || !ValidChannel(e.channel))
            continue;
        const std::string compact = CompactJson(e.text);
        if (!compact.empty())
            it->second[e.channel] = compact;
    }
}

const DeviceProfile::Texts& EmulatedDevice::TextsOf(ZQEmuText kind) const
{
    return kind == ZQEmuText::Caps ? m_caps : m_configs;
}

int EmulatedDevice::Text(ZQEmuText kind, const std::string& name, int channel,
                         std::string* text) const
{
    if (!ValidChannel(channel))
        return ZQNET_ERROR_BAD_CHANNEL;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string* value = Lookup(TextsOf(kind), name, channel);
    if (!value)
        return ZQNET_ERROR_UNSUPPORTED;
    *text = *value;
    return ZQNET_NOERROR;
}

int EmulatedDevice::SetConfig(const std::string& name, int channel, const std::string& text,
                              bool storageFault)
{
    if (!ValidChannel(channel))
        return ZQNET_ERROR_BAD_CHANNEL;
    const std::string compact = CompactJson(text);
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_configs.find(name);
    if (it == m_configs.end())
        return ZQNET_ERROR_UNSUPPORTED;
    if (compact.empty())
        return ZQNET_ERROR_BAD_TEXT;
    if (!m_store.Write(name, channel, compact, storageFault))
        return ZQNET_ERROR_STORAGE;
    it->second[channel] = compact;
    return ZQNET_NOERROR;
}

bool EmulatedDevice::SetTextDirect(ZQEmuText kind, const std::string& name, int channel,
                                   const std::string& text)
{
    const std::string compact = CompactJson(text);
    if (compact.empty() || (channel != DeviceProfile::AllChannels && !ValidChannel(channel)))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    (kind == ZQEmuText::Caps ? m_caps : m_configs)[name][channel] = compact;
    return true;
}

int EmulatedDevice::IntelliCaps(int channel, ZQNetIntelliCaps* record) const
{
    if (!ValidChannel(channel))
        return ZQNET_ERROR_BAD_CHANNEL;
    const DeviceProfile::IntelliCaps* caps = DeviceProfile::ForChannel(m_profile.intelliCaps, channel);
    if (!caps)
        return ZQNET_ERROR_UNSUPPORTED;
    std::memset(record, 0, sizeof(*record));
    record->size = sizeof(ZQNetIntelliCaps);
    auto fill = [](const std::vector<int>& from, int32_t* to, size_t cap) {
        const size_t n = std::min(from.size(), cap);
        std::copy(from.begin(), from.begin() + long(n), to);
        return int32_t(n);
    };
    record->countA = fill(caps->a, record->valuesA, 64);
    record->b1 = caps->b[0];
    record->b2 = caps->b[1];
    record->b3 = caps->b[2];
    record->b4 = uint32_t(caps->b[3]);
    record->countC = fill(caps->c, record->valuesC, 64);
    record->countD = fill(caps->d, record->valuesD, 256);
    record->countE = fill(caps->e, record->valuesE, 64);
    return ZQNET_NOERROR;
}

int EmulatedDevice::CallMethod(const std::string& method, int channel, void* input, void* output)
{
    if (!ValidChannel(channel))
        return ZQNET_ERROR_BAD_CHANNEL;
    auto behaviour = m_profile.methods.find(method);
    if (behaviour == m_profile.methods.end())
        return ZQNET_ERROR_UNSUPPORTED;
    if (!input || !output || SizeField(input) < 4 || SizeField(output) < 4)
        return ZQNET_ERROR_BAD_ARGUMENT;
    auto sizes = [&](uint32_t in, uint32_t out) {
        return SizeField(input) == in && SizeField(output) == out;
    };
    const uint32_t empty = sizeof(ZQNetEmptyRecord);

    // Record sizes of the methods whose records are known.
    if (method == "devVideoAnalyse.setModuleState") {
        if (!sizes(sizeof(ZQNetModuleStateInput), empty))
            return ZQNET_ERROR_BAD_ARGUMENT;
    } else if (method == "devVideoAnalyse.resetInternalOptions"
               || method == "masterSlaveTracker.calibrate"
               || method == "masterSlaveTracker.markSceneMaxZoom") {
        if (!sizes(empty, empty))
            return ZQNET_ERROR_BAD_ARGUMENT;
    } else if (method == "masterSlaveTracker.addCalibratePoint") {
        if (!sizes(sizeof(ZQNetAddPointInput), sizeof(ZQNetPointOutput)))
            return ZQNET_ERROR_BAD_ARGUMENT;
    } else if (method == "masterSlaveTracker.removeCalibratePoint"
               || method == "masterSlaveTracker.selectPointTrack") {
        if (!sizes(sizeof(ZQNetPointInput), empty))
            return ZQNET_ERROR_BAD_ARGUMENT;
    } else if (method == "devVideoAnalyse.testCalibrateWithScreenPoints") {
        if (!sizes(sizeof(ZQNetCalibrateTestInput), sizeof(ZQNetCalibrateTestOutput)))
            return ZQNET_ERROR_BAD_ARGUMENT;
    } else if (method == "masterSlaveTracker.getCalibratePoints") {
        if (!sizes(empty, sizeof(ZQNetCalibPoints)))
            return ZQNET_ERROR_BAD_ARGUMENT;
    }
    if (behaviour->second == "refuse")
        return ZQNET_ERROR_REFUSED;

    std::lock_guard<std::mutex> lock(m_mutex);
    if (method == "masterSlaveTracker.addCalibratePoint") {
        ZQNetAddPointInput in;
        std::memcpy(&in, input, sizeof(in));
        auto& points = m_calibPoints[channel];
        if (points.size() >= 256)
            return ZQNET_ERROR_REFUSED;
        // A slave position of (-1, -1) asks for the dome's own: its pan and tilt now.
        if (in.points.secondX == -1 && in.points.secondY == -1 && ValidVideoChannel(channel)) {
            const PtzHead::Position now = Head(channel).Current();
            in.points.secondX = int16_t(now.pan);
            in.points.secondY = int16_t(now.tilt);
        }
        points.push_back(in.points);
        ZQNetPointOutput out{sizeof(ZQNetPointOutput), in.points.secondX, in.points.secondY};
        std::memcpy(output, &out, sizeof(out));
    } else if (method == "masterSlaveTracker.removeCalibratePoint") {
        ZQNetPointInput in;
        std::memcpy(&in, input, sizeof(in));
        auto& points = m_calibPoints[channel];
        points.erase(std::remove_if(points.begin(), points.end(),
                                    [&](const ZQNetTrackerPointPair& p) {
                                        return (p.firstX == in.x && p.firstY == in.y)
                                               || (p.secondX == in.x && p.secondY == in.y);
                                    }),
                     points.end());
    } else if (method == "masterSlaveTracker.selectPointTrack") {
        // The slave (the next channel, else this one) turns to the slave position
        // of the calibration point nearest to the master picture point.
        ZQNetPointInput in;
        std::memcpy(&in, input, sizeof(in));
        int slave = channel + 1;
        if (!ValidVideoChannel(slave) || m_calibPoints[slave].empty())
            slave = channel;
        const auto& points = m_calibPoints[slave];
        if (ValidVideoChannel(slave) && !points.empty()) {
            auto distance = [&](const ZQNetTrackerPointPair& p) {
                const long long dx = p.firstX - in.x, dy = p.firstY - in.y;
                return dx * dx + dy * dy;
            };
            const auto nearest = std::min_element(points.begin(), points.end(),
                [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
            PtzHead& head = Head(slave);
            head.MoveTo(PtzHead::Position{nearest->secondX, nearest->secondY, head.Current().zoom});
        }
    } else if (method == "devVideoAnalyse.testCalibrateWithScreenPoints") {
        // The emulated scene is 10 m across the picture: the staff's length
        // follows from its geometry; the behaviour "zero" measures nothing.
        ZQNetCalibrateTestInput in;
        std::memcpy(&in, input, sizeof(in));
        ZQNetCalibrateTestOutput out{sizeof(ZQNetCalibrateTestOutput), 0, 0.0};
        if (behaviour->second != "zero") {
            const double dx = double(in.x2) - in.x1, dy = double(in.y2) - in.y1;
            out.length = std::round(std::sqrt(dx * dx + dy * dy) * 10.0 / 8192.0 * 100.0) / 100.0;
        }
        std::memcpy(output, &out, sizeof(out));
    } else if (method == "masterSlaveTracker.getCalibratePoints") {
        auto* out = static_cast<ZQNetCalibPoints*>(output);
        const auto& points = m_calibPoints[channel];
        out->count = int32_t(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            out->points[i] = points[i];
            out->points[i].size = sizeof(ZQNetTrackerPointPair);
        }
    }
    return ZQNET_NOERROR;
}

int EmulatedDevice::Control(int command, const void* param)
{
    if (command != ZQNET_CTRL_RESTORE_DEFAULT)
        return ZQNET_ERROR_UNSUPPORTED;
    if (!param)
        return ZQNET_ERROR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_store.RemoveAll())
        return ZQNET_ERROR_STORAGE;
    m_configs = m_profile.configs;
    m_calibPoints.clear();
    for (const auto& [channel, points] : m_profile.calibPoints) {
        for (const DeviceProfile::CalibPoint& p : points) {
            m_calibPoints[channel].push_back(ZQNetTrackerPointPair{
                sizeof(ZQNetTrackerPointPair), int16_t(p.x), int16_t(p.y), int16_t(p.pan),
                int16_t(p.tilt)});
        }
    }
    return ZQNET_NOERROR;
}

int EmulatedDevice::DevState(int type, char* buffer, int length, int* returned)
{
    if (!buffer || length <= 0)
        return ZQNET_ERROR_BAD_ARGUMENT;
    if (type == ZQNET_DEVSTATE_INFO) {
        if (length < int(sizeof(ZQNetDevStateInfo)))
            return ZQNET_ERROR_BUFFER_TOO_SMALL;
        ZQNetDevStateInfo info;
        std::memset(&info, 0, sizeof(info));
        CopyText(info.serial, sizeof(info.serial), m_profile.serial);
        info.channels = uint8_t(std::min(m_profile.channels, 255));
        CopyText(info.deviceType, sizeof(info.deviceType), m_profile.deviceType);
        info.analyseChannels = uint8_t(std::clamp(m_profile.analyseChannels, 0, 255));
        std::memcpy(buffer, &info, sizeof(info));
        if (returned)
            *returned = int(sizeof(info));
        return ZQNET_NOERROR;
    }
    if (type == ZQNET_DEVSTATE_PTZ) {
        if (length < int(sizeof(ZQNetPtzState)))
            return ZQNET_ERROR_BUFFER_TOO_SMALL;
        ZQNetPtzState state;
        std::memcpy(&state.channel, buffer, sizeof(state.channel));
        if (!ValidVideoChannel(state.channel))
            state.channel = 0;
        std::memset(state.reserved, 0, sizeof(state.reserved));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const PtzHead::Position p = Head(state.channel).Current();
            state.pan = p.pan;
            state.tilt = p.tilt;
            state.zoom = p.zoom;
        }
        std::memcpy(buffer, &state, sizeof(state));
        if (returned)
            *returned = int(sizeof(state));
        return ZQNET_NOERROR;
    }
    return ZQNET_ERROR_UNSUPPORTED;
}

std::vector<DeviceProfile::MediaFile> EmulatedDevice::FindMedia(const std::string& filter,
                                                                int kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<DeviceProfile::MediaFile> found;
    for (const auto& f : m_media) {
        if (kind != 0 && f.kind != kind)
            continue;
        if (!filter.empty() && f.path.find(filter) == std::string::npos)
            continue;
        found.push_back(f);
    }
    return found;
}

int EmulatedDevice::AudioFiles(const ZQNetFileListInput& input, ZQNetFileListOutput* output) const
{
    if (input.kind != ZQNET_FILELIST_AUDIO)
        return ZQNET_ERROR_UNSUPPORTED;
    if (output->capacity < 0 || (output->capacity > 0 && !output->files) || input.first < 0)
        return ZQNET_ERROR_BAD_ARGUMENT;
    for (int i = 0; i < output->capacity; ++i) {
        if (output->files[i].size != sizeof(ZQNetAudioFile))
            return ZQNET_ERROR_BAD_ARGUMENT;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (size_t i = size_t(input.first); i < m_audio.size() && n < output->capacity; ++i, ++n) {
        ZQNetAudioFile& entry = output->files[n];
        entry.index = int32_t(i);
        CopyText(entry.path, sizeof(entry.path), m_audio[i]);
    }
    output->returned = n;
    return ZQNET_NOERROR;
}

void EmulatedDevice::AddMediaFile(const DeviceProfile::MediaFile& file)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_media.push_back(file);
}

void EmulatedDevice::AddAudioFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_audio.push_back(path);
}

void EmulatedDevice::ClearFiles()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_media.clear();
    m_audio.clear();
}

// --- PTZ ---------------------------------------------------------------------------

PtzHead& EmulatedDevice::Head(int channel)
{
    auto it = m_ptz.find(channel);
    if (it == m_ptz.end()) {
        const DeviceProfile::Ptz* initial = DeviceProfile::ForChannel(m_profile.ptz, channel);
        it = m_ptz.emplace(channel, PtzHead(initial ? *initial : DeviceProfile::Ptz())).first;
    }
    return it->second;
}

// Directions, zoom and presets, shared by the basic and the extended command
// sets. Speeds: up and down carry theirs in param2 (param1 is the horizontal
// speed), every other command has the vertical speed in param1 and the
// horizontal (or zoom) speed in param2. Returns -1 for a command it does not know.
int EmulatedDevice::Direction(PtzHead& head, int command, int param1, int param2, bool stop)
{
    int pan = 0, tilt = 0, zoom = 0;
    int panSpeed = param2, tiltSpeed = param1;
    switch (command) {
    case ZQNET_PTZ_UP: tilt = -1; tiltSpeed = param2; break;
    case ZQNET_PTZ_DOWN: tilt = 1; tiltSpeed = param2; break;
    case ZQNET_PTZ_LEFT: pan = -1; break;
    case ZQNET_PTZ_RIGHT: pan = 1; break;
    case ZQNET_PTZ_LEFT_UP: pan = -1; tilt = -1; break;
    case ZQNET_PTZ_RIGHT_UP: pan = 1; tilt = -1; break;
    case ZQNET_PTZ_LEFT_DOWN: pan = -1; tilt = 1; break;
    case ZQNET_PTZ_RIGHT_DOWN: pan = 1; tilt = 1; break;
    case ZQNET_PTZ_ZOOM_IN: zoom = 1; break;
    case ZQNET_PTZ_ZOOM_OUT: zoom = -1; break;
    case ZQNET_PTZ_PRESET_GOTO:
    case ZQNET_PTZ_PRESET_SET:
    case ZQNET_PTZ_PRESET_REMOVE: {
        if (param2 < 0 || param2 > 255)
            return ZQNET_ERROR_BAD_ARGUMENT;
        bool ok = true;
        if (command == ZQNET_PTZ_PRESET_GOTO)
            ok = head.GotoPreset(param2);
        else if (command == ZQNET_PTZ_PRESET_SET)
            ok = head.SetPreset(param2);
        else
            ok = head.RemovePreset(param2);
        return ok ? ZQNET_NOERROR : ZQNET_ERROR_REFUSED;
    }
    default:
        return -1;
    }
    if (stop)
        head.StopMotion();
    else
        head.Move(pan, tilt, zoom, panSpeed, tiltSpeed, panSpeed);
    return ZQNET_NOERROR;
}

int EmulatedDevice::Ptz(int channel, int command, int param1, int param2, int param3, bool stop,
                        const void* extra)
{
    (void)param3;
    if (!ValidVideoChannel(channel))
        return ZQNET_ERROR_BAD_CHANNEL;
    std::lock_guard<std::mutex> lock(m_mutex);
    PtzHead& head = Head(channel);
    if (command == ZQNET_PTZ_MOVE_ABSOLUTE) {
        if (!extra)
            return ZQNET_ERROR_BAD_ARGUMENT;
        ZQNetPtzAbsoluteMove move;
        std::memcpy(&move, extra, sizeof(move));
        head.MoveTo(PtzHead::Position{move.pan, move.tilt, move.zoom});
        return ZQNET_NOERROR;
    }
    const int result = Direction(head, command, param1, param2, stop);
    return result < 0 ? ZQNET_ERROR_UNSUPPORTED : result;
}

int EmulatedDevice::PtzEx(int channel, int command, int param1, int param2, int param3, bool stop)
{
    if (!ValidVideoChannel(channel))
        return ZQNET_ERROR_BAD_CHANNEL;
    const DeviceProfile::Video video = Video(channel);
    std::lock_guard<std::mutex> lock(m_mutex);
    PtzHead& head = Head(channel);
    if (command == ZQNET_PTZ_FAST_GOTO) {
        head.CentreOn(param1, param2, param3, double(video.height) / video.width);
        return ZQNET_NOERROR;
    }
    if (command == ZQNET_PTZ_EXACT_GOTO) {
        head.MoveTo(PtzHead::Position{param1, param2, param3});
        return ZQNET_NOERROR;
    }
    const int result = Direction(head, command, param1, param2, stop);
    return result < 0 ? ZQNET_ERROR_UNSUPPORTED : result;
}

int EmulatedDevice::PresetRequest(int channel, int operation, int preset)
{
    if (!ValidVideoChannel(channel))
        return ZQNET_ERROR_BAD_CHANNEL;
    if (preset < 0 || preset > 255)
        return ZQNET_ERROR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_mutex);
    PtzHead& head = Head(channel);
    if (operation == ZQNET_PRESET_SET)
        return head.SetPreset(preset) ? ZQNET_NOERROR : ZQNET_ERROR_REFUSED;
    if (operation == ZQNET_PRESET_GOTO)
        return head.GotoPreset(preset) ? ZQNET_NOERROR : ZQNET_ERROR_REFUSED;
    return ZQNET_ERROR_UNSUPPORTED;
}

bool EmulatedDevice::PtzPosition(int channel, ZQEmuPtzPosition* position)
{
    if (!ValidVideoChannel(channel) || !position)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    PtzHead& head = Head(channel);
    const PtzHead::Position p = head.Current();
    position->pan = p.pan;
    position->tilt = p.tilt;
    position->zoom = p.zoom;
    position->moving = head.Moving();
    return true;
}

bool EmulatedDevice::SetPtzPosition(int channel, const ZQEmuPtzPosition& position)
{
    if (!ValidVideoChannel(channel))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    Head(channel).MoveTo(PtzHead::Position{position.pan, position.tilt, position.zoom});
    return true;
}

bool EmulatedDevice::Preset(int channel, int preset, ZQEmuPtzPosition* position)
{
    if (!ValidVideoChannel(channel) || !position)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    PtzHead::Position p;
    if (!Head(channel).Preset(preset, &p))
        return false;
    position->pan = p.pan;
    position->tilt = p.tilt;
    position->zoom = p.zoom;
    position->moving = false;
    return true;
}

// --- streams -----------------------------------------------------------------------

DeviceProfile::Video EmulatedDevice::Video(int channel) const
{
    const DeviceProfile::Video* v = DeviceProfile::ForChannel(m_profile.video, channel);
    return v ? *v : DeviceProfile::Video();
}

SyntheticScene::View EmulatedDevice::PtzView(int channel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    PtzHead& head = Head(channel);
    SyntheticScene::View view;
    view.pan = head.PanDegrees();
    view.tilt = head.TiltDegrees();
    view.magnification = head.Magnification();
    return view;
}

std::shared_ptr<ChannelEncoder> EmulatedDevice::Encoder(int channel)
{
    const DeviceProfile::Video video = Video(channel);
    std::lock_guard<std::mutex> lock(m_mutex);
    std::shared_ptr<ChannelEncoder>& encoder = m_encoders[channel];
    if (!encoder)
        encoder = std::make_shared<ChannelEncoder>(channel, video);
    return encoder;
}

bool EmulatedDevice::IsStalled(int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stalled.count(channel) > 0;
}

void EmulatedDevice::SetStalled(int channel, bool stalled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (stalled)
        m_stalled.insert(channel);
    else
        m_stalled.erase(channel);
}
