// Schedule editor with its section rows and day bars, built from the real
// forms and driven through their widgets.
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QCheckComboBox.h"
#include "QTimeSectionWidget.h"
#include "QTimeSectionsBar.h"
#include "QTimeSettingWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <vector>

namespace {

template <class T>
T* part(QObject* owner, const char* name)
{
    return owner->findChild<T*>(name);
}

struct Rule {
    tagRuleInfo info;
    std::vector<tagTimeSection> schedule = std::vector<tagTimeSection>(KAP_SCHEDULE_SECTIONS);
    Rule(const QString& name, int seed)
    {
        info.strRuleName = name;
        info.pTimeSections = schedule.data();
        for (int i = 0; i < KAP_SCHEDULE_SECTIONS; ++i)
            schedule[i] = {i % 10 == 0 ? 1 : 0, seed, i % 10, 0, seed + 1, 0, 0};
    }
};

bool sameSchedule(const tagTimeSection* a, const tagTimeSection* b, int count = KAP_SCHEDULE_SECTIONS)
{
    return std::memcmp(a, b, sizeof(tagTimeSection) * count) == 0;
}

// A click on the indicator of a check box or radio button (their centre may
// lie outside the part that takes clicks).
void clickBox(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

QCheckBox* comboBox(QCheckComboBox* combo, const QString& text)
{
    // Boxes of entries removed earlier are deleted later; let them go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QCheckBox* box : combo->findChildren<QCheckBox*>())
        if (box->text() == text)
            return box;
    return nullptr;
}

// Checks exactly the entries named (the select-all entry is unchecked first).
void chooseOnly(QCheckComboBox* combo, const QStringList& texts)
{
    combo->SetItemChecked(0, true);
    combo->SetItemChecked(0, false);
    for (const QString& t : texts) {
        QCheckBox* box = comboBox(combo, t);
        QVERIFY2(box, qPrintable(t));
        box->click();
    }
}

}  // namespace

class TestLinkageSchedule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterKapModuleWidgets(); }
    void init();
    void cleanup();

    void rowReportsOnlyEdits();
    void rowCheck_data();
    void rowCheck();
    void barBlockGeometry_data();
    void barBlockGeometry();
    void barRangeAndCounts();

    void editorForm();
    void sectionLayout_data();
    void sectionLayout();
    void countSetAgainClearsRows();
    void periodErrors();
    void equalBeginAndEndPasses();
    void copyPasteDays();
    void pasteIntoOtherRulesWaitsForOk();
    void pasteWholeWeek();
    void pasteWithoutRuleList();
    void hiddenSectionsTravel();
    void shapeClampedToWorkingCopy();

private:
    QTimeSettingWidget* makeEditor(int sections = 6);
    QTimeSectionWidget* row(int i) { return m_editor->SectionWidgets().at(i); }
    QRadioButton* day(const char* name) { return m_editor->findChild<QRadioButton*>(name); }
    QPushButton* button(const char* name) { return m_editor->findChild<QPushButton*>(name); }
    void setRow(int i, bool enable, QTime begin, QTime end);

    QList<KapMessageRecord> m_messages;
    QTimeSettingWidget* m_editor = nullptr;
};

void TestLinkageSchedule::init()
{
    m_messages.clear();
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
    QTest::failOnWarning(QRegularExpression("connectSlotsByName"));
}

void TestLinkageSchedule::cleanup()
{
    delete m_editor;
    m_editor = nullptr;
    SetKapMessageRecorder(nullptr);
}

QTimeSettingWidget* TestLinkageSchedule::makeEditor(int sections)
{
    m_editor = new QTimeSettingWidget;
    m_editor->resize(520, 520);
    m_editor->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    m_editor->show();
    if (!QTest::qWaitForWindowExposed(m_editor))
        return nullptr;
    m_editor->SetTimeSectionNum(sections);
    return m_editor;
}

