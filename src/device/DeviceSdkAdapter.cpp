#include "DeviceSdkAdapter.h"

#include "ZQNetRecords.h"
#include "zqconfigsdk.h"
#include "zqnetsdk.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <tuple>

// The module's records travel through the SDK as the SDK's own records.
static_assert(sizeof(IntelliCapsRecord) == sizeof(ZQNetIntelliCaps), "intelligent capability record");
static_assert(sizeof(CalibPointsRecord) == sizeof(ZQNetCalibPoints), "calibration points record");
static_assert(sizeof(TrackerPointPair) == sizeof(ZQNetTrackerPointPair), "tracker point pair");
static_assert(sizeof(MediaFileRecord) == sizeof(ZQNetMediaFile), "media file record");
static_assert(offsetof(MediaFileRecord, path) == offsetof(ZQNetMediaFile, path), "media file record");

namespace {

constexpr int kCapsBufferSize = 32768;
constexpr int kConfigBufferSize = 524288;
constexpr int kRestoreDefaultCommand = 110;
constexpr int kRestoreAnalyseConfig = 4096;
constexpr int kFindMediaFiles = 4;
constexpr int kAudioFileCapacity = 100;

// A zeroed text buffer of size bytes plus one spare terminator, so that an
// answer filling the whole buffer still ends in a zero byte.
std::unique_ptr<char[]> TextBuffer(int size)
{
    return std::unique_ptr<char[]>(new char[static_cast<std::size_t>(size) + 1]());
}

qsizetype TextLength(const char* text, int size)
{
    const void* end = std::memchr(text, 0, static_cast<std::size_t>(size));
    return end ? static_cast<const char*>(end) - text : size;
}

// Whether the answer in buffer (size bytes, zeroed before the call) goes on
// past the first zero byte: a text with a zero byte inside. The codec reads a
// text up to its first zero byte, so such a text would be read cut short.
bool HasInnerZero(const char* buffer, qsizetype length, int size)
{
    static const char zeros[4096] = {};
    for (qsizetype at = length + 1; at < size; at += qsizetype(sizeof zeros)) {
        const std::size_t chunk = std::min<std::size_t>(sizeof zeros, std::size_t(size - at));
        if (std::memcmp(buffer + at, zeros, chunk) != 0)
            return true;
    }
    return false;
}

// Low 16 bits of a coordinate, as the tracker records carry it.
int16_t Cut16(int value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned>(value) & 0xFFFFu));
}

// Shared road of GetDevCaps and GetDevConfig: ask, keep the answer text, parse.
int QueryAndParse(bool caps, long login, const char* name, int channel, void* record,
                  int recordSize, int* errorCode, int waitTime, QString& answer)
{
    const int size = caps ? kCapsBufferSize : kConfigBufferSize;
    std::unique_ptr<char[]> buffer = TextBuffer(size);
    int localError = 0;
    int* error = errorCode ? errorCode : &localError;
    const bool answered = caps
        ? ZQNet_QueryCaps(login, name, channel, buffer.get(), size, error, waitTime)
        : ZQNet_GetConfig(login, name, channel, buffer.get(), size, error, waitTime);
    const qsizetype length = TextLength(buffer.get(), size);
    // Capability answers come in the local 8-bit code page, configurations in UTF-8.
    answer = caps ? QString::fromLocal8Bit(buffer.get(), length)
                  : QString::fromUtf8(buffer.get(), length);
    if (!answered)
        return 0;
    if (HasInnerZero(buffer.get(), length, size))
        return -1;   // malformed: not a text the codec can read whole
    int reserved = 0;
    return ZQConfig_Parse(name, buffer.get(), record, recordSize, &reserved) ? 1 : -1;
}

// The baselines of every adapter, by (login, channel, name). Reads run on the
// load tasks' threads, writes and rollbacks on the GUI thread.
struct BaselineStore {
    std::mutex mutex;
    int adapters = 0;
    std::map<std::tuple<long long, int, QByteArray>, QString> texts;
};

BaselineStore& Baselines()
{
    static BaselineStore store;
    return store;
}

void RememberBaseline(long login, const char* name, int channel, const QString& text)
{
    if (!name)
        return;
    BaselineStore& store = Baselines();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.texts[std::make_tuple(static_cast<long long>(login), channel, QByteArray(name))] = text;
}

}  // namespace

