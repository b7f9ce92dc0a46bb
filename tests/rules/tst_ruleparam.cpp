// The rule parameter editor over its compiled-in form: rows per rule type and
// page type, ranges and unit labels, loading and storing of the rule record
// (hidden rows written back clamped), the list rules driven by mouse clicks,
// the check of OK and the signals.
#include "FormSteps.h"
#include "KapMessage.h"
#include "QRuleParamConfigWidget.h"
#include "QToolTipSlider.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Caption of each row and the row's control.
const QList<QPair<QString, QString>> kRows = {
    {"m_labObjectType", "m_listObjectTypeWidget"},
    {"m_labActionList", "m_listActionWidget"},
    {"m_labDetectType", "m_listDetectTypeWidget"},
    {"m_labFaceType", "m_listFaceTypeWidget"},
    {"m_labTriggerMode", "m_listTriggerModeWidget"},
    {"m_labTriggerPos", "m_cmbTriggerPos"},
    {"m_labLineDirection", "m_cmbLineDirection"},
    {"m_labRegionDirection", "m_cmbRegionDirection"},
    {"m_labDetectMode", "m_cmbDetectMode"},
    {"m_labBedSide", "m_cmbBedSide"},
    {"m_labMinTarget", "m_spMinTarget"},
    {"m_labMaxTarget", "m_spMaxTarget"},
    {"m_labDecibel", "m_spDecibel"},
    {"m_labMinDuration", "m_spMinDuration"},
    {"m_labReportInterval", "m_spReportInterval"},
    {"m_labSensitivity", "m_hsdSensitivity"},
    {"m_labLaneNum", "m_spLaneNum"},
    {"m_labSpeedLowerLimit", "m_spSpeedLowerLimit"},
    {"m_labSpeedUpperLimit", "m_spSpeedUpperLimit"},
    {"m_labJamLineMargin", "m_spJamLineMargin"},
    {"m_labDelayTime", "m_spDelayTime"},
    {"m_labTrafficReportInterval", "m_spTrafficReportInterval"},
    {"m_labParkingAllowedTime", "m_spParkingAllowedTime"},
    {"m_labTrafficMinDuration", "m_spTrafficMinDuration"},
};

// Short row names used in the tables below.
QString RowName(const QString& caption)
{
    // Built once, on the first call. Its keys have to match the captions in kRows: a caption
    // missing here gives an empty name, and a shown row would then appear in the results as a mere
    // gap.
    static const QMap<QString, QString> names = {
        {"m_labObjectType", "objects"}, {"m_labActionList", "actions"}, {"m_labDetectType", "detect"},
        {"m_labFaceType", "faces"}, {"m_labTriggerMode", "trigger"}, {"m_labTriggerPos", "alarmPos"},
        {"m_labLineDirection", "lineDir"}, {"m_labRegionDirection", "regionDir"},
        {"m_labDetectMode", "detectMode"}, {"m_labBedSide", "bedSide"}, {"m_labMinTarget", "minTarget"},
        {"m_labMaxTarget", "maxTarget"}, {"m_labDecibel", "decibel"}, {"m_labMinDuration", "minDuration"},
        {"m_labReportInterval", "report"}, {"m_labSensitivity", "sensitivity"}, {"m_labLaneNum", "lane"},
        {"m_labSpeedLowerLimit", "minSpeed"}, {"m_labSpeedUpperLimit", "maxSpeed"},
        {"m_labJamLineMargin", "jam"}, {"m_labDelayTime", "delay"},
        {"m_labTrafficReportInterval", "trafficReport"}, {"m_labParkingAllowedTime", "allowed"},
        {"m_labTrafficMinDuration", "trafficMinDuration"},
    };
    return names.value(caption);
}

// Writes the list into a fixed array of names and sets the count to match. Each name has to fit
// KAP_RULE_NAME_LEN in UTF-8 with its terminator, and the list has to fit the array, since nothing
// here checks either. Entries past the list keep what they held before.
void SetNames(char (*names)[KAP_RULE_NAME_LEN], int32_t& count, const QStringList& list)
{
    count = int32_t(list.size());
    for (int i = 0; i < list.size(); ++i)
        std::strcpy(names[i], list.at(i).toUtf8().constData());
}

// Reads back only the first count names, so what lies beyond the count has to be checked
// separately, as objectList() does with entry 2.
QStringList Names(const char (*names)[KAP_RULE_NAME_LEN], int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString::fromUtf8(names[i]));
    return list;
}

// Widens the codes to int whatever the element type of the array, so the actions, detect types and
// trigger modes can all be compared with a plain QList<int>.
template <class T>
QList<int> Codes(const T* codes, int count)
{
    QList<int> list;
    for (int i = 0; i < count; ++i)
        list.append(int(codes[i]));
    return list;
}

// Clicks the check indicator of an item, as a user does.
void ClickCheck(QListWidget* list, QListWidgetItem* item)
{
    // A failed check returns from this helper only: the click is skipped and the failure recorded,
    // but the calling test goes on.
    QVERIFY(FormSteps::CheckIndicatorRect(list, item).isValid());
    FormSteps::ClickCheck(list, item);
}

// What the device offers for one rule type, in a form that is easy to write in a test. Open()
// copies it into the capability entry, where an empty list becomes a count of 0.
struct Caps {
    // Rule type of the capability entry. It is also the type of the opened rule, unless Open() is
    // given another one.
    int code = 0;
    QStringList objects;
    QStringList actions;
    QStringList detect;
    QStringList faces;
    // Becomes supportTriggerPosition. When false, the alarm position row hides, though its value
    // is still written back.
    bool trigger = false;
    // Matters for the cross region rule, which shows fewer rows on a scene named "ATM".
    QString scene = "Normal";
};

}  // namespace

// Drives the editor without the dialog around it. A test prepares m_rule, calls Open() to describe
// the capabilities and load the record, changes controls, then calls SaveRuleParam() and reads
// m_rule again. Setting the record after Open() would be too late, because the controls are filled
// there. Most tests never show the editor; those that click into a list do, since a click needs
// real item geometry.
class TestRuleParam : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void constructedForm();
    void rows_data();
    void rows();
    void ruleTypeWithoutBranchKeepsPage();
    void durationRanges_data();
    void durationRanges();
    void loadAndStore_data();
    void loadAndStore();
    void alarmPosition_data();
    void alarmPosition();
    void hiddenWrittenBack_data();
    void hiddenWrittenBack();
    void hiddenListsWrittenBack();
    void objectList();
    void singleObjectHiddenButKept();
    void unknownCodesKept();
    void abnormalTypesCapacity();
    void triggerModes();
    void listKeepsOneChecked_data();
    void listKeepsOneChecked();
    void checkTargets_data();
    void checkTargets();
    void changedSignal_data();
    void changedSignal();
    void typesAbove302Untouched();

