// JSON form of the schedule records (texts in docs/records.md).
#include "TimeRecords.h"

#include "CodecJson.h"

#include <QJsonArray>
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

}  // namespace

void CodeTimeSection(CodecJson::Reader& io, tagTimeSection& section)
{
    codeTimeSection(io, section);
}

void CodeTimeSection(CodecJson::Writer& io, const tagTimeSection& section)
{
    codeTimeSection(io, section);
}

QJsonObject TimeSectionsToJson(const tagTimeSection* sections, int days, int sectionsPerDay)
{
    QJsonObject result;
    if (!sections)
        return result;
    clampShape(days, sectionsPerDay);
    QJsonArray dayList;
    for (int d = 0; d < days; ++d) {
        QJsonArray day;
        for (int s = 0; s < sectionsPerDay; ++s) {
            CodecJson::Writer out;
            codeTimeSection(out, sections[d * sectionsPerDay + s]);
            day.append(out.object());
        }
        while (!day.isEmpty() && day.last().toObject().isEmpty())
            day.removeLast();
        dayList.append(day);
    }
    while (!dayList.isEmpty() && dayList.last().toArray().isEmpty())
        dayList.removeLast();
    if (!dayList.isEmpty())
        result.insert(QLatin1String("days"), dayList);
    return result;
}

bool TimeSectionsFromJson(const QJsonValue& json, tagTimeSection* sections, int days,
                          int sectionsPerDay)
{
    if (!sections)
        return false;
    clampShape(days, sectionsPerDay);
    CodecJson::Reader in(json);
    if (!in.ok())
        return false;
    std::memset(static_cast<void*>(sections), 0,
                sizeof(tagTimeSection) * static_cast<size_t>(days * sectionsPerDay));
    const QJsonValue dayValue = in.value("days");
    if (dayValue.isUndefined())
        return true;
    if (!dayValue.isArray() || dayValue.toArray().size() > days)
        return false;
    const QJsonArray dayList = dayValue.toArray();
    for (int d = 0; d < dayList.size(); ++d) {
        const QJsonValue dv = dayList.at(d);
        if (dv.isNull())
            continue;
        if (!dv.isArray() || dv.toArray().size() > sectionsPerDay)
            return false;
        const QJsonArray day = dv.toArray();
        for (int s = 0; s < day.size(); ++s) {
            CodecJson::Reader item(day.at(s));
            if (!item.ok())
                return false;
            codeTimeSection(item, sections[d * sectionsPerDay + s]);
            if (!item.ok())
                return false;
        }
    }
    return true;
}