void TestLinkageSchedule::setRow(int i, bool enable, QTime begin, QTime end)
{
    QTimeSectionWidget* r = row(i);
    if (part<QCheckBox>(r, "m_ckEnable")->isChecked() != enable)
        clickBox(part<QCheckBox>(r, "m_ckEnable"));
    part<QTimeEdit>(r, "m_tedtBeginTime")->setTime(begin);
    part<QTimeEdit>(r, "m_tedtEndTime")->setTime(end);
}

void TestLinkageSchedule::rowReportsOnlyEdits()
{
    QTimeSectionWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.SetIndex(4);
    QSignalSpy edited(&w, &QTimeSectionWidget::TimeSectionEdited);

    // Without a record, edits are neither written nor reported.
    clickBox(part<QCheckBox>(&w, "m_ckEnable"));
    QCOMPARE(edited.count(), 0);

    tagTimeSection s = {1, 8, 15, 30, 17, 45, 10};
    w.SetTimeSection(&s);
    w.ShowTimeSection();
    QVERIFY(part<QCheckBox>(&w, "m_ckEnable")->isChecked());
    QCOMPARE(part<QTimeEdit>(&w, "m_tedtBeginTime")->time(), QTime(8, 15, 30));
    QCOMPARE(part<QTimeEdit>(&w, "m_tedtEndTime")->time(), QTime(17, 45, 10));
    QCOMPARE(edited.count(), 0);

    clickBox(part<QCheckBox>(&w, "m_ckEnable"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toInt(), 4);
    QCOMPARE(s.enable, 0);

    part<QTimeEdit>(&w, "m_tedtEndTime")->setFocus();
    part<QTimeEdit>(&w, "m_tedtEndTime")->setTime(QTime(20, 1, 2));
    QCOMPARE(edited.count(), 2);
    QCOMPARE(s.endHour, 20);
    QCOMPARE(s.endMinute, 1);
    QCOMPARE(s.endSecond, 2);

    // Showing another record writes nothing back into the first.
    tagTimeSection other = {0, 1, 2, 3, 4, 5, 6};
    w.ShowTimeSection(&other);
    QCOMPARE(edited.count(), 2);
    QCOMPARE(s.beginHour, 8);
    w.ShowTimeSection(nullptr);
    QCOMPARE(part<QTimeEdit>(&w, "m_tedtBeginTime")->time(), QTime(8, 15, 30));
}

void TestLinkageSchedule::rowCheck_data()
{
    QTest::addColumn<int>("enable");
    QTest::addColumn<QTime>("begin");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<bool>("ok");
    QTest::newRow("equal") << 1 << QTime(8, 0, 0) << QTime(8, 0, 0) << true;
    QTest::newRow("reversed") << 1 << QTime(9, 0, 0) << QTime(8, 59, 59) << false;
    QTest::newRow("reversed, unchecked") << 0 << QTime(9, 0, 0) << QTime(8, 59, 59) << true;
    QTest::newRow("ordered") << 1 << QTime(0, 0, 0) << QTime(23, 59, 59) << true;
}

void TestLinkageSchedule::rowCheck()
{
    QFETCH(int, enable);
    QFETCH(QTime, begin);
    QFETCH(QTime, end);
    QFETCH(bool, ok);
    tagTimeSection s = {enable, begin.hour(), begin.minute(), begin.second(),
                        end.hour(), end.minute(), end.second()};
    QTimeSectionWidget w;
    w.SetTimeSection(&s);
    w.ShowTimeSection();
    QCOMPARE(w.CheckTimeSection(), ok);
}

void TestLinkageSchedule::barBlockGeometry_data()
{
    QTest::addColumn<int>("enable");
    QTest::addColumn<QTime>("begin");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::newRow("afternoon") << 1 << QTime(12, 0) << QTime(18, 0) << QRect(192, 0, 96, 21) << true;
    QTest::newRow("afternoon, disabled") << 0 << QTime(12, 0) << QTime(18, 0) << QRect(192, 0, 96, 21)
                                         << false;
    QTest::newRow("whole day") << 1 << QTime(0, 0) << QTime(23, 59, 59) << QRect(0, 0, 383, 21) << true;
}

void TestLinkageSchedule::barBlockGeometry()
{
    QFETCH(int, enable);
    QFETCH(QTime, begin);
    QFETCH(QTime, end);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QTimeSectionsBar bar;
    QCOMPARE(part<QWidget>(&bar, "m_widTimeSections")->width(), 383);
    tagTimeSection s = {enable, begin.hour(), begin.minute(), begin.second(),
                        end.hour(), end.minute(), end.second()};
    bar.SetSectionNum(1);
    bar.SetTimeSections(&s, 1);
    bar.UpdateSections();
    QCOMPARE(bar.SectionBlocks().at(0)->geometry(), geometry);
    QCOMPARE(!bar.SectionBlocks().at(0)->isHidden(), visible);

    // One block re-placed after an edit.
    s.enable = 1;
    s.beginHour = 6;
    bar.UpdateSection(0);
    QCOMPARE(bar.SectionBlocks().at(0)->x(), qRound(6 * 3600 * 383 / 86399.0));
    QVERIFY(!bar.SectionBlocks().at(0)->isHidden());
}

void TestLinkageSchedule::barRangeAndCounts()
{
    QTimeSectionsBar bar;
    tagTimeSection day[4] = {};
    for (tagTimeSection& s : day)
        s = {1, 12, 0, 0, 18, 0, 0};
    // A reversed range falls back to the whole day.
    bar.SetTimeRange(QTime(10, 0), QTime(9, 0));
    bar.SetSectionNum(6);
    bar.SetTimeSections(day, 4);
    bar.UpdateSections();
    QCOMPARE(bar.SectionBlocks().size(), 6);
    QCOMPARE(bar.SectionBlocks().at(3)->geometry(), QRect(192, 0, 96, 21));
    QVERIFY(bar.SectionBlocks().at(4)->isHidden());
    QVERIFY(bar.SectionBlocks().at(5)->isHidden());
    bar.UpdateSection(5);   // beyond the records: stays hidden
    QVERIFY(bar.SectionBlocks().at(5)->isHidden());
    bar.UpdateSection(6);   // beyond the blocks: nothing
}

void TestLinkageSchedule::editorForm()
{
    QVERIFY(makeEditor());
    QVERIFY(m_editor->IsValid());
    QCOMPARE(m_editor->TimeBars().size(), 7);
    QCOMPARE(m_editor->SectionWidgets().size(), 6);
    QCOMPARE(m_editor->SectionsWidget()->property("TimeScrollAreaBG").toBool(), true);
    auto* src = m_editor->findChild<QComboBox*>("m_cmbPasteSrc");
    QCOMPARE(src->count(), 2);
    QCOMPARE(src->itemText(1), QString("Whole Week"));
    QCOMPARE(src->itemData(1).toInt(), 1);
    auto* dec = m_editor->findChild<QCheckComboBox*>("m_cmbPasteDec");
    QCOMPARE(dec->count(), 8);
    QCOMPARE(dec->GetCheckedItemData(), (QList<QVariant>{7}));

    // A second set-up replaces the form and keeps a working editor.
    m_editor->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    QVERIFY(m_editor->IsValid());
    QCOMPARE(m_editor->findChildren<QScrollArea*>("m_saTimeSection").size(), 1);

    // A directory without the form leaves the editor unusable.
    QTimeSettingWidget broken;
    broken.SetViewStyle(QDir::tempPath() + "/no-such-style-dir", QString());
    QVERIFY(!broken.IsValid());
    QVERIFY(broken.CheckTimeSections(true));
}

void TestLinkageSchedule::sectionLayout_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("six") << 6;
    QTest::newRow("odd") << 5;
    QTest::newRow("too many") << 12;
}

