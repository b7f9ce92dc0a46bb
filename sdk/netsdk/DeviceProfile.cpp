/*
 * Fills a DeviceProfile from one JSON file. Load checks the identity first and then walks the
 * sections, most of them tables keyed by channel, using the helpers above it to turn keys and
 * values into plain types. Errors in the identity, video keys, configs or caps end the load with a
 * message, while unusable keys in later sections are skipped. Members are written as they are read
 * and lists are appended to, so start from a fresh object and discard it after a failure.
 */
#include "DeviceProfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Parses a channel key: "*" or a decimal channel number (-1 = whole device).
bool ChannelKey(const QString& key, int* channel)
{
    if (key == QLatin1String("*")) {
        *channel = DeviceProfile::AllChannels;
        return true;
    }
    bool ok = false;
    // toInt clears ok for text that is not a whole number, so "abc" and "-2" are refused while
    // "-1" and "3" pass. *channel is untouched on refusal.
    const int value = key.toInt(&ok);
    if (!ok || value < -1)
        return false;
    *channel = value;
    return true;
}

std::string Compact(const QJsonValue& value)
{
    // A reply envelope {"params": {...}, "id": n} is served as a device sends
    // it: the params first, the id last (JSON objects keep no order).
    const QJsonObject object = value.toObject();
    // Only an object with exactly these two members counts as an envelope; one with a third member
    // is written the ordinary way below.
    if (value.isObject() && object.size() == 2 && object.value(QLatin1String("params")).isObject()
        && object.contains(QLatin1String("id"))) {
        const QByteArray params
            = QJsonDocument(object.value(QLatin1String("params")).toObject()).toJson(QJsonDocument::Compact);
        // A QJsonDocument holds only an array or object, so the id is wrapped in an array and the
        // brackets are cut off again: 7 becomes [7] and then 7, and a string id keeps its quotes
        // and escapes.
        const QByteArray id = QJsonDocument(QJsonArray{object.value(QLatin1String("id"))})
                                  .toJson(QJsonDocument::Compact)
                                  .mid(1)
                                  .chopped(1);
        return ("{\"params\":" + params + ",\"id\":" + id + "}").toStdString();
    }
    // ReadTexts lets only objects and arrays through; any other value would come out as {}.
    QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray())
                                        : QJsonDocument(value.toObject());
    return doc.toJson(QJsonDocument::Compact).toStdString();
}

// Fills texts as name, then channel, then compact JSON. It stops at the first bad entry, leaving
// the earlier ones in place and the reason in *error, which must not be null.
bool ReadTexts(const QJsonObject& object, DeviceProfile::Texts* texts, std::string* error)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject()) {
            *error = "entry \"" + it.key().toStdString() + "\" is not an object of channels";
            return false;
        }
        // Indexing creates the name's table at once, so a name with an empty channel object is
        // still present in texts.
        auto& byChannel = (*texts)[it.key().toStdString()];
        const QJsonObject channels = it.value().toObject();
        for (auto ch = channels.begin(); ch != channels.end(); ++ch) {
            int channel = 0;
            if (!ChannelKey(ch.key(), &channel)) {
                *error = "bad channel key \"" + ch.key().toStdString() + "\"";
                return false;
            }
            if (!ch.value().isObject() && !ch.value().isArray()) {
                *error = "value of \"" + it.key().toStdString() + "\" is not an object or array";
                return false;
            }
            byChannel[channel] = Compact(ch.value());
        }
    }
    return true;
}

// A missing or non-array value gives an empty list. An element that is not an integer becomes 0
// rather than being dropped, so the others keep their positions.
std::vector<int> Ints(const QJsonValue& value)
{
    std::vector<int> out;
    const QJsonArray array = value.toArray();
    for (const QJsonValue& v : array)
        out.push_back(v.toInt());
    return out;
}

void ReadTime(const QJsonValue& value, int* fields)
{
    const QDateTime t = QDateTime::fromString(value.toString(), Qt::ISODate);
    // Missing or malformed text leaves all six fields as they were, never half of them.
    if (!t.isValid())
        return;
    fields[0] = t.date().year();
    fields[1] = t.date().month();
    fields[2] = t.date().day();
    fields[3] = t.time().hour();
    fields[4] = t.time().minute();
    fields[5] = t.time().second();
}

