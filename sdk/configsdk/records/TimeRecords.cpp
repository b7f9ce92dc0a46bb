// JSON form of the schedule records (texts in docs/records.md).
#include "TimeRecords.h"

#include "CodecJson.h"
#include "CodecJsonQt.h"

#include <algorithm>
#include <cstring>

namespace {

template <class Io, class R>
void codeTimeSection(Io& io, R& r)
{
    io.integer("enable", r.enable);
    io.integer("beginHour", r.beginHour);
    io.integer("beginMinute", r.beginMinute);
    io.integer("beginSecond", r.beginSecond);
    io.integer("endHour", r.endHour);
    io.integer("endMinute", r.endMinute);
    io.integer("endSecond", r.endSecond);
}

void clampShape(int& days, int& sectionsPerDay)
{
    days = std::clamp(days, 0, KAP_SCHEDULE_DAYS);
    sectionsPerDay = std::clamp(sectionsPerDay, 0, KAP_SECTIONS_PER_DAY);
}

// {"days": [[section, ...], ...]} from the schedule object week.
bool readWeek(const CodecJson::Reader& week, tagTimeSection* sections, int days, int sectionsPerDay)
{
    using CodecJson::Kind;
    if (!sections)
        return false;
    clampShape(days, sectionsPerDay);
    if (!week.ok())
        return false;
    std::memset(static_cast<void*>(sections), 0,
                sizeof(tagTimeSection) * static_cast<size_t>(days * sectionsPerDay));
    const CodecJson::Document& doc = week.document();
    const std::uint32_t dayList = week.find("days");
    if (dayList == CodecJson::kNoNode)
        return true;
    if (doc.node(dayList).kind != Kind::Array || doc.node(dayList).count > std::uint32_t(days))
        return false;
    std::uint32_t day = dayList + 1;
    for (std::uint32_t d = 0; d < doc.node(dayList).count; ++d, day = doc.node(day).end) {
        const CodecJson::Node& dv = doc.node(day);
        if (dv.kind == Kind::Null)
            continue;
        if (dv.kind != Kind::Array || dv.count > std::uint32_t(sectionsPerDay))
            return false;
        std::uint32_t at = day + 1;
        for (std::uint32_t s = 0; s < dv.count; ++s, at = doc.node(at).end) {
            CodecJson::Reader item(doc, at);
            if (!item.ok())
                return false;
            codeTimeSection(item, sections[d * std::uint32_t(sectionsPerDay) + s]);
            if (!item.ok())
                return false;
        }
    }
    return true;
}

// The "days" member of a schedule object: one array per day, trailing
// all-zero sections and days dropped, left out when no day is left.
void writeWeek(CodecJson::Writer& week, const tagTimeSection* sections, int days, int sectionsPerDay)
{
    if (!sections || !week.ok())
        return;
    clampShape(days, sectionsPerDay);
    std::string& out = week.text();
    week.beginMember("days");
    out += '[';
    const std::size_t firstDay = out.size();
    std::size_t keptDays = firstDay;
    for (int d = 0; d < days; ++d) {
        if (d)
            out += ',';
        out += '[';
        const std::size_t firstSection = out.size();
        std::size_t keptSections = firstSection;
        for (int s = 0; s < sectionsPerDay; ++s) {
            if (s)
                out += ',';
            CodecJson::Writer item = week.child();
            codeTimeSection(item, sections[d * sectionsPerDay + s]);
            if (item.finish())
                keptSections = out.size();
        }
        out.resize(keptSections);
        out += ']';
        if (keptSections != firstSection)
            keptDays = out.size();
    }
    if (keptDays == firstDay) {
        week.dropMember();
        return;
    }
    out.resize(keptDays);
    out += ']';
    week.endMember();
}

}  // namespace

void CodeTimeSection(CodecJson::Reader& io, tagTimeSection& section)
{
    codeTimeSection(io, section);
}

void CodeTimeSection(CodecJson::Writer& io, const tagTimeSection& section)
{
    codeTimeSection(io, section);
}

void CodeTimeSections(CodecJson::Reader& io, const char* key, tagTimeSection* sections, int days,
                      int sectionsPerDay)
{
    if (io.ok() && !readWeek(CodecJson::Reader(io.document(), io.find(key)), sections, days, sectionsPerDay))
        io.fail();
}

void CodeTimeSections(CodecJson::Writer& io, const char* key, const tagTimeSection* sections, int days,
                      int sectionsPerDay)
{
    if (!io.ok())
        return;
    io.beginMember(key);
    CodecJson::Writer week = io.child();
    writeWeek(week, sections, days, sectionsPerDay);
    if (week.finish())
        io.endMember();
    else
        io.dropMember();
}

QJsonObject TimeSectionsToJson(const tagTimeSection* sections, int days, int sectionsPerDay)
{
    return CodecJson::toQJsonObject(
        [&](CodecJson::Writer& out) { writeWeek(out, sections, days, sectionsPerDay); });
}

bool TimeSectionsFromJson(const QJsonValue& json, tagTimeSection* sections, int days,
                          int sectionsPerDay)
{
    if (!sections)
        return false;
    return CodecJson::fromQJsonValue(json, [&](CodecJson::Reader& in) {
        if (!readWeek(in, sections, days, sectionsPerDay))
            in.fail();
    });
}