void TestLinkageSchedule::sectionLayout()
{
    QFETCH(int, count);
    QVERIFY(makeEditor(count));
    auto* area = m_editor->findChild<QScrollArea*>("m_saTimeSection");
    const int c = (area->width() - 20) / 2;
    const int r = (area->height() - 1) / 3;
    const int shown = qMin(count, 10);
    QCOMPARE(m_editor->SectionWidgets().size(), shown);
    for (int i = 0; i < shown; ++i)
        QCOMPARE(row(i)->geometry(), QRect((i % 2) * c, (i / 2) * r, c, r));
    QCOMPARE(m_editor->SectionsWidget()->minimumSize(), QSize(2 * c, (shown / 2) * r));
    QCOMPARE(m_editor->TimeBars().at(6)->SectionBlocks().size(), shown);
}

// A page load sets the section count again: the rows come back as new ones,
// tied to no section of the schedule shown before.
void TestLinkageSchedule::countSetAgainClearsRows()
{
    QVERIFY(makeEditor());
    struct RowState {
        bool enabled;
        QTime begin;
        QTime end;
    };
    auto state = [this](int i) {
        return RowState{part<QCheckBox>(row(i), "m_ckEnable")->isChecked(),
                        part<QTimeEdit>(row(i), "m_tedtBeginTime")->time(),
                        part<QTimeEdit>(row(i), "m_tedtEndTime")->time()};
    };
    const RowState fresh = state(0);

    Rule rule("r", 1);
    const std::vector<tagTimeSection> stored = rule.schedule;
    m_editor->SetTimeSections(rule.schedule.data(), 7, 10);
    m_editor->SetPasteRules({});
    m_editor->ShowTimeSections();
    setRow(2, true, QTime(9, 0, 0), QTime(8, 59, 59));
    QVERIFY(!m_editor->SectionsValid());

    m_editor->SetTimeSectionNum(6);
    QCOMPARE(m_editor->SectionWidgets().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const RowState s = state(i);
        QCOMPARE(s.enabled, fresh.enabled);
        QCOMPARE(s.begin, fresh.begin);
        QCOMPARE(s.end, fresh.end);
    }
    QVERIFY(m_editor->CheckTimeSections(true));
    QVERIFY(m_messages.isEmpty());

    // Edits of a cleared row reach neither the old schedule nor the working copy.
    setRow(0, true, QTime(3, 0, 0), QTime(4, 0, 0));
    QCOMPARE(m_editor->WorkingCopy()[0].enable, 0);
    QCOMPARE(m_editor->WorkingCopy()[0].beginHour, 0);
    QVERIFY(sameSchedule(rule.schedule.data(), stored.data()));

    m_editor->SetTimeSectionNum(4);
    QCOMPARE(m_editor->SectionWidgets().size(), 4);
    QCOMPARE(m_editor->TimeBars().at(0)->SectionBlocks().size(), 4);
}

