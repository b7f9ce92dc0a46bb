/*
 * Moves the four clock times of the day and night periods between combo boxes and the global
 * record. SetForm finds the boxes and Fill gives them their items; only then can Show select by
 * item data and Pack read the selection back. Check turns the same selections into minutes of the
 * day for the overlap test. While one of the eight time boxes is missing, none of these touches
 * boxes or record, whereas a missing switch mode box is skipped alone.
 */
#include "KapDayNightTimes.h"

#include "GlobalRecords.h"
#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapTrafficChecks.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"

#include <QComboBox>
#include <algorithm>

namespace {
// The combo's item data, or keep when it shows no item (the record's value had none).
void ReadCombo(QComboBox* combo, int32_t* value)
{
    // Without a current item currentData() is invalid and its toInt() gives 0, which would
    // overwrite a value that has no item.
    if (combo && combo->currentIndex() >= 0)
        *value = combo->currentData().toInt();
}
}  // namespace

void KapDayNightTimes::SetForm(QWidget* form)
{
    const auto find = FormChildFinder(form);
    // The order is that of the enum from DayStart to NightEnd; Show and Pack list the record's
    // times in the same order, so index t must mean the same time in all three.
    const char* hours[Times] = {"m_cmbDayStartHour", "m_cmbDayEndHour", "m_cmbNightStartHour", "m_cmbNightEndHour"};
    const char* minutes[Times] = {"m_cmbDayStartMinute", "m_cmbDayEndMinute", "m_cmbNightStartMinute",
                                  "m_cmbNightEndMinute"};
    for (int t = 0; t < Times; ++t) {
        find(m_hour[t], hours[t]);
        find(m_minute[t], minutes[t]);
    }
    find(m_switchMode, "m_cmbSwitchMode");
}

bool KapDayNightTimes::IsValid() const
{
    return std::all_of(std::begin(m_hour), std::end(m_hour), [](QComboBox* c) { return c; })
        && std::all_of(std::begin(m_minute), std::end(m_minute), [](QComboBox* c) { return c; });
}

void KapDayNightTimes::Fill(int minuteStep)
{
    if (!IsValid())
        return;
    if (m_switchMode) {
        m_switchMode->clear();
        m_switchMode->addItem(m_texts.byColor, int(KapSwitchByColor));
        m_switchMode->addItem(m_texts.byBrightness, int(KapSwitchByBrightness));
    }
    // A step of 0 would keep the minute loop from ever reaching 60. A step of 15 gives the items
    // 0, 15, 30 and 45, so a stored minute of 20 then has no item.
    const int step = std::max(minuteStep, 1);
    for (int t = 0; t < Times; ++t) {
        m_hour[t]->clear();
        for (int h = 0; h < 24; ++h)
            m_hour[t]->addItem(QString::number(h), h);
        SetPlainListViewWhenOpened(m_hour[t]);
    }
    for (int t = 0; t < Times; ++t) {
        m_minute[t]->clear();
        for (int m = 0; m < 60; m += step)
            m_minute[t]->addItem(QString::number(m), m);
        SetPlainListViewWhenOpened(m_minute[t]);
    }
}

void KapDayNightTimes::Show(const AnalyseGlobalRecord& g)
{
    if (!IsValid())
        return;
    if (m_switchMode)
        SetComboCurrentData(m_switchMode, g.switchMode);
    const tagClockTime* times[Times] = {&g.dayStart, &g.dayEnd, &g.nightStart, &g.nightEnd};
    for (int t = 0; t < Times; ++t) {
        SetComboCurrentData(m_hour[t], times[t]->hour);
        SetComboCurrentData(m_minute[t], times[t]->minute);
    }
}

void KapDayNightTimes::Pack(AnalyseGlobalRecord* g) const
{
    if (!IsValid())
        return;
    ReadCombo(m_switchMode, &g->switchMode);
    tagClockTime* times[Times] = {&g->dayStart, &g->dayEnd, &g->nightStart, &g->nightEnd};
    for (int t = 0; t < Times; ++t) {
        ReadCombo(m_hour[t], &times[t]->hour);
        ReadCombo(m_minute[t], &times[t]->minute);
        // There is no box for seconds, so a packed time starts on the full minute whatever the
        // record held.
        times[t]->second = 0;
    }
}

int KapDayNightTimes::Minutes(int time) const
{
    // Minutes since midnight: 7 and 30 give 7 * 60 + 30 = 450.
    return m_hour[time]->currentData().toInt() * 60 + m_minute[time]->currentData().toInt();
}

bool KapDayNightTimes::Check(QWidget* messageParent, bool silent) const
{
    if (!IsValid())
        return true;
    const KapTrafficChecks::DayNight result =
        KapTrafficChecks::CheckDayNight(Minutes(DayStart), Minutes(DayEnd), Minutes(NightStart), Minutes(NightEnd));
    if (result == KapTrafficChecks::DayNightApart)
        return true;
    if (!silent)
        ShowMessageBox(KapMessageWarning, result == KapTrafficChecks::DayNightSame ? m_texts.same : m_texts.intersect,
                       messageParent);
    return false;
}
