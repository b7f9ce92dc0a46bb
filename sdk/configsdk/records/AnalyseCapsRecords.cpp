// Codec of the analytics capability record (text in docs/device-texts.md).
#include "AnalyseCapsRecords.h"

#include "ConfigCodecRegistry.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

bool readInt(const QJsonObject& object, const char* key, int32_t& value)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        value = 0;
        return true;
    }
    if (!v.isDouble())
        return false;
    // Range and integrality are checked before the conversion, which would be
    // undefined for a value outside int32_t.
    const double d = v.toDouble();
    if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max())
        || d != std::trunc(d))
        return false;
    value = static_cast<int32_t>(d);
    return true;
}

// Reads the fields it describes; the caller's record may be partly written on failure.
bool parseAnalyseCaps(const QJsonValue& json, void* record)
{
    if (!json.isObject())
        return false;
    auto& caps = *static_cast<tagVideoAnalyseCaps*>(record);
    const QJsonObject object = json.toObject();
    if (!readInt(object, "maxRules", caps.maxRules) || !readInt(object, "maxRegionPoints", caps.maxRegionPoints)
        || !readInt(object, "maxExcludeRegions", caps.maxExcludeRegions)
        || !readInt(object, "maxLinePoints", caps.maxLinePoints)
        || !readInt(object, "timeSectionNum", caps.timeSectionNum)
        || !readInt(object, "complexFilter", caps.complexFilter))
        return false;
    const QJsonValue scenes = object.value(QLatin1String("scenes"));
    if (!scenes.isUndefined() && !scenes.isNull() && !scenes.isArray())
        return false;
    const QJsonArray list = scenes.toArray();
    if (list.size() > KAP_MAX_ANALYSE_SCENES)
        return false;
    caps.sceneCapsNum = static_cast<int32_t>(list.size());
    caps.sceneCaps.clear();
    caps.sceneCaps.resize(static_cast<std::size_t>(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        if (!SceneCapsFromJson(list.at(i), caps.sceneCaps[std::size_t(i)]))
            return false;
    }
    return true;
}

QJsonValue packAnalyseCaps(const void* record)
{
    const auto& caps = *static_cast<const tagVideoAnalyseCaps*>(record);
    QJsonObject object;
    if (caps.maxRules)
        object.insert(QStringLiteral("maxRules"), caps.maxRules);
    if (caps.maxRegionPoints)
        object.insert(QStringLiteral("maxRegionPoints"), caps.maxRegionPoints);
    if (caps.maxExcludeRegions)
        object.insert(QStringLiteral("maxExcludeRegions"), caps.maxExcludeRegions);
    if (caps.maxLinePoints)
        object.insert(QStringLiteral("maxLinePoints"), caps.maxLinePoints);
    if (caps.timeSectionNum)
        object.insert(QStringLiteral("timeSectionNum"), caps.timeSectionNum);
    if (caps.complexFilter)
        object.insert(QStringLiteral("complexFilter"), caps.complexFilter);
    if (caps.sceneCapsNum < 0 || caps.sceneCapsNum > KAP_MAX_ANALYSE_SCENES)
        return QJsonValue();   // not an object: the pack fails
    QJsonArray scenes;
    for (int i = 0; i < caps.sceneCapsNum; ++i) {
        // A scene whose counts are past their capacities fails the pack
        // instead of going out as an empty scene.
        QJsonObject scene;
        if (!SceneCapsToJson(caps.sceneCaps[std::size_t(i)], scene))
            return QJsonValue();
        scenes.append(scene);
    }
    if (!scenes.isEmpty())
        object.insert(QStringLiteral("scenes"), scenes);
    return object;
}

}  // namespace

static const bool s_kapAnalyseCapsRegistered = ConfigCodecRegistry::add(
    {"devVideoAnalyse.getCaps", sizeof(tagVideoAnalyseCaps), parseAnalyseCaps, packAnalyseCaps,
     []() -> void* { return new tagVideoAnalyseCaps(); },
     [](void* record) { delete static_cast<tagVideoAnalyseCaps*>(record); }});