void TestLinkageSchedule::periodErrors()
{
    QVERIFY(makeEditor());
    Rule rule("r", 1);
    m_editor->SetTimeSections(rule.schedule.data(), 7, 10);
    m_editor->SetPasteRules({});
    m_editor->ShowTimeSections();
    QVERIFY(day("m_rdSunday")->isChecked());
    QCOMPARE(part<QTimeEdit>(row(0), "m_tedtBeginTime")->time(), QTime(1, 0, 0));

    setRow(2, true, QTime(9, 0, 0), QTime(8, 59, 59));
    QCOMPARE(m_editor->WorkingCopy()[2].beginHour, 9);
    QVERIFY(!m_editor->SectionsValid());
    QVERIFY(m_messages.isEmpty());

    QVERIFY(!m_editor->CheckTimeSections(true));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.at(0).type, 2);
    QCOMPARE(m_messages.at(0).text, QString("Period 3 error! Begin time is over end time!"));

    // Another day cannot be chosen while the shown day is faulty.
    clickBox(day("m_rdMonday"));
    QVERIFY(day("m_rdSunday")->isChecked());
    QVERIFY(!day("m_rdMonday")->isChecked());
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages.at(1).text, QString("Period 3 error! Begin time is over end time!"));
    QCOMPARE(part<QTimeEdit>(row(2), "m_tedtBeginTime")->time(), QTime(9, 0, 0));

    for (const char* copy : {"m_btnCopyCurDay", "m_btnCopyWeek"}) {
        QTest::mouseClick(button(copy), Qt::LeftButton);
        QCOMPARE(m_messages.last().text,
                 QString("Period 3 error! Begin time is over end time! Copy Failed!"));
    }
    QCOMPARE(m_messages.size(), 4);

    // Unchecking the faulty section makes the day valid again.
    QTest::mouseClick(part<QCheckBox>(row(2), "m_ckEnable"), Qt::LeftButton);
    QVERIFY(m_editor->SectionsValid());
    QVERIFY(m_editor->CheckTimeSections(true));
    clickBox(day("m_rdMonday"));
    QVERIFY(day("m_rdMonday")->isChecked());
    QCOMPARE(part<QTimeEdit>(row(0), "m_tedtBeginTime")->time(), QTime(1, 0, 0));
    QCOMPARE(m_messages.size(), 4);
}

