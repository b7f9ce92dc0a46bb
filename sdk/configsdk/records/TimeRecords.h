// Weekly schedule records of the analytics rules.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>

namespace CodecJson {
class Reader;
class Writer;
}

// Days of a week schedule (Sunday first) and time sections of one day.
constexpr int KAP_SCHEDULE_DAYS = 7;
constexpr int KAP_SECTIONS_PER_DAY = 10;
constexpr int KAP_SCHEDULE_SECTIONS = KAP_SCHEDULE_DAYS * KAP_SECTIONS_PER_DAY;

// One time section of a day. A week schedule is 7 x 10 of them, day-major:
// day d (0 Sunday .. 6 Saturday), section s is record d * 10 + s.
struct tagTimeSection {
    int32_t enable;        // non-zero: the section is in force
    int32_t beginHour;
    int32_t beginMinute;
    int32_t beginSecond;
    int32_t endHour;
    int32_t endMinute;
    int32_t endSecond;
};

// The pages' in-memory record of one rule, as far as the rule editors use it:
// its name and the address of its 7 x 10 schedule (owned by the page).
struct tagRuleInfo {
    QString strRuleName;
    QList<void*> lstPageData;                 // the page's own; not read by the editors
    tagTimeSection* pTimeSections = nullptr;  // 70 records
};

// JSON form of a schedule: {"days": [[section, ...], ...]}, one array of
// sections per day, each section {"enable", "beginHour", ..., "endSecond"}
// with zero fields left out and trailing all-zero sections and days dropped.
// days and sectionsPerDay (clamped to 7 and 10) give the shape of the array
// that sections points at: day d's sections start at d * sectionsPerDay.
QJsonObject TimeSectionsToJson(const tagTimeSection* sections, int days, int sectionsPerDay);
// Reads the JSON form into sections (days x sectionsPerDay records, all of
// them written: what the text leaves out becomes zero). Fails for a value of
// the wrong type, a number out of the 32-bit range, more days or sections
// than the array holds, or a non-object json other than null/undefined.
bool TimeSectionsFromJson(const QJsonValue& json, tagTimeSection* sections, int days,
                          int sectionsPerDay);

// A schedule in the form above as the member key of a record, for the
// codec's field helpers: read as TimeSectionsFromJson reads (a failure fails
// io), written as TimeSectionsToJson writes (left out when empty).
void CodeTimeSections(CodecJson::Reader& io, const char* key, tagTimeSection* sections, int days,
                      int sectionsPerDay);
void CodeTimeSections(CodecJson::Writer& io, const char* key, const tagTimeSection* sections, int days,
                      int sectionsPerDay);
