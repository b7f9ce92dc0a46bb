/*
 * Edits a weekly schedule in a working copy, m_stuTimeSections, which holds KAP_SECTIONS_PER_DAY
 * records for each day in turn, and writes it to the caller's array only in SaveTimeSections. The
 * rows edit the checked day's records in place; each edit updates that day's bar and rechecks the
 * rows, and a wrong row blocks day changes and copying. Pastes go into the working copy or, for
 * other rules, into pending schedules applied on save. SetViewStyle must load the form first; then
 * come the section count, the records and paste rules, and last ShowTimeSections.
 */
#include "QTimeSettingWidget.h"

#include "KapComboPopup.h"
#include "KapMessage.h"
#include "QCheckComboBox.h"
#include "QKapUiLoader.h"
#include "QTimeSectionsBar.h"
#include "QTimeSectionWidget.h"

#include <QComboBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Day names: object names of the day buttons and bars, and entry texts.
const char* const s_dayNames[KAP_SCHEDULE_DAYS] = {
    QT_TRANSLATE_NOOP("QTimeSettingWidget", "Sunday"),   QT_TRANSLATE_NOOP("QTimeSettingWidget", "Monday"),
    QT_TRANSLATE_NOOP("QTimeSettingWidget", "Tuesday"),  QT_TRANSLATE_NOOP("QTimeSettingWidget", "Wednesday"),
    QT_TRANSLATE_NOOP("QTimeSettingWidget", "Thursday"), QT_TRANSLATE_NOOP("QTimeSettingWidget", "Friday"),
    QT_TRANSLATE_NOOP("QTimeSettingWidget", "Saturday")};

// Loads the form; also makes the two widget classes the form needs when the
// module's loader does not know them yet.
class TimeSettingFormLoader : public QKapUiLoader
{
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        if (className == QLatin1String("QTimeSectionsBar") || className == QLatin1String("QCheckComboBox")) {
            QWidget* w = className == QLatin1String("QTimeSectionsBar")
                             ? static_cast<QWidget*>(new QTimeSectionsBar(parent))
                             : static_cast<QWidget*>(new QCheckComboBox(parent));
            // InitUI looks the controls up by object name, so a widget made here must carry the
            // name given in the form.
            w->setObjectName(name);
            return w;
        }
        return QKapUiLoader::createWidget(className, parent, name);
    }
};

QWidget* loadTimeSettingForm(const QString& stylePath, QWidget* parent)
{
    TimeSettingFormLoader loader;
    loader.SetUiPath(stylePath);
    return loader.LoadUi(QStringLiteral("QTimeSettingWidget.ui"), parent);
}

tagTimeSection wholeDay(int enable)
{
    // The values follow the field order of tagTimeSection: enable, begin hour, minute and second,
    // then the end time.
    return tagTimeSection{enable, 0, 0, 0, 23, 59, 59};
}

}  // namespace

QTimeSettingWidget::QTimeSettingWidget(QWidget* parent)
    : QWidget(parent)
    , m_widSections(new QWidget(this))
{
    m_widSections->setProperty("TimeScrollAreaBG", true);
    m_widSections->hide();
    // Gives the copy buffers a usable content before any copy is made: the first section of each
    // day is enabled for the whole day and the others are disabled, so an early paste yields that
    // schedule.
    for (int s = 0; s < KAP_SECTIONS_PER_DAY; ++s)
        m_stuDayCopy[s] = wholeDay(s == 0 ? 1 : 0);
    for (int i = 0; i < KAP_SCHEDULE_SECTIONS; ++i)
        m_stuWeekCopy[i] = m_stuDayCopy[i % KAP_SECTIONS_PER_DAY];
}

QTimeSettingWidget::~QTimeSettingWidget()
{
    // The rows are also children of m_widSections; deleting them here takes them out of it, so
    // Qt's later deletion of children does not meet them again.
    qDeleteAll(m_lstSectionWidgets);
    m_lstSectionWidgets.clear();
}