DeviceSdkAdapter::DeviceSdkAdapter() : m_hPlatform(0)
{
    BaselineStore& store = Baselines();
    std::lock_guard<std::mutex> lock(store.mutex);
    ++store.adapters;
}

DeviceSdkAdapter::~DeviceSdkAdapter()
{
    BaselineStore& store = Baselines();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (--store.adapters == 0)
        store.texts.clear();
}

// --- capabilities and configuration ---------------------------------------------

int DeviceSdkAdapter::GetDevCaps(long login, const char* name, int channel, void* record,
                                 int recordSize, int* errorCode, int waitTime)
{
    return QueryAndParse(true, login, name, channel, record, recordSize, errorCode, waitTime,
                         m_strLastResponse);
}

int DeviceSdkAdapter::GetAnalyseChannels(long login, void* record, int recordSize, int* errorCode,
                                         int waitTime)
{
    const int result = GetDevCaps(login, "devVideoAnalyse.factory.getCollect", 0, record,
                                  recordSize, errorCode, waitTime);
    if (result == 1)
        return result;
    return GetDevCaps(login, "intelli.getVideoAnalyseDeviceChannels", 0, record, recordSize,
                      errorCode, waitTime);
}

bool DeviceSdkAdapter::QueryIntelliCaps(long login, int channel, IntelliCapsRecord* record,
                                        int waitTime)
{
    if (!record)
        return false;
    std::memset(record, 0, sizeof(IntelliCapsRecord));
    record->size = sizeof(IntelliCapsRecord);
    return ZQNet_QueryIntelliCaps(login, channel, record, waitTime);
}

QString DeviceSdkAdapter::IntelliCapsToString(const IntelliCapsRecord& record)
{
    QStringList parts;
    const auto addCounted = [&parts](int32_t count, const int32_t* values, int cap) {
        parts << QString::number(count);
        const int n = count < 0 ? 0 : (count > cap ? cap : count);
        for (int i = 0; i < n; ++i)
            parts << QString::number(values[i]);
    };
    parts << QString::number(record.size);
    addCounted(record.countA, record.valuesA, 64);
    parts << QString::number(record.b1) << QString::number(record.b2) << QString::number(record.b3)
          << QString::number(record.b4);
    addCounted(record.countC, record.valuesC, 64);
    addCounted(record.countD, record.valuesD, 256);
    addCounted(record.countE, record.valuesE, 64);
    return parts.join(QLatin1Char(';'));
}

int DeviceSdkAdapter::GetDevConfig(long login, const char* name, int channel, void* record,
                                   int recordSize, int* errorCode, int waitTime)
{
    const int result = QueryAndParse(false, login, name, channel, record, recordSize, errorCode,
                                     waitTime, m_strLastResponse);
    if (result == 1)
        RememberBaseline(login, name, channel, m_strLastResponse);
    return result;
}

QString DeviceSdkAdapter::BaselineText(long login, const char* name, int channel) const
{
    if (!name)
        return QString();
    BaselineStore& store = Baselines();
    std::lock_guard<std::mutex> lock(store.mutex);
    const auto found =
        store.texts.find(std::make_tuple(static_cast<long long>(login), channel, QByteArray(name)));
    return found == store.texts.end() ? QString() : found->second;
}

int DeviceSdkAdapter::SetDevConfigText(long login, const char* name, int channel, const QString& text,
                                       int waitTime)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() >= kConfigBufferSize)
        return -1;
    std::unique_ptr<char[]> buffer = TextBuffer(kConfigBufferSize);
    std::memcpy(buffer.get(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    int error = 0;
    int restart = 0;
    if (!ZQNet_SetConfig(login, name, channel, buffer.get(), kConfigBufferSize, &error, &restart, waitTime))
        return 0;
    RememberBaseline(login, name, channel, text);
    return 1;
}

int DeviceSdkAdapter::LastError() const
{
    return ZQNet_GetLastError();
}

int DeviceSdkAdapter::SetDevConfig(long login, const char* name, int channel, void* record,
                                   int recordSize, int* errorCode, int waitTime)
{
    std::unique_ptr<char[]> buffer = TextBuffer(kConfigBufferSize);
    if (!ZQConfig_Pack(name, record, recordSize, buffer.get(), kConfigBufferSize))
        return -1;
    int localError = 0;
    int restart = 0;
    if (!ZQNet_SetConfig(login, name, channel, buffer.get(), kConfigBufferSize,
                         errorCode ? errorCode : &localError, &restart, waitTime))
        return 0;
    // What the device now holds is the new baseline of this configuration.
    RememberBaseline(login, name, channel,
                     QString::fromUtf8(buffer.get(), TextLength(buffer.get(), kConfigBufferSize)));
    return 1;
}

bool DeviceSdkAdapter::ParseConfigText(const char* name, const QString& text, void* record,
                                       int recordSize)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.contains('\0'))
        return false;   // the codec would read it cut at the zero
    int reserved = 0;
    return ZQConfig_Parse(name, bytes.constData(), record, recordSize, &reserved);
}

