// JSON form of the schedule records (texts in docs/records.md).
#include "TimeRecords.h"

#include "CodecJson.h"

#include <algorithm>
#include <cstring>

namespace {

// Both readWeek and writeWeek run a section through this one list, so the keys they use cannot
// drift apart.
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

// Negative counts become 0 and larger ones drop to the schedule's limits. The clamped
// sectionsPerDay is also the row stride of the array in both directions.
void clampShape(int& days, int& sectionsPerDay)
{
    days = std::clamp(days, 0, KAP_SCHEDULE_DAYS);
    sectionsPerDay = std::clamp(sectionsPerDay, 0, KAP_SECTIONS_PER_DAY);
}

// {"days": [[section, ...], ...]} from the schedule object week.
bool readWeek(const CodecJson::Reader& week, tagTimeSection* sections, int days, int sectionsPerDay)
{
    if (!sections)
        return false;
    // Clamping has to precede the memset, where a negative product would turn into a huge size_t.
    clampShape(days, sectionsPerDay);
    if (!week.ok())
        return false;
    // Zeroing first lets short lists and null days read as empty sections. A failure further down
    // leaves the array zeroed or partly filled, not restored.
    std::memset(static_cast<void*>(sections), 0,
                sizeof(tagTimeSection) * static_cast<size_t>(days * sectionsPerDay));
    const QJsonValue dayList = week.value("days");
    // A missing "days" is an empty schedule, matching what writeWeek leaves out; an explicit null
    // fails the array test below.
    if (dayList.isUndefined())
        return true;
    if (!dayList.isArray() || dayList.toArray().size() > days)
        return false;
    const QJsonArray dayArray = dayList.toArray();
    for (qsizetype d = 0; d < dayArray.size(); ++d) {
        const QJsonValue dv = dayArray.at(d);
        if (dv.isNull())
            continue;
        if (!dv.isArray() || dv.toArray().size() > sectionsPerDay)
            return false;
        const QJsonArray day = dv.toArray();
        for (qsizetype s = 0; s < day.size(); ++s) {
            CodecJson::Reader item(day.at(s));
            if (!item.ok())
                return false;
            // Sections are stored day by day: with 10 sections per day, day 2, section 3 lands at
            // index 23.
            codeTimeSection(item, sections[d * sectionsPerDay + s]);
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
    // Empty sections and days are written only when a non-empty one follows.
    QJsonArray dayArray;
    // Empty days are only counted until a later day has content: if just days 0 and 2 hold
    // sections, day 1 is written as [] and days 3 onward vanish.
    int emptyDays = 0;
    for (int d = 0; d < days; ++d) {
        QJsonArray day;
        int emptySections = 0;
        for (int s = 0; s < sectionsPerDay; ++s) {
            CodecJson::Writer item;
            codeTimeSection(item, sections[d * sectionsPerDay + s]);
            if (item.object().isEmpty()) {
                ++emptySections;
                continue;
            }
            // Pending empty sections go out as {} so that the next one keeps its position; the
            // loop also brings the counter back to 0.
            for (; emptySections; --emptySections)
                day.append(QJsonObject());
            day.append(item.object());
        }
        if (day.isEmpty()) {
            ++emptyDays;
            continue;
        }
        for (; emptyDays; --emptyDays)
            dayArray.append(QJsonArray());
        dayArray.append(day);
    }
    if (!dayArray.isEmpty())
        week.set("days", dayArray);
}

}  // namespace

void CodeTimeSections(CodecJson::Reader& io, const char* key, tagTimeSection* sections, int days,
                      int sectionsPerDay)
{
    // A reader that has already failed leaves the sections untouched, and a bad week fails the
    // whole enclosing record.
    if (io.ok() && !readWeek(CodecJson::Reader(io.value(key)), sections, days, sectionsPerDay))
        io.fail();
}

void CodeTimeSections(CodecJson::Writer& io, const char* key, const tagTimeSection* sections, int days,
                      int sectionsPerDay)
{
    if (!io.ok())
        return;
    CodecJson::Writer week;
    writeWeek(week, sections, days, sectionsPerDay);
    // An all-zero schedule adds no key to the enclosing object.
    if (!week.object().isEmpty())
        io.set(key, week.object());
}

// Gives the object holding "days" without an outer key; null sections and an all-zero schedule
// both give an empty object.
QJsonObject TimeSectionsToJson(const tagTimeSection* sections, int days, int sectionsPerDay)
{
    CodecJson::Writer out;
    writeWeek(out, sections, days, sectionsPerDay);
    return out.object();
}

bool TimeSectionsFromJson(const QJsonValue& json, tagTimeSection* sections, int days,
                          int sectionsPerDay)
{
    return readWeek(CodecJson::Reader(json), sections, days, sectionsPerDay);
}