void QTimeSettingWidget::SetViewStyle(QString stylePath, QString styleSheet)
{
    if (!InitUI(stylePath))
        return;
    // The same (empty) sheet again would restyle the whole form for nothing.
    if (styleSheet != this->styleSheet())
        setStyleSheet(styleSheet);
    // The scroll area reparents the container, which hides it, hence the explicit show. The steps
    // after it use the form's pointers without a null test and rely on InitUI having succeeded.
    m_saTimeSection->setWidget(m_widSections);
    m_widSections->show();
    InitWeekDayGroup();
    InitTimeBars();
    InitPasteCombos();
}

bool QTimeSettingWidget::InitUI(QString stylePath)
{
    if (m_pForm) {
        // The sections container belongs to the editor, not to the old form.
        if (m_saTimeSection && m_saTimeSection->widget() == m_widSections) {
            // A scroll area owns its widget: deleting the form without this would destroy the
            // container and its rows, and m_lstSectionWidgets would hold dangling pointers.
            m_saTimeSection->takeWidget();
            m_widSections->setParent(this);
            m_widSections->hide();
        }
        // buttons() returns a copy of the list, so removing buttons does not disturb the loop.
        for (QAbstractButton* b : m_btgWeekDay.buttons())
            m_btgWeekDay.removeButton(b);
        m_pForm->setParent(nullptr);
        delete m_pForm;
        m_pForm = nullptr;
    }
    // Reset before loading, so that a failed load leaves nulls, which IsValid detects, instead of
    // pointers into the deleted form.
    std::fill(std::begin(m_rdDays), std::end(m_rdDays), nullptr);
    std::fill(std::begin(m_tsbDays), std::end(m_tsbDays), nullptr);
    m_saTimeSection = nullptr;
    m_cmbPasteSrc = nullptr;
    m_cmbPasteRule = nullptr;
    m_cmbPasteDec = nullptr;
    m_wPasteRule = nullptr;
    m_lstTimeBars.clear();

    m_pForm = loadTimeSettingForm(stylePath, this);
    if (!m_pForm)
        return false;
    // The form fills the editor.
    if (!layout()) {
        // The layout belongs to the editor and outlives a replaced form, so it is made only once.
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    layout()->addWidget(m_pForm);
    // The untranslated day names complete the object names, as in m_rdSunday and m_tsbSunday;
    // changing an entry of s_dayNames breaks the lookup.
    for (int d = 0; d < KAP_SCHEDULE_DAYS; ++d)
        m_rdDays[d] = findChild<QRadioButton*>(QString("m_rd%1").arg(s_dayNames[d]));
    for (int d = 0; d < KAP_SCHEDULE_DAYS; ++d)
        m_tsbDays[d] = findChild<QTimeSectionsBar*>(QString("m_tsb%1").arg(s_dayNames[d]));
    m_saTimeSection = findChild<QScrollArea*>("m_saTimeSection");
    m_cmbPasteSrc = findChild<QComboBox*>("m_cmbPasteSrc");
    m_cmbPasteRule = findChild<QCheckComboBox*>("m_cmbPasteRule");
    m_cmbPasteDec = findChild<QCheckComboBox*>("m_cmbPasteDec");
    m_wPasteRule = findChild<QWidget*>("m_wPasteRule");
    if (!IsValid())
        return false;
    // The form is built at run time, so the on_m_ slots are connected here, once the controls
    // exist. Connections to an earlier form ended with its controls.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QTimeSettingWidget::IsValid() const
{
    // One missing control makes the whole form count as unusable, which lets code behind this test
    // use these pointers directly.
    if (!m_pForm || !m_saTimeSection || !m_cmbPasteSrc || !m_cmbPasteRule || !m_cmbPasteDec
        || !m_wPasteRule)
        return false;
    for (int d = 0; d < KAP_SCHEDULE_DAYS; ++d)
        if (!m_rdDays[d] || !m_tsbDays[d])
            return false;
    return true;
}

void QTimeSettingWidget::InitWeekDayGroup()
{
    m_btgWeekDay.setExclusive(true);
    for (QAbstractButton* b : m_btgWeekDay.buttons())
        m_btgWeekDay.removeButton(b);
    // The button id is the day index, so checkedId() can be used directly to find a day's records
    // and bar.
    for (int d = 0; d < KAP_SCHEDULE_DAYS; ++d)
        m_btgWeekDay.addButton(m_rdDays[d], d);
    // The button group outlives the form and this runs for each loaded style; without
    // UniqueConnection one click would call the slot several times.
    connect(&m_btgWeekDay, &QButtonGroup::idClicked, this,
            &QTimeSettingWidget::WeekDayRadioBtnClicked, Qt::UniqueConnection);
}

void QTimeSettingWidget::InitTimeBars()
{
    m_lstTimeBars.clear();
    for (int d = 0; d < KAP_SCHEDULE_DAYS; ++d)
        m_lstTimeBars.append(m_tsbDays[d]);
}

void QTimeSettingWidget::InitPasteCombos()
{
    SetPlainListViewWhenOpened(m_cmbPasteSrc);
    m_cmbPasteSrc->clear();
    m_cmbPasteSrc->addItem(tr("Current Day"), 0);
    m_cmbPasteSrc->addItem(tr("Whole Week"), 1);
    m_cmbPasteRule->SetHasAllItem(true);
    m_cmbPasteDec->SetHasAllItem(true);
    // Whole Week carries 7, one past the day indices 0 to 6, and pasting recognises it by that
    // number. It is added first because the paste source handler checks it as item 0.
    m_cmbPasteDec->AddItem(tr("Whole Week"), true, 7);
    for (int d = 0; d < KAP_SCHEDULE_DAYS; ++d)
        m_cmbPasteDec->AddItem(tr(s_dayNames[d]), true, d);
}

void QTimeSettingWidget::SetTimeSectionNum(int count)
{
    m_nSectionNum = std::clamp(count, 0, KAP_SECTIONS_PER_DAY);
    // Empties the working copy even without a usable form, so the count has to be set before the
    // records are loaded and shown.
    std::fill(std::begin(m_stuTimeSections), std::end(m_stuTimeSections), tagTimeSection{});
    if (!IsValid())
        return;
    ResetTimeBars();
    CreateSectionWidgets();
}

// Rebuilds the blocks of each bar for a full day in seconds; they get their places later, in
// UpdateTimeBars.
void QTimeSettingWidget::ResetTimeBars()
{
    for (QTimeSectionsBar* bar : m_lstTimeBars) {
        bar->SetTimeRange(QTime(0, 0, 0), QTime(23, 59, 59));
        bar->SetTimeUnit(2);
        bar->SetSectionNum(m_nSectionNum);
    }
}

void QTimeSettingWidget::CreateSectionWidgets()
{
    // Lays the rows out in two columns with three lines in view. A scroll area of 620 by 301 gives
    // cells of 300 by 100: row 5 then sits at 300, 200, and six rows need 600 by 300.
    const int columnWidth = (m_saTimeSection->width() - 20) / 2;
    const int rowHeight = (m_saTimeSection->height() - 1) / 3;
    m_widSections->setMinimumSize(2 * columnWidth, (m_nSectionNum / 2) * rowHeight);
    // Each page load sets the count again: rows of the same count are
    // cleared in place rather than built anew.
    if (m_lstSectionWidgets.size() == m_nSectionNum) {
        for (int i = 0; i < m_nSectionNum; ++i) {
            QTimeSectionWidget* row = m_lstSectionWidgets.at(i);
            // Index and signal connection stay from the row's creation. Clear drops its record
            // pointer, so the row edits nothing until ShowDay binds it again.
            row->Clear();
            row->setGeometry((i % 2) * columnWidth, (i / 2) * rowHeight, columnWidth, rowHeight);
        }
        return;
    }
    qDeleteAll(m_lstSectionWidgets);
    m_lstSectionWidgets.clear();
    for (int i = 0; i < m_nSectionNum; ++i) {
        auto* row = new QTimeSectionWidget(m_widSections);
        row->SetIndex(i);
        row->setGeometry((i % 2) * columnWidth, (i / 2) * rowHeight, columnWidth, rowHeight);
        // A child added to a parent that is already visible stays hidden until it is shown.
        row->show();
        connect(row, &QTimeSectionWidget::TimeSectionEdited, this,
                &QTimeSettingWidget::TimeSectionInfoEdited);
        m_lstSectionWidgets.append(row);
    }
}

int QTimeSettingWidget::RecordCount() const
{
    return m_nDays * m_nSectionsPerDay;
}

void QTimeSettingWidget::SetTimeSections(tagTimeSection* sections, int days, int sectionsPerDay)
{
    if (sections) {
        m_pTimeSections = sections;
        // Never more than the working copy holds.
        m_nDays = std::clamp(days, 0, KAP_SCHEDULE_DAYS);
        m_nSectionsPerDay = std::clamp(sectionsPerDay, 0, KAP_SECTIONS_PER_DAY);
        return;
    }
    // Without a caller's array the working copy itself becomes the schedule, with each section
    // disabled and spanning the whole day. Loading and saving compare the pointers and skip the
    // copy in this case.
    std::fill(std::begin(m_stuTimeSections), std::end(m_stuTimeSections), wholeDay(0));
    m_pTimeSections = m_stuTimeSections;
}

void QTimeSettingWidget::SetPasteRules(QList<tagRuleInfo*> rules)
{
    DiscardPastedRules();
    m_lstPasteRules = rules;
    if (!IsValid())
        return;
    const int n = int(rules.size());
    m_cmbPasteRule->Clear();
    // Select All carries the rule count, one past the last rule index: three rules give the
    // entries 3, 0, 1 and 2.
    m_cmbPasteRule->AddItem(tr("Select All"), true, n);
    // A null rule still gets an entry, with empty text; pasting skips it later.
    for (int i = 0; i < n; ++i)
        m_cmbPasteRule->AddItem(rules.at(i) ? rules.at(i)->strRuleName : QString(), true, i);
    if (n == 0) {
        // With no other rules the edited schedule is the only target. Select All then carries 0
        // while the list holds one rule, so pasting does not read it as "all" but as index 0,
        // which is m_stuSelfRule.
        m_wPasteRule->hide();
        m_stuSelfRule.strRuleName.clear();
        m_stuSelfRule.pTimeSections = m_pTimeSections;
        m_lstPasteRules.append(&m_stuSelfRule);
    } else {
        m_wPasteRule->show();
    }
}

void QTimeSettingWidget::ShowTimeSections()
{
    DiscardPastedRules();
    // Comes before the day is selected, because setChecked has no effect on a button that an
    // earlier error left uncheckable.
    SetSectionsValid(true);
    if (m_pTimeSections && m_pTimeSections != m_stuTimeSections)
        std::copy(m_pTimeSections, m_pTimeSections + RecordCount(), m_stuTimeSections);
    if (!IsValid())
        return;
    // Checking a button from code does not emit idClicked, so the day's rows are filled by the
    // ShowDay call below.
    m_rdDays[0]->setChecked(true);
    UpdateTimeBars();
    ShowDay(0);
}

void QTimeSettingWidget::UpdateTimeBars()
{
    for (int d = 0; d < m_lstTimeBars.size(); ++d) {
        // The bars point into the working copy, so after an edit UpdateSection alone is enough to
        // show the new times.
        m_lstTimeBars.at(d)->SetTimeSections(&m_stuTimeSections[d * KAP_SECTIONS_PER_DAY],
                                             KAP_SECTIONS_PER_DAY);
        m_lstTimeBars.at(d)->UpdateSections();
    }
}

void QTimeSettingWidget::ShowDay(int day)
{
    // Also covers the -1 that checkedId() returns when no day is checked.
    if (day < 0 || day >= KAP_SCHEDULE_DAYS)
        return;
    for (int j = 0; j < m_lstSectionWidgets.size(); ++j) {
        QTimeSectionWidget* row = m_lstSectionWidgets.at(j);
        // Binds before showing, since ShowTimeSection without an argument reads the bound record.
        // With eight sections a day, row 1 of day 2 would be record 17.
        row->SetTimeSection(&m_stuTimeSections[day * KAP_SECTIONS_PER_DAY + j]);
        row->ShowTimeSection();
    }
}

// Looks at the rows on show, so just at the current day, and stops at the first wrong one. Its
// index stays in m_nErrorSection for ShowSectionError, which may report it later.
bool QTimeSettingWidget::CheckTimeSections(bool showMessage)
{
    for (int i = 0; i < m_lstSectionWidgets.size(); ++i) {
        if (!m_lstSectionWidgets.at(i)->CheckTimeSection()) {
            m_nErrorSection = i;
            if (showMessage)
                ShowMessageBox(KapMessageWarning,
                               tr("Period %1 error! Begin time is over end time!").arg(i + 1), nullptr);
            return false;
        }
    }
    return true;
}

void QTimeSettingWidget::SaveTimeSections()
{
    // The edited schedule is written first and the pastes into other rules after it; until this
    // call neither has reached the caller's arrays.
    if (m_pTimeSections && m_pTimeSections != m_stuTimeSections)
        std::copy(m_stuTimeSections, m_stuTimeSections + RecordCount(), m_pTimeSections);
    ApplyPastedRules();
}

void QTimeSettingWidget::ApplyPastedRules()
{
    // The key is the rule's own array and the value its full new schedule. The map is emptied
    // afterwards, so a second save does not write old pastes again.
    for (auto it = m_mapPendingPastes.cbegin(); it != m_mapPendingPastes.cend(); ++it)
        std::copy(it.value().cbegin(), it.value().cend(), it.key());
    m_mapPendingPastes.clear();
}

void QTimeSettingWidget::DiscardPastedRules()
{
    m_mapPendingPastes.clear();
}

void QTimeSettingWidget::SetSectionsValid(bool valid)
{
    // Read before the loop, because setCheckable(false) also unchecks a button.
    const int checked = m_btgWeekDay.checkedId();
    m_bSectionsValid = valid;
    // While a section is wrong, only the current day stays checkable. A click on another day still
    // emits its signal, which brings up the message, but cannot move the selection.
    for (QAbstractButton* b : m_btgWeekDay.buttons())
        b->setCheckable(valid);
    if (QAbstractButton* b = m_btgWeekDay.button(checked)) {
        b->setCheckable(true);
        b->setChecked(true);
    }
}

void QTimeSettingWidget::ShowSectionError(bool copy)
{
    const QString text = copy ? tr("Period %1 error! Begin time is over end time! Copy Failed!")
                              : tr("Period %1 error! Begin time is over end time!");
    ShowMessageBox(KapMessageWarning, text.arg(m_nErrorSection + 1), nullptr);
}

void QTimeSettingWidget::TimeSectionInfoEdited(int index)
{
    const int day = m_btgWeekDay.checkedId();
    if (day >= 0 && day < m_lstTimeBars.size())
        m_lstTimeBars.at(day)->UpdateSection(index);
    // Checks silently, as a begin time may be past the end time just while the user is changing
    // both; the message waits until a day change or copy is tried.
    SetSectionsValid(CheckTimeSections(false));
}

void QTimeSettingWidget::WeekDayRadioBtnClicked(int)
{
    // The current day is still checked and its rows are still bound, so there is nothing to
    // restore after the message.
    if (!m_bSectionsValid) {
        ShowSectionError(false);
        return;
    }
    ShowDay(m_btgWeekDay.checkedId());
}

void QTimeSettingWidget::on_m_cmbPasteSrc_currentIndexChanged(int index)
{
    if (!m_cmbPasteDec)
        return;
    if (index == 0) {
        m_cmbPasteDec->setEnabled(true);
    } else if (index == 1) {
        // A whole-week source replaces all days of the target, so the day choice is fixed to Whole
        // Week and locked.
        m_cmbPasteDec->setEnabled(false);
        m_cmbPasteDec->SetItemChecked(0, true);
    }
}

void QTimeSettingWidget::on_m_btnCopyCurDay_clicked()
{
    if (!m_bSectionsValid) {
        ShowSectionError(true);
        return;
    }
    const int day = m_btgWeekDay.checkedId();
    // Takes the day's full set of records, including those beyond the number of rows on show.
    if (day >= 0 && day < KAP_SCHEDULE_DAYS)
        std::copy_n(&m_stuTimeSections[day * KAP_SECTIONS_PER_DAY], KAP_SECTIONS_PER_DAY, m_stuDayCopy);
}

void QTimeSettingWidget::on_m_btnCopyWeek_clicked()
{
    if (!m_bSectionsValid) {
        ShowSectionError(true);
        return;
    }
    std::copy(std::begin(m_stuTimeSections), std::end(m_stuTimeSections), m_stuWeekCopy);
}

bool QTimeSettingWidget::IsEditedRule(const tagRuleInfo* rule) const
{
    // Such a rule must be pasted into the working copy: saving applies pending schedules last, so
    // a pending entry for the same array would overwrite the edits.
    return rule == &m_stuSelfRule || rule->pTimeSections == m_pTimeSections;
}

// The first paste starts from the rule's present schedule and later ones build on the result, so
// pasting a single day keeps the other days. The rule's array must hold KAP_SCHEDULE_SECTIONS
// records, as that many are read here and written on save. Rules that share an array share one
// entry.
tagTimeSection* QTimeSettingWidget::PendingSchedule(tagRuleInfo* rule)
{
    auto it = m_mapPendingPastes.find(rule->pTimeSections);
    if (it == m_mapPendingPastes.end())
        it = m_mapPendingPastes.insert(
            rule->pTimeSections,
            QVector<tagTimeSection>(rule->pTimeSections, rule->pTimeSections + KAP_SCHEDULE_SECTIONS));
    return it.value().data();
}

void QTimeSettingWidget::on_m_btnPaste_clicked()
{
    if (!IsValid())
        return;
    const int ruleCount = int(m_lstPasteRules.size());
    QList<int> rules;
    const QList<QVariant> ruleData = m_cmbPasteRule->GetCheckedItemData();
    // With three rules, a leading 3 selects the indices 0, 1 and 2; otherwise the checked entries
    // carry the indices themselves, such as 0 and 2.
    if (!ruleData.isEmpty() && ruleData.first().toInt() == ruleCount) {
        for (int i = 0; i < ruleCount; ++i)
            rules.append(i);
    } else {
        for (const QVariant& v : ruleData)
            rules.append(v.toInt());
    }
    QList<int> days;
    const QList<QVariant> dayData = m_cmbPasteDec->GetCheckedItemData();
    if (!dayData.isEmpty() && dayData.first().toInt() == 7) {
        for (int d = 0; d < KAP_SCHEDULE_DAYS; ++d)
            days.append(d);
    } else {
        for (const QVariant& v : dayData)
            days.append(v.toInt());
    }
    // With no current item the source becomes -1 and nothing is pasted.
    const int source = m_cmbPasteSrc->currentData().isValid() ? m_cmbPasteSrc->currentData().toInt() : -1;
    if (source != 0 && source != 1)
        return;

    bool editedChanged = false;
    for (int r : rules) {
        if (r < 0 || r >= ruleCount)
            continue;
        tagRuleInfo* rule = m_lstPasteRules.at(r);
        if (!rule)
            continue;
        const bool edited = IsEditedRule(rule);
        // Another rule needs an array to read from and save to; the edited one does not, as its
        // target is the working copy.
        if (!edited && !rule->pTimeSections)
            continue;
        tagTimeSection* target = edited ? m_stuTimeSections : PendingSchedule(rule);
        // The week buffer replaces the target's whole schedule and ignores the day list; the day
        // buffer is repeated into each chosen day.
        if (source == 1) {
            std::copy(std::begin(m_stuWeekCopy), std::end(m_stuWeekCopy), target);
        } else {
            for (int d : days)
                if (d >= 0 && d < KAP_SCHEDULE_DAYS)
                    std::copy_n(m_stuDayCopy, KAP_SECTIONS_PER_DAY, target + d * KAP_SECTIONS_PER_DAY);
        }
        editedChanged = editedChanged || edited;
    }
    // Pending pastes into other rules change nothing on show, so the bars and rows are refreshed
    // only when the working copy was a target.
    if (editedChanged) {
        const int day = m_btgWeekDay.checkedId();
        UpdateTimeBars();
        ShowDay(day);
        if (QAbstractButton* b = m_btgWeekDay.button(day))
            b->setChecked(true);
    }
}