QString DeviceSdkAdapter::LastResponseText() const
{
    return m_strLastResponse;
}

bool DeviceSdkAdapter::QueryDevState(long login, int type, char* buffer, int length, int waitTime)
{
    int returned = 0;
    return ZQNet_QueryDevState(login, type, buffer, length, &returned, waitTime);
}

// --- device methods ------------------------------------------------------------------

bool DeviceSdkAdapter::CallDevMethod(long login, int channel, const char* method, void* input,
                                     void* output, int waitTime)
{
    return ZQNet_CallAnalyseMethod(login, channel, method, input, output, waitTime);
}

bool DeviceSdkAdapter::ResetInternalOptions(long login, int channel, int waitTime)
{
    ZQNetEmptyRecord input{sizeof(ZQNetEmptyRecord)};
    ZQNetEmptyRecord output{sizeof(ZQNetEmptyRecord)};
    return ZQNet_CallAnalyseMethod(login, channel, "devVideoAnalyse.resetInternalOptions", &input,
                                   &output, waitTime);
}

bool DeviceSdkAdapter::SetModuleState(long login, int channel, int value1, int value2, int waitTime)
{
    ZQNetModuleStateInput input{sizeof(ZQNetModuleStateInput), value1, value2};
    ZQNetEmptyRecord output{sizeof(ZQNetEmptyRecord)};
    return ZQNet_CallAnalyseMethod(login, channel, "devVideoAnalyse.setModuleState", &input,
                                   &output, waitTime);
}

bool DeviceSdkAdapter::RestoreDefaultConfig(long login, int waitTime)
{
    ZQNetRestoreParam param{kRestoreAnalyseConfig, 0};
    return ZQNet_ControlDevice(login, kRestoreDefaultCommand, &param, waitTime);
}

bool DeviceSdkAdapter::GetCalibratePoints(long login, int channel, CalibPointsRecord* record,
                                          int waitTime)
{
    if (!record)
        return false;
    record->size = sizeof(CalibPointsRecord);
    for (TrackerPointPair& pair : record->points)
        pair.size = sizeof(TrackerPointPair);
    ZQNetEmptyRecord input{sizeof(ZQNetEmptyRecord)};
    return ZQNet_CallTrackerMethod(login, channel, "masterSlaveTracker.getCalibratePoints", &input,
                                   record, waitTime);
}

bool DeviceSdkAdapter::AddCalibratePoint(long login, int channel, const QPoint& first,
                                         QPoint& second, bool flag, int waitTime)
{
    ZQNetAddPointInput input{};
    input.size = sizeof(ZQNetAddPointInput);
    input.flag = flag ? 1u : 0u;
    input.points.size = sizeof(ZQNetTrackerPointPair);
    input.points.firstX = Cut16(first.x());
    input.points.firstY = Cut16(first.y());
    input.points.secondX = Cut16(second.x());
    input.points.secondY = Cut16(second.y());
    ZQNetPointOutput output{sizeof(ZQNetPointOutput), 0, 0};
    if (!ZQNet_CallTrackerMethod(login, channel, "masterSlaveTracker.addCalibratePoint", &input,
                                 &output, waitTime))
        return false;
    second = QPoint(output.x, output.y);   // 16-bit values, sign-extended
    return true;
}

bool DeviceSdkAdapter::RemoveCalibratePoint(long login, int channel, const QPoint& point,
                                            int waitTime)
{
    ZQNetPointInput input{sizeof(ZQNetPointInput), Cut16(point.x()), Cut16(point.y())};
    ZQNetEmptyRecord output{sizeof(ZQNetEmptyRecord)};
    return ZQNet_CallTrackerMethod(login, channel, "masterSlaveTracker.removeCalibratePoint",
                                   &input, &output, waitTime);
}