private:
    // A ruleType of 0 stands for caps.code. checkTargets() passes another value to open a rule of
    // type 7 against a capability entry of type 3.
    void Open(const Caps& caps, int cfgType, qulonglong ruleType = 0);
    QStringList ShownRows() const;
    // Looks a child up by type and object name. It gives null when there is no such child, which
    // ShownRows() tests for and the callers with fixed names do not.
    template <class T>
    T* W(const char* name) const { return m_editor->findChild<T*>(QString::fromLatin1(name)); }

    std::unique_ptr<tagSceneCaps> m_caps;
    // The editor keeps its address and SaveRuleParam() writes to it, so the record has to outlive
    // the editor. Being declared first, it is destroyed last, and cleanup() drops the editor
    // before init() replaces the record.
    std::unique_ptr<tagRuleRecord> m_rule;
    std::unique_ptr<QRuleParamConfigWidget> m_editor;
    // Filled by the recorder that init() installs, and emptied there, so it holds the messages of
    // the running test only.
    QList<KapMessageRecord> m_messages;
};

void TestRuleParam::init()
{
    m_caps = std::make_unique<tagSceneCaps>();
    *m_caps = tagSceneCaps{};
    m_rule = std::make_unique<tagRuleRecord>();
    // Starts from zero in each field and count, so a test sets only what it is about, and byte
    // comparisons have a defined starting point.
    std::memset(static_cast<void*>(m_rule.get()), 0, sizeof(tagRuleRecord));
    m_editor = std::make_unique<QRuleParamConfigWidget>();
    m_messages.clear();
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
}

void TestRuleParam::cleanup()
{
    // The recorder captures this, so it is taken off before the editor goes and does not stay
    // installed beyond the test.
    SetKapMessageRecorder({});
    m_editor.reset();
}

void TestRuleParam::Open(const Caps& c, int cfgType, qulonglong ruleType)
{
    std::strcpy(m_caps->sceneName, c.scene.toUtf8().constData());
    m_caps->ruleCapsNum = 2;
    tagRuleCaps& e = m_caps->ruleCaps[1];   // the rule's entry is not the first
    e.ruleType = c.code;
    // On a second Open() with shorter lists, names of the first call remain in the arrays past the
    // new counts. Only the counts tell which entries are valid.
    SetNames(e.objectTypes, e.objectTypeNum, c.objects);
    SetNames(e.actions, e.actionNum, c.actions);
    SetNames(e.detectTypes, e.detectTypeNum, c.detect);
    SetNames(e.faceTypes, e.faceTypeNum, c.faces);
    e.supportTriggerPosition = c.trigger ? 1 : 0;
    // Page type, capabilities and rule go in first, then the rows are set up, then the values are
    // loaded. Calling Open() again on the same editor replaces the rule, which rows() uses to
    // check the switch between pages.
    m_editor->SetKapConfigType(cfgType);
    m_editor->SetAnalyseCaps(m_caps.get());
    m_editor->SetRuleParamInfo(1, ruleType ? ruleType : qulonglong(c.code),
                               qint64(reinterpret_cast<quintptr>(m_rule.get())));
    m_editor->InitRuleParamUI();
    m_editor->LoadRuleParam();
}

// Collects the short names of the visible rows in the order of kRows. It asks isHidden(), which
// tells a row's own state even while the editor itself is not shown; isVisible() would be false
// for each of them then.
QStringList TestRuleParam::ShownRows() const
{
    QStringList shown;
    for (const auto& row : kRows) {
        auto* caption = W<QLabel>(row.first.toLatin1().constData());
        auto* control = W<QWidget>(row.second.toLatin1().constData());
        // Caption and control have to hide together. A mismatch is returned as the result, so the
        // failed comparison in the caller names the faulty row.
        if (!caption || !control || caption->isHidden() != control->isHidden())
            return {"inconsistent row " + row.first};
        if (!caption->isHidden())
            shown.append(RowName(row.first));
    }
    return shown;
}

void TestRuleParam::constructedForm()
{
    QCOMPARE(m_editor->objectName(), QString("RuleParamForm"));
    QCOMPARE(W<QStackedWidget>("m_stackedRuleParamWidget")->count(), 2);
    QVERIFY(W<QToolTipSlider>("m_hsdSensitivity"));
    // True on a fresh editor, before any rule has been given. Only opening a rule without
    // parameters turns it false.
    QVERIFY(m_editor->HasRuleParam());
    // A null unit means the spin box has no unit label to check. Here the two duration boxes still
    // have the range 0 to 99 and the plain text "Second"; their ranges depend on the rule type and
    // are covered by durationRanges().
    struct Range { const char* spin; int min; int max; const char* unit; const char* text; };
    const Range ranges[] = {
        {"m_spMinTarget", 0, 10, nullptr, nullptr},
        {"m_spMaxTarget", 0, 10, nullptr, nullptr},
        {"m_spDecibel", 1, 150, "m_labDB", "db(1-150)"},
        {"m_spLaneNum", 1, 8, nullptr, nullptr},
        {"m_spSpeedLowerLimit", 30, 120, "m_labSLLUnit", "km/h(30-120)"},
        {"m_spSpeedUpperLimit", 60, 180, "m_labSULUnit", "km/h(60-180)"},
        {"m_spJamLineMargin", 1, 100, "m_labJLMUnit", "%"},
        {"m_spDelayTime", 2, 180, "m_labDTSecond", "Second(2-180)"},
        {"m_spTrafficReportInterval", 1, 20, "m_labTRISecond", "Second(1-20)"},
        {"m_spParkingAllowedTime", 6, 1800, "m_labPATSecond", "Second(6-1800)"},
        {"m_spMinDuration", 0, 99, "m_labMDSecond", "Second"},
        {"m_spTrafficMinDuration", 0, 99, "m_labTMDSecond", "Second"},
    };
    for (const Range& r : ranges) {
        auto* spin = W<QSpinBox>(r.spin);
        QVERIFY2(spin, r.spin);
        QCOMPARE(spin->minimum(), r.min);
        QCOMPARE(spin->maximum(), r.max);
        QCOMPARE(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
        if (r.unit)
            QCOMPARE(W<QLabel>(r.unit)->text(), QString(r.text));
    }
    QCOMPARE(W<QSlider>("m_hsdSensitivity")->minimum(), 1);
    QCOMPARE(W<QSlider>("m_hsdSensitivity")->maximum(), 10);

    // Joins caption and stored code of each item into one string, so a single comparison covers
    // the captions, the codes and their order.
    auto comboItems = [this](const char* name) {
        QStringList items;
        auto* combo = W<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i) + ":" + combo->itemData(i).toString());
        return items.join(" ");
    };
    QCOMPARE(comboItems("m_cmbTriggerPos"),
             QString("Center:0 LeftCenter:1 TopCenter:2 RightCenter:3 BottomCenter:4"));
    QCOMPARE(comboItems("m_cmbLineDirection"), QString("A->B:0 A<-B:1 A<-->B:2"));
    QCOMPARE(comboItems("m_cmbRegionDirection"), QString("Enter:0 Leave:1 Both:2"));
    // Codes start at 1 here, as they do for the bed side, so the index of an item is not its code:
    // index 1 stands for code 2.
    QCOMPARE(comboItems("m_cmbDetectMode"), QString("By Video:1 By Audio:2 By Both:3"));
    QCOMPARE(comboItems("m_cmbBedSide"), QString("Left Bed:1 Right Bed:2"));
    auto* modes = W<QListWidget>("m_listTriggerModeWidget");
    QCOMPARE(modes->count(), 3);
    QCOMPARE(modes->item(1)->text(), QString("Leave Position"));
    // The item at index 1 carries code 2. Saving has to use this data, not the position in the
    // list.
    QCOMPARE(modes->item(1)->data(Qt::UserRole).toInt(), 2);
    // The comparison is exact: the items can be checked but not selected, dragged or edited.
    QCOMPARE(modes->item(1)->flags(), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    QCOMPARE(modes->item(1)->checkState(), Qt::Unchecked);
}