// Members missing from o keep the value of base, so a position may state only what differs.
DeviceProfile::PtzPosition ReadPosition(const QJsonObject& o, const DeviceProfile::PtzPosition& base)
{
    DeviceProfile::PtzPosition p = base;
    p.pan = o.value(QLatin1String("pan")).toInt(p.pan);
    p.tilt = o.value(QLatin1String("tilt")).toInt(p.tilt);
    p.zoom = o.value(QLatin1String("zoom")).toInt(p.zoom);
    return p;
}

}  // namespace

bool DeviceProfile::Load(const std::string& filePath, std::string* error)
{
    // Gives the code below a valid target, so each failure can write *error without testing for
    // null.
    std::string dummy;
    if (!error)
        error = &dummy;
    QFile file(QString::fromStdString(filePath));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "cannot open " + filePath;
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Text that does not parse yields a null document, which is not an object either, so this one
    // test covers both cases.
    if (!doc.isObject()) {
        *error = filePath + ": " + parseError.errorString().toStdString();
        return false;
    }
    const QJsonObject root = doc.object();
    path = filePath;
    // Only the last suffix is dropped: a file cam.v2.json gives the name cam.v2.
    name = QFileInfo(file).completeBaseName().toStdString();

    // A profile of another kind (a video platform's, say) is not a device.
    if (!root.value(QLatin1String("identity")).isObject()) {
        *error = filePath + ": not a device profile (no \"identity\")";
        return false;
    }
    const QJsonObject identity = root.value(QLatin1String("identity")).toObject();
    deviceType = identity.value(QLatin1String("deviceType")).toString().toStdString();
    serial = identity.value(QLatin1String("serial")).toString().toStdString();
    channels = identity.value(QLatin1String("channels")).toInt(1);
    // The fallback is the channel count just read, so this line must follow the one above: with
    // channels 4 and no analyseChannels, both are 4.
    analyseChannels = identity.value(QLatin1String("analyseChannels")).toInt(channels);
    if (channels < 1 || channels > 256) {
        *error = filePath + ": channels must be 1 to 256";
        return false;
    }

    const QJsonObject login = root.value(QLatin1String("login")).toObject();
    user = login.value(QLatin1String("user")).toString().toStdString();
    password = login.value(QLatin1String("password")).toString().toStdString();

    const QJsonObject videoObject = root.value(QLatin1String("video")).toObject();
    for (auto it = videoObject.begin(); it != videoObject.end(); ++it) {
        int channel = 0;
        if (!ChannelKey(it.key(), &channel)) {
            *error = filePath + ": bad video channel key";
            return false;
        }
        const QJsonObject o = it.value().toObject();
        Video v;
        // Out-of-range sizes are clamped, not refused: a width of 0 becomes 16 and 10000 becomes
        // 8192. A missing value keeps the default of Video.
        v.width = qBound(16, o.value(QLatin1String("width")).toInt(v.width), 8192);
        v.height = qBound(16, o.value(QLatin1String("height")).toInt(v.height), 8192);
        v.fps = qBound(1, o.value(QLatin1String("fps")).toInt(v.fps), 60);
        const QString format = o.value(QLatin1String("format")).toString();
        // Without a format the size decides: 1280 x 720 is 921600 pixels and still JPEG, while
        // 1920 x 1080 is 2073600 and goes out raw. Any stated format other than "rgb32" means
        // JPEG.
        v.jpeg = format.isEmpty() ? qint64(v.width) * v.height <= 1280 * 720
                                  : format != QLatin1String("rgb32");
        video[channel] = v;
    }

    // The || stops at the first failing section, so *error holds that section's message when the
    // file path is put in front of it.
    if (!ReadTexts(root.value(QLatin1String("configs")).toObject(), &configs, error)
        || !ReadTexts(root.value(QLatin1String("caps")).toObject(), &caps, error)) {
        *error = filePath + ": " + *error;
        return false;
    }

    const QJsonObject intelli = root.value(QLatin1String("intelliCaps")).toObject();
    for (auto it = intelli.begin(); it != intelli.end(); ++it) {
        int channel = 0;
        if (!ChannelKey(it.key(), &channel))
            continue;
        const QJsonObject o = it.value().toObject();
        IntelliCaps ic;
        ic.a = Ints(o.value(QLatin1String("a")));
        ic.c = Ints(o.value(QLatin1String("c")));
        ic.d = Ints(o.value(QLatin1String("d")));
        ic.e = Ints(o.value(QLatin1String("e")));
        const std::vector<int> b = Ints(o.value(QLatin1String("b")));
        // b has four fixed places: a shorter list leaves the remaining ones at their defaults, and
        // further numbers are ignored.
        for (size_t i = 0; i < 4 && i < b.size(); ++i)
            ic.b[i] = b[i];
        intelliCaps[channel] = ic;
    }

    const QJsonObject methodObject = root.value(QLatin1String("methods")).toObject();
    // A value that is not a string is stored as "ok", so a method can be listed without spelling
    // out its result.
    for (auto it = methodObject.begin(); it != methodObject.end(); ++it)
        methods[it.key().toStdString()] = it.value().toString(QLatin1String("ok")).toStdString();

    const QJsonArray media = root.value(QLatin1String("mediaFiles")).toArray();
    for (const QJsonValue& v : media) {
        const QJsonObject o = v.toObject();
        MediaFile f;
        f.path = o.value(QLatin1String("path")).toString().toStdString();
        f.channel = o.value(QLatin1String("channel")).toInt(0);
        f.kind = o.value(QLatin1String("kind")).toInt(2);
        f.sizeKB = unsigned(o.value(QLatin1String("sizeKB")).toInt(0));
        ReadTime(o.value(QLatin1String("start")), f.start);
        ReadTime(o.value(QLatin1String("end")), f.end);
        // The path is what identifies a file, so an entry without one is dropped.
        if (!f.path.empty())
            mediaFiles.push_back(f);
    }
    const QJsonArray audio = root.value(QLatin1String("audioFiles")).toArray();
    for (const QJsonValue& v : audio) {
        if (!v.toString().isEmpty())
            audioFiles.push_back(v.toString().toStdString());
    }

    const QJsonObject ptzObject = root.value(QLatin1String("ptz")).toObject();
    for (auto it = ptzObject.begin(); it != ptzObject.end(); ++it) {
        int channel = 0;
        if (!ChannelKey(it.key(), &channel))
            continue;
        const QJsonObject o = it.value().toObject();
        Ptz p;
        p.position = ReadPosition(o, p.position);
        const QJsonObject presets = o.value(QLatin1String("presets")).toObject();
        // Presets start from the channel's own position, which must therefore be read first: at
        // pan 100, a preset giving only a zoom also has pan 100.
        for (auto pr = presets.begin(); pr != presets.end(); ++pr)
            p.presets[pr.key().toInt()] = ReadPosition(pr.value().toObject(), p.position);
        ptz[channel] = p;
    }

    const QJsonObject calibObject = root.value(QLatin1String("calibPoints")).toObject();
    for (auto it = calibObject.begin(); it != calibObject.end(); ++it) {
        int channel = 0;
        // Calibration points belong to one numbered channel, so "*" is skipped here although the
        // other tables accept it.
        if (!ChannelKey(it.key(), &channel) || channel == AllChannels)
            continue;
        std::vector<CalibPoint>& points = calibPoints[channel];
        for (const QJsonValue& v : it.value().toArray()) {
            const QJsonObject o = v.toObject();
            // At most 256 points are kept per channel; the rest of the array is ignored without an
            // error.
            if (points.size() >= 256)
                break;
            points.push_back(CalibPoint{o.value(QLatin1String("x")).toInt(),
                                        o.value(QLatin1String("y")).toInt(),
                                        o.value(QLatin1String("pan")).toInt(),
                                        o.value(QLatin1String("tilt")).toInt()});
        }
    }
    return true;
}
