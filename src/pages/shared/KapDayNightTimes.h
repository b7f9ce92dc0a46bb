// The day and night periods of a road scene (and, where the form has it, the
// switch mode between them): eight hour and minute combos found in the page's
// form by object name ("m_cmbDayStartHour" ... "m_cmbNightEndMinute",
// "m_cmbSwitchMode"), filled, shown from and packed into the global record,
// and checked before a save. Each item's data is its number; a value the
// record holds that no item has leaves the combo without a current item and
// is written back unchanged.
#pragma once

#include <QString>

class QComboBox;
class QWidget;
struct AnalyseGlobalRecord;

class KapDayNightTimes
{
public:
    struct Texts {
        QString byColor;         // switch mode items
        QString byBrightness;
        QString same;            // check: a period starts when it ends
        QString intersect;       // check: the periods overlap
    };

    void SetForm(QWidget* form);
    // The eight time combos were found (the switch mode is optional).
    bool IsValid() const;
    void SetTexts(const Texts& texts) { m_texts = texts; }
    // Hours 0 to 23, minutes 0 to 59 in steps of minuteStep; the switch modes.
    void Fill(int minuteStep = 1);

    void Show(const AnalyseGlobalRecord& global);
    void Pack(AnalyseGlobalRecord* global) const;
    // False after a warning with messageParent as parent.
    bool Check(QWidget* messageParent, bool silent = false) const;

private:
    enum { DayStart, DayEnd, NightStart, NightEnd, Times };
    int Minutes(int time) const;

    QComboBox* m_hour[Times] = {};
    QComboBox* m_minute[Times] = {};
    QComboBox* m_switchMode = nullptr;
    Texts m_texts;
};