void TestRuleParam::rows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("cfg");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("names");     // names in each capability list
    QTest::addColumn<bool>("trigger");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("hasParam");
    QTest::addColumn<QString>("rows");

    QTest::newRow("cross line, general") << 2 << 1 << "Normal" << 2 << true << 0 << true << "objects alarmPos lineDir";
    // With one object type there is nothing to choose, so the objects row hides, and without the
    // trigger flag the alarm position row hides too.
    QTest::newRow("cross fence, one object, no trigger") << 287 << 1 << "Normal" << 1 << false << 0 << true << "lineDir";
    // On an ATM scene the region direction and both target rows drop out; the next row has the
    // same input on a normal scene and shows them.
    QTest::newRow("cross region, general, ATM") << 3 << 1 << "ATM" << 2 << false << 0 << true << "objects actions minDuration report";
    QTest::newRow("cross region, general") << 3 << 1 << "Normal" << 2 << false << 0 << true << "objects actions regionDir minTarget maxTarget minDuration report";
    QTest::newRow("cross region, one action") << 3 << 6 << "Normal" << 1 << false << 0 << true << "regionDir minTarget maxTarget minDuration report";
    // Page types 10 and 14 show no row for this rule type. HasRuleParam() turns false, in line
    // with the missing parameter tab in the dialog test.
    QTest::newRow("cross region, traffic event page") << 3 << 10 << "Normal" << 2 << false << 0 << false << "";
    QTest::newRow("cross region, intelli-track page") << 3 << 14 << "Normal" << 2 << false << 0 << false << "";
    // The scene is ATM, yet the region direction shows and the actions do not, so page type 15
    // decides before the scene does.
    QTest::newRow("cross region, smart IPC") << 3 << 15 << "ATM" << 2 << false << 0 << true << "objects regionDir";
    QTest::newRow("paste") << 4 << 1 << "ATM" << 2 << false << 0 << true << "objects minDuration";
    QTest::newRow("left object") << 5 << 1 << "Normal" << 1 << true << 0 << true << "alarmPos minDuration";
    QTest::newRow("wander") << 7 << 1 << "Normal" << 2 << false << 0 << true << "objects minDuration report";
    QTest::newRow("move") << 9 << 1 << "Normal" << 2 << true << 0 << true << "objects detect alarmPos minDuration sensitivity";
    QTest::newRow("rioter") << 11 << 1 << "Normal" << 1 << false << 0 << true << "minDuration report sensitivity";
    QTest::newRow("fire") << 12 << 1 << "Normal" << 2 << false << 0 << true << "objects minDuration sensitivity";
    QTest::newRow("fight") << 14 << 1 << "Normal" << 2 << false << 0 << true << "detectMode sensitivity";
    QTest::newRow("video abnormal") << 19 << 1 << "Normal" << 2 << false << 0 << true << "objects detect sensitivity";
    QTest::newRow("video abnormal, smart IPC, lists") << 19 << 15 << "Normal" << 2 << false << 0 << true << "objects detect";
    // Page type 15 drops the sensitivity row as well. With one name in each list those rows hide
    // too, so nothing is left and hasParam is false.
    QTest::newRow("video abnormal, smart IPC, no list") << 19 << 15 << "Normal" << 1 << false << 0 << false << "";
    QTest::newRow("face detection") << 26 << 1 << "Normal" << 2 << false << 0 << true << "objects faces minDuration";
    QTest::newRow("face detection, smart IPC") << 26 << 15 << "Normal" << 2 << false << 0 << true << "objects faces";
    // From here most types use page 1 of the stacked widget, which holds the traffic rows. They
    // get no names, as none of their rows is a list.
    QTest::newRow("u-turn") << 23 << 10 << "Traffic" << 0 << false << 1 << true << "lane";
    QTest::newRow("flow state") << 281 << 10 << "Traffic" << 0 << false << 1 << true << "lane";
    QTest::newRow("jam") << 27 << 10 << "Traffic" << 0 << false << 1 << true << "lane jam delay trafficReport";
    QTest::newRow("retrograde") << 258 << 10 << "Traffic" << 0 << false << 1 << true << "lane trafficMinDuration";
    // Page type 11 takes the duration row away from this rule type, while for parking it adds the
    // delay row.
    QTest::newRow("retrograde, master-slave") << 258 << 11 << "Traffic" << 0 << false << 1 << true << "lane";
    QTest::newRow("over speed") << 262 << 10 << "Traffic" << 0 << false << 1 << true << "lane maxSpeed trafficMinDuration";
    QTest::newRow("under speed") << 263 << 10 << "Traffic" << 0 << false << 1 << true << "lane minSpeed trafficMinDuration";
    QTest::newRow("parking") << 264 << 10 << "Traffic" << 0 << false << 1 << true << "allowed";
    QTest::newRow("parking, master-slave") << 264 << 11 << "Traffic" << 0 << false << 1 << true << "delay allowed";
    QTest::newRow("yellow line") << 267 << 10 << "Traffic" << 0 << false << 1 << true << "lane";
    QTest::newRow("yellow line, master-slave") << 267 << 11 << "Traffic" << 0 << false << 1 << false << "";
    QTest::newRow("retrograde detection") << 275 << 1 << "Normal" << 2 << true << 0 << true << "objects alarmPos sensitivity";
    QTest::newRow("parking detection") << 278 << 1 << "Normal" << 2 << true << 0 << true << "objects alarmPos minDuration";
    // The same rule type moves to the traffic page on page type 12 and shows only the allowed
    // time; loadAndStore() checks that this control then stands for minDuration.
    QTest::newRow("parking detection, master-slave traffic") << 278 << 12 << "Normal" << 2 << true << 1 << true << "allowed";
    QTest::newRow("prisoner rise") << 286 << 1 << "Prison" << 0 << false << 0 << true << "bedSide";
    QTest::newRow("audio abnormal") << 294 << 1 << "Normal" << 0 << false << 0 << true << "decibel minDuration";
    QTest::newRow("climb") << 296 << 1 << "Normal" << 2 << false << 0 << false << "";
    QTest::newRow("heat map") << 351 << 1 << "Normal" << 2 << false << 0 << false << "";
    QTest::newRow("leave") << 297 << 1 << "Normal" << 0 << false << 0 << true << "trigger minDuration report";
    // No row shows and the stack is on page 0. The yellow line rule on page type 11 has no row
    // either, but stays on page 1.
    QTest::newRow("pedestrian") << 301 << 10 << "Traffic" << 0 << false << 1 << false << "";
    QTest::newRow("throw") << 302 << 10 << "Traffic" << 0 << false << 1 << true << "trafficMinDuration";
}