void TestLinkageSchedule::equalBeginAndEndPasses()
{
    QVERIFY(makeEditor());
    Rule rule("r", 1);
    m_editor->SetTimeSections(rule.schedule.data(), 7, 10);
    m_editor->SetPasteRules({});
    m_editor->ShowTimeSections();
    setRow(4, true, QTime(8, 0, 0), QTime(8, 0, 0));
    QVERIFY(m_editor->SectionsValid());
    QVERIFY(m_editor->CheckTimeSections(true));
    QVERIFY(m_messages.isEmpty());
    // The day bar follows the edit.
    QCOMPARE(m_editor->TimeBars().at(0)->SectionBlocks().at(4)->width(), 0);
    QVERIFY(!m_editor->TimeBars().at(0)->SectionBlocks().at(4)->isHidden());
}

void TestLinkageSchedule::copyPasteDays()
{
    QVERIFY(makeEditor());
    Rule rule("edited", 1);
    const std::vector<tagTimeSection> before = rule.schedule;
    m_editor->SetTimeSections(rule.schedule.data(), 7, 10);
    m_editor->SetPasteRules({});
    m_editor->ShowTimeSections();

    // Paste before any copy: the default day.
    chooseOnly(m_editor->findChild<QCheckComboBox*>("m_cmbPasteDec"), {"Saturday"});
    QTest::mouseClick(button("m_btnPaste"), Qt::LeftButton);
    const tagTimeSection* sat = m_editor->WorkingCopy() + 60;
    QCOMPARE(sat[0].enable, 1);
    QCOMPARE(sat[0].beginHour, 0);
    QCOMPARE(sat[0].endHour, 23);
    QCOMPARE(sat[9].enable, 0);
    QCOMPARE(sat[9].endSecond, 59);

    setRow(1, true, QTime(6, 30, 0), QTime(7, 0, 0));
    QTest::mouseClick(button("m_btnCopyCurDay"), Qt::LeftButton);
    chooseOnly(m_editor->findChild<QCheckComboBox*>("m_cmbPasteDec"), {"Monday", "Wednesday"});
    QTest::mouseClick(button("m_btnPaste"), Qt::LeftButton);
    const tagTimeSection* w = m_editor->WorkingCopy();
    QVERIFY(sameSchedule(w + 10, w, 10));
    QVERIFY(sameSchedule(w + 30, w, 10));
    QVERIFY(sameSchedule(w + 20, before.data() + 20, 10));
    // The bars show the pasted days; the shown day stays.
    QVERIFY(day("m_rdSunday")->isChecked());
    QVERIFY(!m_editor->TimeBars().at(1)->SectionBlocks().at(1)->isHidden());

    // No destination day: nothing pasted.
    chooseOnly(m_editor->findChild<QCheckComboBox*>("m_cmbPasteDec"), {});
    clickBox(day("m_rdTuesday"));
    QTest::mouseClick(button("m_btnCopyCurDay"), Qt::LeftButton);
    chooseOnly(m_editor->findChild<QCheckComboBox*>("m_cmbPasteDec"), {});
    QTest::mouseClick(button("m_btnPaste"), Qt::LeftButton);
    QVERIFY(sameSchedule(w + 10, w, 10));

    // The rule's schedule changes only on save.
    QVERIFY(sameSchedule(rule.schedule.data(), before.data()));
    m_editor->SaveTimeSections();
    QVERIFY(sameSchedule(rule.schedule.data(), m_editor->WorkingCopy()));
}