bool DeviceSdkAdapter::Calibrate(long login, int channel, int waitTime)
{
    ZQNetEmptyRecord input{sizeof(ZQNetEmptyRecord)};
    ZQNetEmptyRecord output{sizeof(ZQNetEmptyRecord)};
    return ZQNet_CallTrackerMethod(login, channel, "masterSlaveTracker.calibrate", &input, &output,
                                   waitTime);
}

bool DeviceSdkAdapter::SelectPointTrack(long login, int channel, const QPoint& point, int waitTime)
{
    ZQNetPointInput input{sizeof(ZQNetPointInput), Cut16(point.x()), Cut16(point.y())};
    ZQNetEmptyRecord output{sizeof(ZQNetEmptyRecord)};
    return ZQNet_CallTrackerMethod(login, channel, "masterSlaveTracker.selectPointTrack", &input,
                                   &output, waitTime);
}

bool DeviceSdkAdapter::MarkSceneMaxZoom(long login, int channel, int waitTime)
{
    ZQNetEmptyRecord input{sizeof(ZQNetEmptyRecord)};
    ZQNetEmptyRecord output{sizeof(ZQNetEmptyRecord)};
    return ZQNet_CallTrackerMethod(login, channel, "masterSlaveTracker.markSceneMaxZoom", &input,
                                   &output, waitTime);
}

// --- files ---------------------------------------------------------------------------------

bool DeviceSdkAdapter::QueryMediaFiles(long login, const char* filter, int filterValue,
                                       QList<MediaFileRecord>& files, int waitTime)
{
    ZQNetMediaQuery query;
    std::memset(&query, 0, sizeof(query));
    query.size = sizeof(ZQNetMediaQuery);
    query.filter = filter;
    query.fileKind = filterValue;

    const ZQHandle find = ZQNet_FindFileStart(login, kFindMediaFiles, &query, nullptr, waitTime);
    int count = 0;
    // A negative count is as good as no answer: nothing can be fetched for it.
    if (!ZQNet_FindFileCount(find, &count, nullptr, waitTime) || count < 0) {
        ZQNet_FindFileClose(find);
        return false;
    }
    files.clear();
    if (count == 0) {
        ZQNet_FindFileClose(find);
        return true;
    }

    std::unique_ptr<MediaFileRecord[]> records(new (std::nothrow) MediaFileRecord[count]);
    if (!records) {
        ZQNet_FindFileClose(find);
        return false;
    }
    std::memset(static_cast<void*>(records.get()), 0, sizeof(MediaFileRecord) * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        records[i].size = sizeof(MediaFileRecord);
    const long long arraySize = static_cast<long long>(count) * static_cast<long long>(sizeof(MediaFileRecord));
    const int fetched = ZQNet_FindFileFetch(find, count, records.get(),
                                            arraySize > INT32_MAX ? INT32_MAX : static_cast<int>(arraySize),
                                            nullptr, waitTime);
    ZQNet_FindFileClose(find);
    if (fetched < 0)
        return false;
    const int n = fetched > count ? count : fetched;   // never read past the array
    files.reserve(n);
    for (int i = 0; i < n; ++i)
        files.append(records[i]);
    return true;
}

bool DeviceSdkAdapter::QueryAudioFiles(long login, QStringList& files, int waitTime)
{
    std::unique_ptr<ZQNetAudioFile[]> records(new ZQNetAudioFile[kAudioFileCapacity]());
    for (int i = 0; i < kAudioFileCapacity; ++i)
        records[i].size = sizeof(ZQNetAudioFile);
    ZQNetFileListInput input{sizeof(ZQNetFileListInput), 0, 0, 1};
    ZQNetFileListOutput output{};
    output.size = sizeof(ZQNetFileListOutput);
    output.files = records.get();
    output.capacity = kAudioFileCapacity;
    output.returned = 0;

    const bool ok = ZQNet_QueryFileList(login, &input, &output, waitTime);
    files.clear();
    const int n = output.returned < 0 ? 0
                : (output.returned > kAudioFileCapacity ? kAudioFileCapacity : output.returned);
    for (int i = 0; i < n; ++i) {
        const char* path = records[i].path;
        files.append(QString::fromLocal8Bit(path, TextLength(path, sizeof(records[i].path))));
    }
    return ok;
}