void TestRuleParam::rows()
{
    QFETCH(int, code);
    QFETCH(int, cfg);
    QFETCH(QString, scene);
    QFETCH(int, names);
    QFETCH(bool, trigger);
    QFETCH(int, page);
    QFETCH(bool, hasParam);
    QFETCH(QString, rows);
    Caps c;
    c.code = code;
    c.scene = scene;
    c.trigger = trigger;
    // The names column cuts the lists: 2 gives both names, 1 the first one and 0 an empty list.
    c.objects = QStringList{"Human", "Vehicle"}.mid(0, names);
    c.actions = QStringList{"Appear", "Cross"}.mid(0, names);
    // Type 9 takes its names from the speed types and the others from the abnormal types, although
    // both fill the same list widget.
    c.detect = (code == 9 ? QStringList{"FastMove", "AbruptSpeedup"} : QStringList{"Loss", "Cover"}).mid(0, names);
    c.faces = QStringList{"Normal", "HideEye"}.mid(0, names);
    // Open a rule of the other page first so the page switch shows.
    Caps other;
    // Type 27 belongs to page 1 and type 2 to page 0, so the first Open() asks for the page the
    // row does not expect.
    other.code = page == 0 ? 27 : 2;
    Open(other, cfg);
    Open(c, cfg);
    QCOMPARE(ShownRows().join(" "), rows);
    QCOMPARE(W<QStackedWidget>("m_stackedRuleParamWidget")->currentIndex(), page);
    QCOMPARE(m_editor->HasRuleParam(), hasParam);
}

// Opens type 27 first, which leaves the traffic page current with rows showing. Type 6 then has to
// hide each of those rows, yet the page stays at 1 and HasRuleParam() stays true, so neither of
// the two tells that such a rule has nothing to edit.
void TestRuleParam::ruleTypeWithoutBranchKeepsPage()
{
    Caps jam;
    jam.code = 27;
    Open(jam, 10);
    Caps stay;
    stay.code = 6;   // StayDetection
    stay.objects = {"Human", "Vehicle"};
    Open(stay, 1);
    QCOMPARE(ShownRows(), QStringList());
    QCOMPARE(W<QStackedWidget>("m_stackedRuleParamWidget")->currentIndex(), 1);
    QVERIFY(m_editor->HasRuleParam());
}

void TestRuleParam::durationRanges_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("cfg");
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::newRow("cross region min duration") << 3 << 1 << "m_spMinDuration" << "m_labMDSecond" << 1 << 600;
    // Page type 10 shows no row for this rule type, but the range is set all the same. The
    // write-back of hidden values needs it, since it is what 5000 is clamped to 1800 by.
    QTest::newRow("cross region report, no rows") << 3 << 10 << "m_spReportInterval" << "m_labRISecond" << 1 << 1800;
    QTest::newRow("paste") << 4 << 1 << "m_spMinDuration" << "m_labMDSecond" << 1 << 1800;
    QTest::newRow("left") << 5 << 1 << "m_spMinDuration" << "m_labMDSecond" << 6 << 1800;
    QTest::newRow("move") << 9 << 1 << "m_spMinDuration" << "m_labMDSecond" << 1 << 60;
    QTest::newRow("rioter min duration") << 11 << 1 << "m_spMinDuration" << "m_labMDSecond" << 5 << 600;
    QTest::newRow("rioter report") << 11 << 1 << "m_spReportInterval" << "m_labRISecond" << 0 << 600;
    // This row never shows for type 19, yet it still needs its own range for the write-back.
    QTest::newRow("video abnormal, hidden row") << 19 << 1 << "m_spMinDuration" << "m_labMDSecond" << 1 << 65535;
    QTest::newRow("parking detection") << 278 << 1 << "m_spMinDuration" << "m_labMDSecond" << 6 << 180;
    // The range is in seconds, although the record keeps this duration in milliseconds in
    // minDurationMs.
    QTest::newRow("audio abnormal") << 294 << 1 << "m_spMinDuration" << "m_labMDSecond" << 0 << 30;
    QTest::newRow("leave report") << 297 << 1 << "m_spReportInterval" << "m_labRISecond" << 1 << 3600;
    QTest::newRow("over speed") << 262 << 10 << "m_spTrafficMinDuration" << "m_labTMDSecond" << 2 << 180;
}

void TestRuleParam::durationRanges()
{
    QFETCH(int, code);
    QFETCH(int, cfg);
    QFETCH(QString, spin);
    QFETCH(QString, unit);
    QFETCH(int, min);
    QFETCH(int, max);
    Caps c;
    // No names are given, so the list rows stay empty; the duration ranges are expected to follow
    // from the rule type alone.
    c.code = code;
    Open(c, cfg);
    auto* box = m_editor->findChild<QSpinBox*>(spin);
    QCOMPARE(box->minimum(), min);
    QCOMPARE(box->maximum(), max);
    // The unit label repeats the limits of the spin box, so 1 and 600 have to read
    // "Second(1-600)". A range changed without its label fails here.
    QCOMPARE(m_editor->findChild<QLabel*>(unit)->text(), QString("Second(%1-%2)").arg(min).arg(max));
}

namespace {

// Turns a column value into the address of that field in r, so one test body can serve many
// fields. An unknown name gives null, which the callers check before writing through the pointer.
int32_t* Field(tagRuleRecord& r, const QString& name)
{
    // Not static, unlike the map in RowName(): the addresses belong to the record passed in, and
    // each test has a new one.
    const QMap<QString, int32_t*> fields = {
        {"minDuration", &r.minDuration}, {"minDurationMs", &r.minDurationMs},
        {"reportInterval", &r.reportInterval}, {"minTargets", &r.minTargets}, {"maxTargets", &r.maxTargets},
        {"lane", &r.lane}, {"speedLowerLimit", &r.speedLowerLimit}, {"speedUpperLimit", &r.speedUpperLimit},
        {"delayTime", &r.delayTime}, {"parkingAllowedTime", &r.parkingAllowedTime}, {"decibel", &r.decibel},
        {"direction", &r.direction}, {"detectMode", &r.detectMode}, {"bedSide", &r.bedSide},
        {"sensitivity", &r.sensitivity}, {"triggerPositionNum", &r.triggerPositionNum},
    };
    return fields.value(name);
}

}  // namespace