void TestLinkageSchedule::pasteIntoOtherRulesWaitsForOk()
{
    QVERIFY(makeEditor());
    Rule a("A", 1), b("B", 2), c("C", 3);
    const std::vector<tagTimeSection> a0 = a.schedule, b0 = b.schedule, c0 = c.schedule;
    auto* ruleBox = m_editor->findChild<QCheckComboBox*>("m_cmbPasteRule");

    for (bool accept : {false, true}) {
        m_editor->SetTimeSections(a.schedule.data(), 7, 10);
        m_editor->SetPasteRules({&a.info, &b.info, &c.info});
        m_editor->ShowTimeSections();
        QVERIFY(!m_editor->HasPendingPastes());
        QVERIFY(!m_editor->findChild<QWidget*>("m_wPasteRule")->isHidden());
        QCOMPARE(ruleBox->count(), 4);

        setRow(0, true, QTime(5, 0, 0), QTime(6, 0, 0));
        QTest::mouseClick(button("m_btnCopyCurDay"), Qt::LeftButton);
        chooseOnly(ruleBox, {"A", "B"});
        chooseOnly(m_editor->findChild<QCheckComboBox*>("m_cmbPasteDec"), {"Friday"});
        QTest::mouseClick(button("m_btnPaste"), Qt::LeftButton);

        // Nothing outside the editor has changed yet.
        QVERIFY(m_editor->HasPendingPastes());
        QVERIFY(sameSchedule(a.schedule.data(), a0.data()));
        QVERIFY(sameSchedule(b.schedule.data(), b0.data()));
        QCOMPARE(m_editor->WorkingCopy()[50].beginHour, 5);

        // Cancel: the host neither checks nor saves; showing the next rule
        // drops the pastes.
        if (!accept)
            continue;
        QVERIFY(m_editor->CheckTimeSections(true));
        m_editor->SaveTimeSections();
        m_editor->ApplyPastedRules();   // a second apply changes nothing
    }
    QCOMPARE(a.schedule[0].beginHour, 5);
    QCOMPARE(a.schedule[50].beginHour, 5);
    QCOMPARE(b.schedule[50].beginHour, 5);
    QVERIFY(sameSchedule(b.schedule.data(), b0.data(), 50));
    QVERIFY(sameSchedule(b.schedule.data() + 60, b0.data() + 60, 10));
    QVERIFY(sameSchedule(c.schedule.data(), c0.data()));
    QVERIFY(m_messages.isEmpty());
}

void TestLinkageSchedule::pasteWholeWeek()
{
    QVERIFY(makeEditor());
    Rule a("A", 1), b("B", 2);
    const std::vector<tagTimeSection> b0 = b.schedule;
    m_editor->SetTimeSections(a.schedule.data(), 7, 10);
    m_editor->SetPasteRules({&a.info, &b.info});
    m_editor->ShowTimeSections();
    setRow(3, true, QTime(1, 2, 3), QTime(4, 5, 6));
    QTest::mouseClick(button("m_btnCopyWeek"), Qt::LeftButton);

    auto* dec = m_editor->findChild<QCheckComboBox*>("m_cmbPasteDec");
    chooseOnly(dec, {});
    auto* src = m_editor->findChild<QComboBox*>("m_cmbPasteSrc");
    src->setCurrentIndex(1);
    QVERIFY(!dec->isEnabled());
    QCOMPARE(dec->GetCheckedItemData(), (QList<QVariant>{7}));
    chooseOnly(m_editor->findChild<QCheckComboBox*>("m_cmbPasteRule"), {"B"});
    QTest::mouseClick(button("m_btnPaste"), Qt::LeftButton);
    QVERIFY(sameSchedule(b.schedule.data(), b0.data()));
    m_editor->SaveTimeSections();
    QVERIFY(sameSchedule(b.schedule.data(), a.schedule.data()));
    QCOMPARE(b.schedule[3].beginSecond, 3);
    src->setCurrentIndex(0);
    QVERIFY(dec->isEnabled());
}

