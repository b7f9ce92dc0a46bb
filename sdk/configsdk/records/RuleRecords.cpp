// Codecs of the rule records (texts in docs/device-texts.md).
#include "RuleRecords.h"

#include "CodecJson.h"

#include <cstring>
#include <type_traits>

namespace {

template <class Io, class P>
void codePoint(Io& io, P& p)
{
    io.integer("x", p.x);
    io.integer("y", p.y);
}

template <class Io, class S>
void codeSize(Io& io, S& s)
{
    io.real("width", s.width);
    io.real("height", s.height);
}

template <class Io, class B>
void codeBox(Io& io, B& b)
{
    io.record("center", b.center, KAP_CODEC_FN(codePoint));
    io.real("scale", b.scale);
}

template <class Io, class R>
void codeObjectFilter(Io& io, R& r)
{
    io.list("sizeBoxes", r.sizeBoxes, r.sizeBoxNum, KAP_CODEC_FN(codeBox));
    io.flag("measureModeValid", r.measureModeValid);
    io.integer("measureMode", r.measureMode);
    io.flag("filterTypeValid", r.filterTypeValid);
    io.integer("filterType", r.filterType);
    io.flag("minSizeValid", r.minSizeValid);
    io.flag("maxSizeValid", r.maxSizeValid);
    io.record("minSize", r.minSize, KAP_CODEC_FN(codeSize));
    io.record("maxSize", r.maxSize, KAP_CODEC_FN(codeSize));
    io.flag("areaValid", r.areaValid);
    io.flag("minAreaValid", r.minAreaValid);
    io.flag("maxAreaValid", r.maxAreaValid);
    io.flag("minAreaSizeValid", r.minAreaSizeValid);
    io.flag("maxAreaSizeValid", r.maxAreaSizeValid);
    io.flag("byArea", r.byArea);
    io.real("minArea", r.minArea);
    io.real("maxArea", r.maxArea);
    io.record("minAreaSize", r.minAreaSize, KAP_CODEC_FN(codeSize));
    io.record("maxAreaSize", r.maxAreaSize, KAP_CODEC_FN(codeSize));
    io.flag("ratioValid", r.ratioValid);
    io.flag("minRatioValid", r.minRatioValid);
    io.flag("maxRatioValid", r.maxRatioValid);
    io.flag("minRatioSizeValid", r.minRatioSizeValid);
    io.flag("maxRatioSizeValid", r.maxRatioSizeValid);
    io.flag("byRatio", r.byRatio);
    io.real("minRatio", r.minRatio);
    io.real("maxRatio", r.maxRatio);
    io.record("minRatioSize", r.minRatioSize, KAP_CODEC_FN(codeSize));
    io.record("maxRatioSize", r.maxRatioSize, KAP_CODEC_FN(codeSize));
    io.list("areaBoxes", r.areaBoxes, r.areaBoxNum, KAP_CODEC_FN(codeBox));
    io.list("ratioBoxes", r.ratioBoxes, r.ratioBoxNum, KAP_CODEC_FN(codeBox));
    io.flag("sizeValid", r.sizeValid);
    io.flag("bySize", r.bySize);
    io.integer("frameValid", r.frameValid);
    io.integer("frameWidth", r.frameWidth);
    io.integer("frameHeight", r.frameHeight);
}

template <class Io, class R>
void codeRule(Io& io, R& r)
{
    io.text("name", r.ruleName);
    io.flag("enable", r.ruleEnable);
    io.integer("sensitivity", r.sensitivity);
    io.integer("jamLineMargin", r.jamLineMargin);
    io.texts("objectTypes", r.objectTypes, r.objectTypeNum);
    io.values("actions", r.actions, r.actionNum);
    io.values("detectTypes", r.detectTypes, r.detectTypeNum);
    io.texts("faceTypes", r.faceTypes, r.faceTypeNum);
    io.values("triggerPositions", r.triggerPositions, r.triggerPositionNum);
    io.values("triggerModes", r.triggerModes, r.triggerModeNum);
    io.integer("direction", r.direction);
    io.integer("detectMode", r.detectMode);
    io.integer("bedSide", r.bedSide);
    io.integer("minTargets", r.minTargets);
    io.integer("maxTargets", r.maxTargets);
    io.integer("decibel", r.decibel);
    io.integer("minDuration", r.minDuration);
    io.integer("minDurationMs", r.minDurationMs);
    io.integer("reportInterval", r.reportInterval);
    io.integer("lane", r.lane);
    io.integer("speedLowerLimit", r.speedLowerLimit);
    io.integer("speedUpperLimit", r.speedUpperLimit);
    io.integer("delayTime", r.delayTime);
    io.integer("parkingAllowedTime", r.parkingAllowedTime);
    CodeTimeSections(io, "timeSections", r.timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    io.record("eventHandler", r.eventHandler, KAP_CODEC_FN(CodeAlarmMessageInfo));
    io.list("region", r.regionPoints, r.regionPointNum, KAP_CODEC_FN(codePoint));
    io.list("line", r.linePoints, r.linePointNum, KAP_CODEC_FN(codePoint));
    io.list("secondLine", r.secondLinePoints, r.secondLinePointNum, KAP_CODEC_FN(codePoint));
    io.list("directionLine", r.directionPoints, r.directionPointNum, KAP_CODEC_FN(codePoint));
    io.list("minRegion", r.minRegionPoints, r.minRegionPointNum, KAP_CODEC_FN(codePoint));
    io.flag("customFilterEnable", r.customFilterEnable);
    io.record("customFilter", r.customFilter, KAP_CODEC_FN(codeObjectFilter));
    io.integer("faceDetectValue", r.faceDetectValue);
    io.integer("audioValueMs", r.audioValueMs);
    io.integer("sceneId", r.sceneId);
    io.list("thirdLine", r.thirdLinePoints, r.thirdLinePointNum, KAP_CODEC_FN(codePoint));
    io.text("turnType", r.turnType);
    io.integer("similarity", r.similarity);
    io.integer("faceRecognitionValueA", r.faceRecognitionValueA);
    io.integer("faceRecognitionValueB", r.faceRecognitionValueB);
    io.integer("maxCandidates", r.maxCandidates);
    io.integer("regionKind", r.regionKind);
    io.integer("recordInterval", r.recordInterval);
}

template <class Io, class R>
void codeRuleCaps(Io& io, R& r)
{
    io.integer("ruleType", r.ruleType);
    io.texts("objectTypes", r.objectTypes, r.objectTypeNum);
    io.texts("actions", r.actions, r.actionNum);
    io.texts("detectTypes", r.detectTypes, r.detectTypeNum);
    io.texts("faceTypes", r.faceTypes, r.faceTypeNum);
    io.flag("supportTriggerPosition", r.supportTriggerPosition);
}

template <class Io, class R>
void codeSceneCaps(Io& io, R& r)
{
    io.text("sceneName", r.sceneName);
    io.list("ruleCaps", r.ruleCaps, r.ruleCapsNum, KAP_CODEC_FN(codeRuleCaps));
    io.flag("supportPixelMode", r.supportPixelMode);
    io.flag("supportMetricMode", r.supportMetricMode);
    io.flag("supportCalibratedPixelMode", r.supportCalibratedPixelMode);
    io.text("trafficSceneType", r.trafficSceneType);
    io.integer("laneDetailMode", r.laneDetailMode);
    io.integer("maxCalibrateAreas", r.maxCalibrateAreas);
    io.flag("supportJitter", r.supportJitter);
    io.flag("supportDejitter", r.supportDejitter);
    io.flag("supportAntiDisturbance", r.supportAntiDisturbance);
    io.flag("supportDetectBalance", r.supportDetectBalance);
    io.texts("subTypes", r.subTypes, r.subTypeNum);
}

template <class Io, class R>
void codeExcludeRegion(Io& io, R& r)
{
    io.list("points", r.points, r.pointNum, KAP_CODEC_FN(codePoint));
}

template <class Io, class R>
void codeAtmRegion(Io& io, R& r)
{
    io.list("points", r.points, r.pointNum, KAP_CODEC_FN(codePoint));
    io.integer("enable", r.enable);
    io.integer("kind", r.kind);
}

template <class Io, class R>
void codeModuleFilter(Io& io, R& r)
{
    io.text("objectType", r.objectType);
    io.record("filter", r.filter, KAP_CODEC_FN(codeObjectFilter));
}

template <class Io, class R>
void codeModule(Io& io, R& r)
{
    // The object filter of a module, in the keys of the filter record.
    io.flag("measureModeValid", r.measureModeValid);
    io.integer("measureMode", r.measureMode);
    io.flag("filterTypeValid", r.filterTypeValid);
    io.integer("filterType", r.filterType);
    io.flag("sizeValid", r.sizeFilterValid);
    io.flag("bySize", r.bySize);
    io.flag("minSizeValid", r.minSizeValid);
    io.flag("maxSizeValid", r.maxSizeValid);
    io.record("minSize", r.minSize, KAP_CODEC_FN(codeSize));
    io.record("maxSize", r.maxSize, KAP_CODEC_FN(codeSize));
    io.list("sizeBoxes", r.sizeCalibrates, r.sizeCalibrateNum, KAP_CODEC_FN(codeBox));
    io.flag("ratioValid", r.ratioFilterValid);
    io.flag("minRatioValid", r.minRatioValid);
    io.flag("maxRatioValid", r.maxRatioValid);
    io.flag("minAreaSizeValid", r.minAreaSizeValid);
    io.flag("maxAreaSizeValid", r.maxAreaSizeValid);
    io.flag("byRatio", r.byRatio);
    io.real("minRatio", r.minRatio);
    io.real("maxRatio", r.maxRatio);
    io.record("minAreaSize", r.minAreaSize, KAP_CODEC_FN(codeSize));
    io.record("maxAreaSize", r.maxAreaSize, KAP_CODEC_FN(codeSize));
    io.flag("areaValid", r.areaFilterValid);
    io.flag("minAreaValid", r.minAreaValid);
    io.flag("maxAreaValid", r.maxAreaValid);
    io.flag("minRatioSizeValid", r.minRatioSizeValid);
    io.flag("maxRatioSizeValid", r.maxRatioSizeValid);
    io.flag("byArea", r.byArea);
    io.real("minArea", r.minArea);
    io.real("maxArea", r.maxArea);
    io.record("minRatioSize", r.minRatioSize, KAP_CODEC_FN(codeSize));
    io.record("maxRatioSize", r.maxRatioSize, KAP_CODEC_FN(codeSize));
    io.list("areaBoxes", r.areaCalibrates, r.areaCalibrateNum, KAP_CODEC_FN(codeBox));
    io.list("ratioBoxes", r.ratioCalibrates, r.ratioCalibrateNum, KAP_CODEC_FN(codeBox));
    io.text("objectType", r.objectType);
    io.flag("antiDisturbance", r.antiDisturbance);
    io.flag("detectBalanceValid", r.detectBalanceValid);
    io.integer("detectBalance", r.detectBalance);
    io.integer("sensitivity", r.sensitivity);
    io.list("detectRegion", r.detectRegion, r.detectRegionPointNum, KAP_CODEC_FN(codePoint));
    io.list("excludeRegions", r.excludeRegions, r.excludeRegionNum, KAP_CODEC_FN(codeExcludeRegion));
    io.flag("analyseModeValid", r.analyseModeValid);
    io.integer("analyseMode", r.analyseMode);
    io.list("atmRegions", r.atmRegions, r.atmRegionNum, KAP_CODEC_FN(codeAtmRegion));
    io.flag("contourAssistedTrack", r.contourAssistedTrack);
    io.flag("detectAccuracyValid", r.detectAccuracyValid);
    io.integer("detectAccuracy", r.detectAccuracy);
    io.list("objectFilters", r.objectFilters, r.objectFilterNum, KAP_CODEC_FN(codeModuleFilter));
    io.integer("sceneId", r.sceneId);
}

template <class Io, class R>
void codeModules(Io& io, R& r)
{
    io.list("modules", r.modules, r.moduleNum, KAP_CODEC_FN(codeModule));
}

template <class R, class F>
QJsonObject toJson(const R& r, F fn)
{
    CodecJson::Writer out;
    fn(out, r);
    return out.ok() ? out.object() : QJsonObject();
}

template <class R, class F>
bool fromJson(const QJsonValue& json, R& r, F fn)
{
    CodecJson::Reader in(json);
    if (in.ok())
        fn(in, r);
    return in.ok();
}

// Rule types are written by key (RuleTypeKeys.h); a code without a key is
// written as a number.
QJsonValue ruleTypeToJson(int code)
{
    if (const char* key = RuleTypeKey(code))
        return QJsonValue(QLatin1String(key));
    return code;
}

bool ruleTypeFromJson(const QJsonValue& v, int32_t& code)
{
    if (v.isString()) {
        const QString key = v.toString();
        for (const tagRuleTypeKey& k : kKapRuleTypeKeys)
            if (key == QLatin1String(k.key)) {
                code = k.code;
                return true;
            }
        return false;
    }
    int32_t n = 0;
    if (!CodecJson::detail::integerFromJson(v, n))
        return false;
    code = n;
    return true;
}

// {"rules": [{"type": "CrossLineDetection", <rule fields>}, ...]}
bool parseRules(CodecJson::Reader& in, void* record)
{
    auto* r = static_cast<AnalyseRuleRecord*>(record);
    const QJsonValue rules = in.value("rules");
    if (!rules.isUndefined() && !rules.isArray())
        return false;
    const QJsonArray list = rules.toArray();
    r->ruleNum = 0;
    if (list.isEmpty())
        return true;
    if (!r->ruleBuffer || r->bufferSize < 0
        || static_cast<qint64>(list.size()) * KAP_RULE_ENTRY_SIZE > r->bufferSize)
        return false;   // the rules do not fit the caller's buffer
    char* at = r->ruleBuffer;
    for (const QJsonValue& item : list) {
        if (!item.isObject())
            return false;
        CodecJson::Reader rule(item.toObject());
        tagRuleEntryHeader head{};
        if (!ruleTypeFromJson(rule.value("type"), head.ruleType))
            return false;
        head.ruleSize = int32_t(sizeof(tagRuleRecord));
        tagRuleRecord body;
        std::memset(&body, 0, sizeof(body));
        rule.readsIntoEmptyRecord();
        codeRule(rule, body);
        if (!rule.ok())
            return false;
        std::memcpy(at, &head, sizeof(head));
        std::memcpy(at + sizeof(head), &body, sizeof(body));
        at += KAP_RULE_ENTRY_SIZE;
        ++r->ruleNum;
    }
    return true;
}

bool packRules(CodecJson::Writer& out, const void* record)
{
    const auto* r = static_cast<const AnalyseRuleRecord*>(record);
    if (r->ruleNum < 0)
        return false;
    if (r->ruleNum > 0
        && (!r->ruleBuffer || r->bufferSize < 0
            || static_cast<qint64>(r->ruleNum) * KAP_RULE_ENTRY_SIZE > r->bufferSize))
        return false;
    if (r->ruleNum == 0)
        return true;
    QJsonArray list;
    const char* at = r->ruleBuffer;
    for (int i = 0; i < r->ruleNum; ++i) {
        tagRuleEntryHeader head;
        std::memcpy(&head, at, sizeof(head));
        if (head.ruleSize != int32_t(sizeof(tagRuleRecord)))
            return false;
        tagRuleRecord body;
        std::memcpy(&body, at + sizeof(head), sizeof(body));
        CodecJson::Writer item;
        codeRule(item, body);
        item.set("type", ruleTypeToJson(head.ruleType));
        if (!item.ok())
            return false;
        list.append(item.object());
        at += KAP_RULE_ENTRY_SIZE;
    }
    out.set("rules", list);
    return true;
}

}  // namespace

void CodeDevicePoint(CodecJson::Reader& io, tagDevicePoint& point) { codePoint(io, point); }
void CodeDevicePoint(CodecJson::Writer& io, const tagDevicePoint& point) { codePoint(io, point); }

QJsonObject ObjectFilterToJson(const tagObjectFilterInfo& filter)
{
    return toJson(filter, KAP_CODEC_FN(codeObjectFilter));
}

bool ObjectFilterFromJson(const QJsonValue& json, tagObjectFilterInfo& filter)
{
    return fromJson(json, filter, KAP_CODEC_FN(codeObjectFilter));
}

QJsonObject SceneCapsToJson(const tagSceneCaps& caps)
{
    return toJson(caps, KAP_CODEC_FN(codeSceneCaps));
}

bool SceneCapsFromJson(const QJsonValue& json, tagSceneCaps& caps)
{
    return fromJson(json, caps, KAP_CODEC_FN(codeSceneCaps));
}

void CodeSceneCaps(CodecJson::Reader& io, tagSceneCaps& caps) { codeSceneCaps(io, caps); }
void CodeSceneCaps(CodecJson::Writer& io, const tagSceneCaps& caps) { codeSceneCaps(io, caps); }

KAP_REGISTER_RECORD_CODEC("VideoAnalyseModule", AnalyseModuleRecord, codeModules);

static const bool s_kapRuleCodecRegistered =
    ConfigCodecRegistry::add({"VideoAnalyseRule", sizeof(AnalyseRuleRecord), parseRules, packRules});