void TestRuleParam::loadAndStore_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("cfg");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("stored");    // value in the record before loading
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("shown");     // control value after loading
    QTest::addColumn<int>("entered");   // value the user sets; -1 leaves the control
    QTest::addColumn<int>("saved");     // record value after saving

    // The record counts lanes from 0 and the control from 1, so 0 shows as 1 and an entered 8 is
    // stored as 7.
    QTest::newRow("lane shown 1-based") << 23 << 10 << "lane" << 0 << "m_spLaneNum" << 1 << 8 << 7;
    QTest::newRow("jam lane") << 27 << 10 << "lane" << 3 << "m_spLaneNum" << 4 << -1 << 3;
    QTest::newRow("flow state lane") << 281 << 10 << "lane" << 5 << "m_spLaneNum" << 6 << 2 << 1;
    // 2500 ms shows as 2 whole seconds. Saving without an edit writes 2 * 1000 = 2000, so loading
    // and saving alone drops the half second.
    QTest::newRow("audio milliseconds to seconds") << 294 << 1 << "minDurationMs" << 2500 << "m_spMinDuration" << 2 << -1 << 2000;
    QTest::newRow("audio seconds to milliseconds") << 294 << 1 << "minDurationMs" << 0 << "m_spMinDuration" << 0 << 30 << 30000;
    QTest::newRow("decibel clamped") << 294 << 1 << "decibel" << 0 << "m_spDecibel" << 1 << -1 << 1;
    // 3 lies below the minimum of 6 for this type. The control shows 6, and saving stores 6
    // although the user changed nothing.
    QTest::newRow("left min duration clamped") << 5 << 1 << "minDuration" << 3 << "m_spMinDuration" << 6 << -1 << 6;
    QTest::newRow("wander report clamped") << 7 << 1 << "reportInterval" << 5000 << "m_spReportInterval" << 1800 << -1 << 1800;
    QTest::newRow("cross region max target") << 3 << 1 << "maxTargets" << 4 << "m_spMaxTarget" << 4 << 6 << 6;
    QTest::newRow("cross region min target") << 3 << 1 << "minTargets" << 0 << "m_spMinTarget" << 0 << -1 << 0;
    QTest::newRow("cross region report") << 3 << 1 << "reportInterval" << 60 << "m_spReportInterval" << 60 << 90 << 90;
    // 200 is cut to the maximum of 180 on loading; the 150 entered afterwards is stored as it is.
    QTest::newRow("over speed") << 262 << 10 << "speedUpperLimit" << 200 << "m_spSpeedUpperLimit" << 180 << 150 << 150;
    QTest::newRow("over speed min duration") << 262 << 10 << "minDuration" << 5 << "m_spTrafficMinDuration" << 5 << 100 << 100;
    QTest::newRow("under speed") << 263 << 10 << "speedLowerLimit" << 40 << "m_spSpeedLowerLimit" << 40 << 35 << 35;
    QTest::newRow("parking delay, master-slave") << 264 << 11 << "delayTime" << 10 << "m_spDelayTime" << 10 << 20 << 20;
    QTest::newRow("parking allowed time") << 264 << 10 << "parkingAllowedTime" << 1000 << "m_spParkingAllowedTime" << 1000 << 1200 << 1200;
    // On page type 12 the allowed time control stands for minDuration, the field that the next row
    // edits through m_spMinDuration.
    QTest::newRow("parking detection allowed time") << 278 << 12 << "minDuration" << 100 << "m_spParkingAllowedTime" << 100 << 200 << 200;
    QTest::newRow("parking detection min duration") << 278 << 1 << "minDuration" << 100 << "m_spMinDuration" << 100 << 20 << 20;
    QTest::newRow("jam report interval") << 27 << 10 << "reportInterval" << 5 << "m_spTrafficReportInterval" << 5 << 15 << 15;
    QTest::newRow("retrograde min duration") << 258 << 10 << "minDuration" << 7 << "m_spTrafficMinDuration" << 7 << 9 << 9;
    // This type has no duration control on page type 11, so 77 has to come through saving
    // untouched.
    QTest::newRow("retrograde, master-slave, no duration") << 258 << 11 << "minDuration" << 77 << "" << 0 << -1 << 77;
    QTest::newRow("throw") << 302 << 10 << "minDuration" << 10 << "m_spTrafficMinDuration" << 10 << 100 << 100;
    QTest::newRow("leave min duration") << 297 << 1 << "minDuration" << 3000 << "m_spMinDuration" << 3000 << 3600 << 3600;
    QTest::newRow("leave report") << 297 << 1 << "reportInterval" << 0 << "m_spReportInterval" << 1 << -1 << 1;
    QTest::newRow("line direction") << 2 << 1 << "direction" << 2 << "m_cmbLineDirection" << 2 << 1 << 1;
    QTest::newRow("fence direction") << 287 << 1 << "direction" << 1 << "m_cmbLineDirection" << 1 << 2 << 2;
    QTest::newRow("region direction") << 3 << 1 << "direction" << 1 << "m_cmbRegionDirection" << 1 << 2 << 2;
    QTest::newRow("detect mode") << 14 << 1 << "detectMode" << 3 << "m_cmbDetectMode" << 3 << 2 << 2;
    QTest::newRow("bed side") << 286 << 1 << "bedSide" << 2 << "m_cmbBedSide" << 2 << 1 << 1;
    QTest::newRow("move sensitivity clamped") << 9 << 1 << "sensitivity" << 0 << "m_hsdSensitivity" << 1 << -1 << 1;
    // The slider ends at 10, so 300 shows as 10 before the user moves it to 4.
    QTest::newRow("fire sensitivity") << 12 << 1 << "sensitivity" << 300 << "m_hsdSensitivity" << 10 << 4 << 4;
    QTest::newRow("fight sensitivity") << 14 << 1 << "sensitivity" << 5 << "m_hsdSensitivity" << 5 << 7 << 7;
    QTest::newRow("retrograde detection sensitivity") << 275 << 1 << "sensitivity" << 3 << "m_hsdSensitivity" << 3 << 9 << 9;
    // No item carries the code 9. As long as the user picks nothing, saving has to keep 9 instead
    // of putting the code of some item in its place.
    QTest::newRow("line direction without item kept") << 2 << 1 << "direction" << 9 << "m_cmbLineDirection" << 0 << -1 << 9;
    // The items carry 1 and 2, so a shown 0 means that no item is current: currentData() is then
    // invalid and converts to 0.
    QTest::newRow("bed side without item kept") << 286 << 1 << "bedSide" << 0 << "m_cmbBedSide" << 0 << -1 << 0;
}

void TestRuleParam::loadAndStore()
{
    QFETCH(int, code);
    QFETCH(int, cfg);
    QFETCH(QString, field);
    QFETCH(int, stored);
    QFETCH(QString, control);
    QFETCH(int, shown);
    QFETCH(int, entered);
    QFETCH(int, saved);
    // Points into the record itself, so the same pointer sets the value before Open() loads it and
    // reads the result after saving.
    int32_t* value = Field(*m_rule, field);
    QVERIFY(value);
    *value = stored;
    Caps c;
    c.code = code;
    c.objects = {"Human", "Vehicle"};
    c.detect = {"Loss", "Cover"};
    if (QByteArray(QTest::currentDataTag()).contains("ATM"))
        c.scene = "ATM";
    Open(c, cfg);

    // The same name is looked up under three types, and a control is found only under its own. The
    // two null results make the branches below skip the other kinds.
    auto* spin = m_editor->findChild<QSpinBox*>(control);
    auto* slider = m_editor->findChild<QSlider*>(control);
    auto* combo = m_editor->findChild<QComboBox*>(control);
    if (spin)
        QCOMPARE(spin->value(), shown);
    else if (slider)
        QCOMPARE(slider->value(), shown);
    else if (combo)
        QCOMPARE(combo->currentData().toInt(), shown);
    else
        QVERIFY(control.isEmpty());
    if (entered >= 0) {
        if (spin)
            spin->setValue(entered);
        if (slider)
            slider->setValue(entered);
        // Finds the item by its code: a detect mode of 2 is the item at index 1, so using the
        // value as an index would pick the wrong one.
        if (combo)
            combo->setCurrentIndex(combo->findData(entered));
    }
    // The check has to pass before saving, the same order in which the dialog handles OK.
    QVERIFY(m_editor->CheckRuleParam());
    m_editor->SaveRuleParam();
    QCOMPARE(*value, saved);
}

void TestRuleParam::alarmPosition_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("trigger");
    QTest::addColumn<int>("savedCount");
    QTest::addColumn<int>("savedCode");
    QTest::newRow("cross line") << 2 << true << 1 << 4;
    QTest::newRow("left object") << 5 << true << 1 << 4;
    QTest::newRow("move") << 9 << true << 1 << 4;
    QTest::newRow("retrograde detection") << 275 << true << 1 << 4;
    // The row is hidden here, but the position chosen in the combo box must still reach the
    // record.
    QTest::newRow("row hidden by the flag, written too") << 7 << false << 1 << 4;
    QTest::newRow("parking detection, hidden") << 278 << false << 1 << 4;
}

