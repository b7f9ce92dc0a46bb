// Weekly schedule editor of one rule: the sections of one day as editable
// rows, a bar per day, and copy/paste of a day or the week into chosen days
// of chosen rules. It edits a working copy; the rule's schedule is written
// only by SaveTimeSections(), and pastes into other rules wait for it too.
#pragma once

#include "TimeRecords.h"

#include <QButtonGroup>
#include <QList>
#include <QMap>
#include <QVector>
#include <QWidget>

class QCheckComboBox;
class QComboBox;
class QRadioButton;
class QScrollArea;
class QTimeSectionWidget;
class QTimeSectionsBar;

class QTimeSettingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QTimeSettingWidget(QWidget* parent = nullptr);
    ~QTimeSettingWidget() override;

    // Set-up: loads "QTimeSettingWidget.ui" from stylePath.
    void SetViewStyle(QString stylePath, QString styleSheet);
    bool InitUI(QString stylePath);
    bool IsValid() const;

    // Per page: sections shown and checked per day (clamped to 0..10).
    void SetTimeSectionNum(int count);

    // Per rule, in this order. sections: the rule's days x sectionsPerDay
    // records (clamped to 7 x 10), or null to edit a cleared working copy.
    void SetTimeSections(tagTimeSection* sections, int days, int sectionsPerDay);
    void SetPasteRules(QList<tagRuleInfo*> rules);
    void ShowTimeSections();

    // At the host's OK.
    bool CheckTimeSections(bool showMessage);
    // Writes the working copy into the rule's schedule, then the pending
    // pastes into the other rules (ApplyPastedRules).
    void SaveTimeSections();

    // Pastes into rules other than the edited one wait here until the host
    // accepts; Cancel or Close (or the next rule) drops them.
    bool HasPendingPastes() const { return !m_mapPendingPastes.isEmpty(); }
    void ApplyPastedRules();
    void DiscardPastedRules();

    // For the hosts and tests.
    tagTimeSection* WorkingCopy() { return m_stuTimeSections; }
    const QList<QTimeSectionWidget*>& SectionWidgets() const { return m_lstSectionWidgets; }
    const QList<QTimeSectionsBar*>& TimeBars() const { return m_lstTimeBars; }
    QWidget* SectionsWidget() const { return m_widSections; }
    int ErrorSection() const { return m_nErrorSection; }
    bool SectionsValid() const { return m_bSectionsValid; }

private slots:
    void WeekDayRadioBtnClicked(int id);
    void TimeSectionInfoEdited(int index);
    void on_m_cmbPasteSrc_currentIndexChanged(int index);
    void on_m_btnCopyCurDay_clicked();
    void on_m_btnCopyWeek_clicked();
    void on_m_btnPaste_clicked();

private:
    void InitWeekDayGroup();
    void InitTimeBars();
    void InitPasteCombos();
    void ResetTimeBars();
    void CreateSectionWidgets();
    void UpdateTimeBars();
    void ShowDay(int day);
    void SetSectionsValid(bool valid);
    void ShowSectionError(bool copy);
    bool IsEditedRule(const tagRuleInfo* rule) const;
    tagTimeSection* PendingSchedule(tagRuleInfo* rule);
    int RecordCount() const;

    QWidget* m_pForm = nullptr;
    QRadioButton* m_rdDays[KAP_SCHEDULE_DAYS] = {};
    QTimeSectionsBar* m_tsbDays[KAP_SCHEDULE_DAYS] = {};
    QScrollArea* m_saTimeSection = nullptr;
    QComboBox* m_cmbPasteSrc = nullptr;
    QCheckComboBox* m_cmbPasteRule = nullptr;
    QCheckComboBox* m_cmbPasteDec = nullptr;
    QWidget* m_wPasteRule = nullptr;
    QWidget* m_widSections = nullptr;
    QButtonGroup m_btgWeekDay;
    QList<QTimeSectionsBar*> m_lstTimeBars;
    QList<QTimeSectionWidget*> m_lstSectionWidgets;
    int m_nSectionNum = 6;
    int m_nDays = 0;
    int m_nSectionsPerDay = 0;
    tagTimeSection* m_pTimeSections = nullptr;
    tagTimeSection m_stuTimeSections[KAP_SCHEDULE_SECTIONS] = {};
    int m_nErrorSection = -1;
    bool m_bSectionsValid = true;
    tagRuleInfo m_stuSelfRule;
    QList<tagRuleInfo*> m_lstPasteRules;
    tagTimeSection m_stuDayCopy[KAP_SECTIONS_PER_DAY] = {};
    tagTimeSection m_stuWeekCopy[KAP_SCHEDULE_SECTIONS] = {};
    // Schedule of another rule -> its pasted 70 records, until applied.
    QMap<tagTimeSection*, QVector<tagTimeSection>> m_mapPendingPastes;
};