void TestLinkageSchedule::pasteWithoutRuleList()
{
    QVERIFY(makeEditor());
    Rule a("A", 1);
    m_editor->SetTimeSections(a.schedule.data(), 7, 10);
    m_editor->SetPasteRules({});
    m_editor->ShowTimeSections();
    QVERIFY(m_editor->findChild<QWidget*>("m_wPasteRule")->isHidden());
    m_editor->findChild<QComboBox*>("m_cmbPasteSrc")->setCurrentIndex(1);
    QTest::mouseClick(button("m_btnPaste"), Qt::LeftButton);
    // The default week went into the edited rule's working copy only.
    QVERIFY(!m_editor->HasPendingPastes());
    QCOMPARE(m_editor->WorkingCopy()[0].beginHour, 0);
    QCOMPARE(m_editor->WorkingCopy()[69].endHour, 23);
    QCOMPARE(a.schedule[0].beginHour, 1);
    QCOMPARE(part<QTimeEdit>(row(0), "m_tedtBeginTime")->time(), QTime(0, 0, 0));
}

void TestLinkageSchedule::hiddenSectionsTravel()
{
    QVERIFY(makeEditor(6));
    Rule a("A", 1), b("B", 2);
    a.schedule[8] = {1, 10, 11, 12, 13, 14, 15};
    m_editor->SetTimeSections(a.schedule.data(), 7, 10);
    m_editor->SetPasteRules({&a.info, &b.info});
    m_editor->ShowTimeSections();
    // A faulty hidden section is not checked.
    a.schedule[9] = {1, 9, 0, 0, 8, 0, 0};
    m_editor->WorkingCopy()[9] = a.schedule[9];
    QVERIFY(m_editor->CheckTimeSections(true));
    QTest::mouseClick(button("m_btnCopyCurDay"), Qt::LeftButton);
    chooseOnly(m_editor->findChild<QCheckComboBox*>("m_cmbPasteRule"), {"B"});
    chooseOnly(m_editor->findChild<QCheckComboBox*>("m_cmbPasteDec"), {"Monday"});
    QTest::mouseClick(button("m_btnPaste"), Qt::LeftButton);
    m_editor->SaveTimeSections();
    QCOMPARE(b.schedule[18].beginMinute, 11);
    QCOMPARE(b.schedule[19].beginHour, 9);
    QCOMPARE(a.schedule[8].endSecond, 15);
}

void TestLinkageSchedule::shapeClampedToWorkingCopy()
{
    QVERIFY(makeEditor(11));
    QCOMPARE(m_editor->SectionWidgets().size(), 10);
    // Exactly 70 records on the heap: reading or writing past them would fault.
    std::vector<tagTimeSection> schedule(KAP_SCHEDULE_SECTIONS, tagTimeSection{1, 2, 0, 0, 3, 0, 0});
    m_editor->SetTimeSections(schedule.data(), 9, 12);
    m_editor->SetPasteRules({});
    m_editor->ShowTimeSections();
    QCOMPARE(m_editor->WorkingCopy()[69].beginHour, 2);
    setRow(9, true, QTime(4, 0), QTime(5, 0));
    m_editor->SaveTimeSections();
    QCOMPARE(schedule[9].beginHour, 4);
    QCOMPARE(schedule[69].endHour, 3);

    // No schedule given: a cleared working copy, every section disabled.
    m_editor->SetTimeSections(nullptr, 7, 10);
    m_editor->ShowTimeSections();
    QCOMPARE(m_editor->WorkingCopy()[0].enable, 0);
    QCOMPARE(m_editor->WorkingCopy()[0].endMinute, 59);
    QVERIFY(!part<QCheckBox>(row(0), "m_ckEnable")->isChecked());
}

QTEST_MAIN(TestLinkageSchedule)
#include "tst_linkage_schedule.moc"