void TestRuleParam::alarmPosition()
{
    QFETCH(int, code);
    QFETCH(bool, trigger);
    QFETCH(int, savedCount);
    QFETCH(int, savedCode);
    // Code 3 is RightCenter. triggerPositionNum is still 0 at this point, so the combo box can
    // only show RightCenter if loading reads the first entry without asking for the count.
    m_rule->triggerPositions[0] = 3;
    Caps c;
    c.code = code;
    c.trigger = trigger;
    Open(c, 1);
    auto* combo = W<QComboBox>("m_cmbTriggerPos");
    QCOMPARE(combo->currentText(), QString("RightCenter"));
    combo->setCurrentIndex(combo->findText("BottomCenter"));
    m_editor->SaveRuleParam();
    // Saving turns the count from 0 to 1, so the position it writes is a valid entry of the
    // record.
    QCOMPARE(m_rule->triggerPositionNum, savedCount);
    QCOMPARE(int(m_rule->triggerPositions[0]), savedCode);
}

void TestRuleParam::hiddenWrittenBack_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("cfg");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("stored");    // value in the record before loading
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("saved");     // record value after saving without edits

    // The min duration row of a video abnormal rule never shows.
    QTest::newRow("video abnormal min duration 0") << 19 << 1 << "Normal" << "minDuration" << 0 << "m_spMinDuration" << 1;
    QTest::newRow("video abnormal min duration above") << 19 << 1 << "Normal" << "minDuration" << 70000 << "m_spMinDuration" << 65535;
    QTest::newRow("video abnormal min duration inside") << 19 << 6 << "Normal" << "minDuration" << 300 << "m_spMinDuration" << 300;
    QTest::newRow("video abnormal, smart IPC, sensitivity") << 19 << 15 << "Normal" << "sensitivity" << 0 << "m_hsdSensitivity" << 1;
    // A negative value is clamped like one that is too small: -5 comes back as the minimum, 1.
    QTest::newRow("video abnormal, smart IPC, min duration") << 19 << 15 << "Normal" << "minDuration" << -5 << "m_spMinDuration" << 1;
    // 900 is above the maximum of 600 for this type, so opening and saving the rule changes it
    // even though the user never sees the row.
    QTest::newRow("face detection, smart IPC, min duration") << 26 << 15 << "Normal" << "minDuration" << 900 << "m_spMinDuration" << 600;
    QTest::newRow("cross region, ATM, max target") << 3 << 1 << "ATM" << "maxTargets" << 40 << "m_spMaxTarget" << 10;
    QTest::newRow("cross region, ATM, min target") << 3 << 1 << "ATM" << "minTargets" << -1 << "m_spMinTarget" << 0;
    QTest::newRow("cross region, ATM, direction") << 3 << 1 << "ATM" << "direction" << 1 << "m_cmbRegionDirection" << 1;
    // A direction has no range to be clamped to. No item carries 7, so it is kept, like the combo
    // box values in loadAndStore().
    QTest::newRow("cross region, ATM, direction without item") << 3 << 1 << "ATM" << "direction" << 7 << "m_cmbRegionDirection" << 7;
    QTest::newRow("cross region, traffic event, min duration") << 3 << 10 << "Normal" << "minDuration" << 0 << "m_spMinDuration" << 1;
    QTest::newRow("cross region, traffic event, report") << 3 << 10 << "Normal" << "reportInterval" << 5000 << "m_spReportInterval" << 1800;
    QTest::newRow("cross region, intelli-track, targets") << 3 << 14 << "Normal" << "maxTargets" << 11 << "m_spMaxTarget" << 10;
    QTest::newRow("cross region, smart IPC, report") << 3 << 15 << "Normal" << "reportInterval" << 0 << "m_spReportInterval" << 1;
    QTest::newRow("cross region, smart IPC, min duration") << 3 << 15 << "Normal" << "minDuration" << 601 << "m_spMinDuration" << 600;
    QTest::newRow("parking, delay above") << 264 << 10 << "Traffic" << "delayTime" << 500 << "m_spDelayTime" << 180;
    // 1 lies below the control's minimum of 2 and comes back as 2; on page type 10, in the row
    // above, 500 comes back as 180.
    QTest::newRow("parking, delay below") << 264 << 14 << "Traffic" << "delayTime" << 1 << "m_spDelayTime" << 2;
    // Without the capability's flag the alarm position row hides; its count
    // still becomes 1 and the entry keeps the stored position.
    QTest::newRow("cross line, alarm position count") << 2 << 1 << "Normal" << "triggerPositionNum" << 0 << "m_cmbTriggerPos" << 1;
    // A count of 3 also becomes 1, because the editor handles a single position.
    QTest::newRow("cross fence, alarm position count") << 287 << 1 << "Normal" << "triggerPositionNum" << 3 << "m_cmbTriggerPos" << 1;
    QTest::newRow("left object, alarm position count") << 5 << 1 << "Normal" << "triggerPositionNum" << 0 << "m_cmbTriggerPos" << 1;
    QTest::newRow("taken away, alarm position count") << 277 << 1 << "Normal" << "triggerPositionNum" << 0 << "m_cmbTriggerPos" << 1;
    QTest::newRow("wander, alarm position count") << 7 << 1 << "Normal" << "triggerPositionNum" << 0 << "m_cmbTriggerPos" << 1;
    QTest::newRow("move, alarm position count") << 9 << 1 << "Normal" << "triggerPositionNum" << 0 << "m_cmbTriggerPos" << 1;
    QTest::newRow("retrograde, alarm position count") << 275 << 1 << "Normal" << "triggerPositionNum" << 0 << "m_cmbTriggerPos" << 1;
    QTest::newRow("parking detection, alarm position count") << 278 << 1 << "Normal" << "triggerPositionNum" << 0 << "m_cmbTriggerPos" << 1;
}

// A value the editor loads for the rule type goes back to the record when the
// row is hidden, clamped to the control's range.
void TestRuleParam::hiddenWrittenBack()
{
    QFETCH(int, code);
    QFETCH(int, cfg);
    QFETCH(QString, scene);
    QFETCH(QString, field);
    QFETCH(int, stored);
    QFETCH(QString, control);
    QFETCH(int, saved);
    int32_t* value = Field(*m_rule, field);
    QVERIFY(value);
    *value = stored;
    // Code 2 has an item in the combo box. It has to come back unchanged in each row, including
    // those where another field is being clamped.
    m_rule->triggerPositions[0] = 2;
    Caps c;
    c.code = code;
    c.scene = scene;
    c.objects = {"Human", "Vehicle"};
    c.actions = {"Appear", "Cross"};
    Open(c, cfg);
    // Makes sure the row really tests a hidden control, as a visible one would prove nothing about
    // the write-back.
    QVERIFY(m_editor->findChild<QWidget*>(control)->isHidden());
    QVERIFY(m_editor->CheckRuleParam());
    m_editor->SaveRuleParam();
    QCOMPARE(*value, saved);
    QCOMPARE(int(m_rule->triggerPositions[0]), 2);
}

// Hidden lists are written back too: the checked items, then the loaded codes
// no item stands for.
void TestRuleParam::hiddenListsWrittenBack()
{
    // Cross region on the smart IPC page: the action row never shows.
    m_rule->actionNum = 9;   // more than a rule holds: read up to its capacity
    // Codes 3 and 0 have an item in the list opened below, 9 and 1 have none. The expected result
    // holds these four codes and no more, despite the count of 9.
    const uint8_t actions[] = {3, 9, 0, 1};
    std::memcpy(m_rule->actions, actions, sizeof(actions));
    Caps c;
    c.code = 3;
    c.objects = {"Human", "Vehicle"};
    c.actions = {"Appear", "Jump", "Cross"};
    Open(c, 15);
    QVERIFY(W<QListWidget>("m_listActionWidget")->isHidden());
    m_editor->SaveRuleParam();
    // Appear stands for 0 and Cross for 3; both are checked and come first, in item order. Then 9
    // and 1 follow in the order they were loaded. Jump has no code and adds nothing.
    QCOMPARE(Codes(m_rule->actions, m_rule->actionNum), (QList<int>{0, 3, 9, 1}));

    // Video abnormal with one detect type: its row hides, the code stays.
    std::memset(static_cast<void*>(m_rule.get()), 0, sizeof(tagRuleRecord));
    m_rule->detectTypeNum = 2;
    m_rule->detectTypes[0] = 1;
    m_rule->detectTypes[1] = 5;
    m_rule->detectTypes[2] = 6;   // beyond the count: cleared
    Caps v;
    v.code = 19;
    v.detect = {"Cover"};
    Open(v, 15);
    QVERIFY(W<QListWidget>("m_listDetectTypeWidget")->isHidden());
    QVERIFY(!m_editor->HasRuleParam());
    m_editor->SaveRuleParam();
    // Code 1 comes from the checked item Cover; 5 has no item and is carried over after it. Saving
    // does this although HasRuleParam() is false.
    QCOMPARE(Codes(m_rule->detectTypes, m_rule->detectTypeNum), (QList<int>{1, 5}));
    QCOMPARE(int(m_rule->detectTypes[2]), 0);
}

void TestRuleParam::objectList()
{
    // Two of the five offered names are stored, so the test sees both checked and unchecked items
    // after loading.
    SetNames(m_rule->objectTypes, m_rule->objectTypeNum, {"Vehicle", "Fire"});
    Caps c;
    c.code = 5;
    c.objects = {"Human", "Unknown", "Vehicle", "Fire", "Robot"};
    Open(c, 1);
    // Shown because ClickCheck() aims the mouse at the check indicator, which needs a list that
    // has been laid out.
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    auto* list = W<QListWidget>("m_listObjectTypeWidget");
    QStringList keys, texts, checked;
    for (int i = 0; i < list->count(); ++i) {
        keys.append(list->item(i)->data(Qt::UserRole).toString());
        texts.append(list->item(i)->text());
        if (list->item(i)->checkState() == Qt::Checked)
            checked.append(keys.last());
    }
    // "Unknown" is moved to the front; the other names keep the order in which the device lists
    // them.
    QCOMPARE(keys, (QStringList{"Unknown", "Human", "Vehicle", "Fire", "Robot"}));
    // "Robot" has no caption, but its name is kept as item data, so it can still be checked and
    // saved.
    QCOMPARE(texts, (QStringList{"Unknown", "Human", "Vehicle", "Fire", ""}));
    QCOMPARE(checked, (QStringList{"Vehicle", "Fire"}));

    ClickCheck(list, list->item(0));   // "Unknown" stands alone
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->checkState(), i == 0 ? Qt::Checked : Qt::Unchecked);
    ClickCheck(list, list->item(4));   // another type clears "Unknown"
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(list->item(4)->checkState(), Qt::Checked);
    ClickCheck(list, list->item(4));   // the last checked one stays
    QCOMPARE(list->item(4)->checkState(), Qt::Checked);
    ClickCheck(list, list->item(1));

    m_editor->SaveRuleParam();
    // "Human" is saved first although "Robot" was checked earlier, because saving follows the
    // order of the items and not that of the clicks.
    QCOMPARE(Names(m_rule->objectTypes, m_rule->objectTypeNum), (QStringList{"Human", "Robot"}));
    QCOMPARE(m_rule->objectTypes[2][0], '\0');   // the rest of the array is cleared
}

void TestRuleParam::singleObjectHiddenButKept()
{
    SetNames(m_rule->objectTypes, m_rule->objectTypeNum, {"Human", "Vehicle"});
    m_rule->objectTypeNum = 1;   // the second name lies beyond the count
    Caps c;
    c.code = 4;
    c.objects = {"Human"};
    Open(c, 1);
    auto* list = W<QListWidget>("m_listObjectTypeWidget");
    QVERIFY(list->isHidden());
    // The list is filled although it is hidden: saving takes the object types from its checked
    // items, so an empty list would lose "Human".
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    m_editor->SaveRuleParam();
    QCOMPARE(Names(m_rule->objectTypes, m_rule->objectTypeNum), QStringList{"Human"});
    QCOMPARE(m_rule->objectTypes[1][0], '\0');   // written back: the array is cleared past the count
}

void TestRuleParam::unknownCodesKept()
{
    // The device lists an action the module has no key for, and the rule
    // carries a code the module does not know.
    m_rule->actionNum = 2;
    m_rule->actions[0] = 0;
    m_rule->actions[1] = 7;
    Caps c;
    c.code = 3;
    c.objects = {"Human", "Vehicle"};
    c.actions = {"Jump", "Appear", "Cross"};
    Open(c, 1);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    auto* list = W<QListWidget>("m_listActionWidget");
    // The unnamed action "Jump" gets an item without a caption instead of being left out, so the
    // items stay in step with the device's list.
    QCOMPARE(list->item(0)->text(), QString());
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);   // stands for no code, not for 0
    QCOMPARE(list->item(1)->checkState(), Qt::Checked);
    QCOMPARE(list->item(2)->checkState(), Qt::Unchecked);
    ClickCheck(list, list->item(2));
    ClickCheck(list, list->item(0));
    // An item without a code can be checked by the user, but it has nothing to contribute when
    // saving.
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    m_editor->SaveRuleParam();
    // 0 and 3 come from the checked items Appear and Cross. 7 has no item and is appended, so a
    // code the module does not know survives an edit of the list.
    QCOMPARE(Codes(m_rule->actions, m_rule->actionNum), (QList<int>{0, 3, 7}));
}

void TestRuleParam::abnormalTypesCapacity()
{
    Caps c;
    c.code = 19;
    c.detect = {"Loss", "Cover", "Frozen", "Light", "Dark", "SceneChange", "Striation", "Noise",
                "Unbalance", "Blur", "Contrast", "Motion", "Filckering", "Color", "UnFocus", "OverExposure"};
    Open(c, 1);
    auto* list = W<QListWidget>("m_listDetectTypeWidget");
    QCOMPARE(list->count(), 16);
    QCOMPARE(list->item(12)->text(), QString("Filckering"));
    QCOMPARE(list->item(12)->data(Qt::UserRole).toInt(), 12);
    // Checked from the last item to the first, so an ascending result proves that saving goes by
    // item order.
    for (int i = 15; i >= 0; --i)
        list->item(i)->setCheckState(Qt::Checked);
    m_editor->SaveRuleParam();
    // Sixteen items are checked but eight codes are stored: the first eight in item order. The
    // rest are dropped.
    QCOMPARE(Codes(m_rule->detectTypes, m_rule->detectTypeNum), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // A move detection rule stores at most 4 speed types.
    Caps move;
    move.code = 9;
    move.detect = {"FastMove", "AbruptSpeedup", "AbruptSlowdown", "Loss"};
    Open(move, 1);
    // "Loss" has a code for type 19 but none for type 9, so which names count as known depends on
    // the rule type.
    QCOMPARE(list->item(3)->text(), QString());   // not a speed type
    QCOMPARE(list->item(2)->data(Qt::UserRole).toInt(), 2);
}

void TestRuleParam::triggerModes()
{
    // One stored mode has an item, code 2 at index 1; the other, 77, has none.
    m_rule->triggerModeNum = 2;
    m_rule->triggerModes[0] = 2;
    m_rule->triggerModes[1] = 77;
    Caps c;
    c.code = 297;
    Open(c, 1);
    auto* list = W<QListWidget>("m_listTriggerModeWidget");
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(list->item(1)->checkState(), Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);
    m_editor->SaveRuleParam();
    // The checked items give 2 and 3, then 77 follows, the same rule as for the action and detect
    // type lists.
    QCOMPARE(Codes(m_rule->triggerModes, m_rule->triggerModeNum), (QList<int>{2, 3, 77}));
}

void TestRuleParam::listKeepsOneChecked_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("code");
    QTest::newRow("objects") << "m_listObjectTypeWidget" << 2;
    QTest::newRow("actions") << "m_listActionWidget" << 3;
    QTest::newRow("detect types") << "m_listDetectTypeWidget" << 9;
    QTest::newRow("face types") << "m_listFaceTypeWidget" << 26;
    QTest::newRow("trigger modes") << "m_listTriggerModeWidget" << 297;
}

// Each list's slot is connected by name: unchecking the last checked item
// by mouse checks it again, unchecking one of two does not.
void TestRuleParam::listKeepsOneChecked()
{
    QFETCH(QString, list);
    QFETCH(int, code);
    Caps c;
    c.code = code;
    c.objects = {"Human", "Vehicle"};
    c.actions = {"Appear", "Cross"};
    c.detect = {"FastMove", "AbruptSpeedup"};
    c.faces = {"Normal", "HideEye"};
    Open(c, 1);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    auto* w = m_editor->findChild<QListWidget*>(list);
    QVERIFY(!w->isHidden());
    // Two items are checked first, so the click on the second leaves one, and the click on the
    // first then hits the last checked item.
    w->item(0)->setCheckState(Qt::Checked);
    w->item(1)->setCheckState(Qt::Checked);
    ClickCheck(w, w->item(1));
    QCOMPARE(w->item(1)->checkState(), Qt::Unchecked);
    ClickCheck(w, w->item(0));
    QCOMPARE(w->item(0)->checkState(), Qt::Checked);
}

void TestRuleParam::checkTargets_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("minTargets");
    QTest::addColumn<int>("maxTargets");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("min above max") << "Normal" << 3 << 5 << 3 << false;
    QTest::newRow("equal") << "Normal" << 3 << 4 << 4 << true;
    // Same counts as in the first row, but on an ATM scene the target rows are hidden, and a value
    // the user cannot see must not block OK.
    QTest::newRow("rows hidden on an ATM scene") << "ATM" << 3 << 5 << 3 << true;
    QTest::newRow("other rule type") << "Normal" << 7 << 5 << 3 << true;
}

void TestRuleParam::checkTargets()
{
    QFETCH(QString, scene);
    QFETCH(int, code);
    QFETCH(int, minTargets);
    QFETCH(int, maxTargets);
    QFETCH(bool, accepted);
    m_rule->minTargets = minTargets;
    m_rule->maxTargets = maxTargets;
    Caps c;
    c.code = 3;
    c.scene = scene;
    // The capability entry stays at type 3 while the rule may have another type, so in the last
    // row the rule's own type decides that 5 above 3 is accepted.
    Open(c, 1, qulonglong(code));
    QCOMPARE(m_editor->CheckRuleParam(), accepted);
    if (accepted) {
        QVERIFY(m_messages.isEmpty());
    } else {
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].type, int(KapMessageWarning));
        QCOMPARE(m_messages[0].text, QString("Max target count must more than min target count!"));
        QCOMPARE(m_messages[0].parent, nullptr);
    }
}

void TestRuleParam::changedSignal_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("cfg");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::newRow("cross line") << 2 << 1 << "nDirection" << 2;
    QTest::newRow("cross fence") << 287 << 1 << "nDirection" << 2;
    QTest::newRow("fight") << 14 << 1 << "emDetectMode" << 3;
    // The test enters lane 5, and the signal carries the stored value, which counts from 0, so 4
    // is expected.
    QTest::newRow("u-turn") << 23 << 10 << "nLane" << 4;
    // For this type the signal carries an empty name and 0, but it is still sent once, so a
    // listener learns that the rule was saved.
    QTest::newRow("cross region") << 3 << 1 << "" << 0;
}

void TestRuleParam::changedSignal()
{
    QFETCH(int, code);
    QFETCH(int, cfg);
    QFETCH(QString, name);
    QFETCH(int, value);
    // Both fields start at 1, so the values expected in the signal can only come from the edits
    // below.
    m_rule->direction = 1;
    m_rule->detectMode = 1;
    Caps c;
    c.code = code;
    Open(c, cfg);
    // All three controls are changed in each row, whatever the rule type, so the signal has to
    // pick the one that belongs to the type.
    W<QComboBox>("m_cmbLineDirection")->setCurrentIndex(2);   // "A<-->B"
    W<QComboBox>("m_cmbDetectMode")->setCurrentIndex(2);      // "By Both"
    W<QSpinBox>("m_spLaneNum")->setValue(5);
    // Attached after the edits, so the count of 1 covers the save alone.
    QSignalSpy spy(m_editor.get(), &QRuleParamConfigWidget::RuleParamChanged);
    m_editor->SaveRuleParam();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toULongLong(), qulonglong(code));
    QCOMPARE(spy[0][1].toString(), name);
    QCOMPARE(spy[0][2].toInt(), value);
}

void TestRuleParam::typesAbove302Untouched()
{
    // A value beyond the duration limits of the other rule types, so any clamping on the way back
    // would show in the comparison.
    m_rule->minDuration = 12345;
    Caps c;
    c.code = 351;
    Open(c, 1);
    // Taken after Open() and before saving, so the comparison shows what SaveRuleParam() alone
    // does to the record.
    auto before = std::make_unique<tagRuleRecord>();
    std::memcpy(static_cast<void*>(before.get()), m_rule.get(), sizeof(tagRuleRecord));
    QSignalSpy spy(m_editor.get(), &QRuleParamConfigWidget::RuleParamChanged);
    m_editor->SaveRuleParam();
    QCOMPARE(std::memcmp(before.get(), m_rule.get(), sizeof(tagRuleRecord)), 0);
    // No signal goes out either, unlike the cross region rule, which reports a save even when it
    // has no single value to name.
    QCOMPARE(spy.size(), 0);
}

QTEST_MAIN(TestRuleParam)
#include "tst_ruleparam.moc"
