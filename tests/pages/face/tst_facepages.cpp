// The face pages (types 2, 16 and 17) against the emulated face camera:
// channel 1 holds a face detection module (detect rectangle, face size,
// accuracy), a second module, and three rules (a face detection rule and two
// face recognition rules); channel 2 a module whose four detect points are no
// rectangle and no face recognition rule. Edits go through the forms' controls
// and mouse drawing; results are read from the device's texts.
#include "EmulatedDeviceFixture.h"
#include "FacePageFixture.h"
#include "ViewMouse.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QDrawWidget.h"
#include "QKapFaceConfigWidget.h"
#include "QKapFaceDetectionConfigWidget.h"
#include "QKapFaceRecognitionConfigWidget.h"
#include "QShapeDRectangular.h"
#include "RecordJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using namespace ViewMouse;

namespace {

// Opens one of three page types on an emulated device, acts on its controls as a user would,
// clicks Save and then compares the messages shown and the device's stored texts with what they
// were before. The fixture base holds the shared state: the device, the host widget, the open page
// and the recorded messages. Tests take their snapshot of the texts first, then call Open, then
// edit, since the load happens inside Open. The order of these two names matters: index 0 is the
// module configuration and index 1 the rule configuration, and a page that writes both writes them
// in this order.
const QStringList kNames = {"VideoAnalyseModule", "VideoAnalyseRule"};

// Hands back the common frame type, so the tests can ask any of the three pages for its shapes and
// its rule. Any type other than 2 and 16 gives the recognition page, so a mistyped number in a
// data row is not caught here.
KapFacePageFrame* MakePage(int type, QWidget* parent)
{
    switch (type) {
    case 2: return new QKapFaceConfigWidget(parent);
    case 16: return new QKapFaceDetectionConfigWidget(parent);
    default: return new QKapFaceRecognitionConfigWidget(parent);
    }
}

// The configurations a page of the type reads and writes.
QStringList NamesOf(int type)
{
    // The list is compared with the recorded writes as it stands, so its order is the expected
    // write order: type 2 gives module then rule, 16 the module alone, 17 the rule alone.
    return type == 2 ? kNames : type == 16 ? QStringList{kNames[0]} : QStringList{kNames[1]};
}

// Builds a point in the form the device texts use, so whole JSON objects can be compared in one
// step.
QJsonObject Pt(const QPoint& p)
{
    return QJsonObject{{"x", p.x()}, {"y", p.y()}};
}

}  // namespace

// QObject has to be the first base, because moc requires that with multiple inheritance. Qt Test
// runs the private slots, with init and cleanup around each data row as well as around each plain
// test.
class TestFacePages : public QObject, public FacePageFixture<KapFacePageFrame>
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterKapModuleWidgets(); }
    // Runs anew for each data row. The tests do not take back the faults and edits they make, so
    // each row relies on this for its starting state.
    void init() { SetUp(QStringLiteral("face")); }
    void cleanup() { TearDown(); }

    void loadShowsTheProfile_data();
    void loadShowsTheProfile();
    void loadThenSaveKeepsEveryText_data();
    void loadThenSaveKeepsEveryText();
    void refusedSaveLeavesTheDevice_data();
    void refusedSaveLeavesTheDevice();
    void loadFailures_data();
    void loadFailures();
    void fieldsRoundTripThroughTheForms();
    void newRecognitionRuleHasTheDefaults();
    void noRectangleNoDetectRegion();
    void shapesDrawnAndSavedInDeviceSpace();
    void drawingChecks();
    void manyRulesAreReadAndKept();

private:
    bool Open(int type, int channel);
    // Returns the raw texts in the order of the names given. Comparing raw text is stricter than
    // comparing parsed JSON: a changed key order or number format also shows.
    QStringList Texts(const QStringList& names, int channel) const
    {
        QStringList texts;
        for (const QString& name : names)
            texts << m_device->ConfigText(name, channel);
        return texts;
    }
    // Channels count from 0 here, so Rules(0) reads what the header calls channel 1. The array is
    // a parsed copy: it keeps its contents when the device is written later, which lets tests hold
    // a "before" state.
    QJsonArray Rules(int channel) const
    {
        return RecordJson::Json(m_device->ConfigText("VideoAnalyseRule", channel))["rules"].toArray();
    }
    QJsonArray Modules(int channel) const
    {
        return RecordJson::Json(m_device->ConfigText("VideoAnalyseModule", channel))["modules"].toArray();
    }
};

bool TestFacePages::Open(int type, int channel)
{
    // The base class name is needed because this class's own Open hides the inherited one. The new
    // page gets the fixture's host as its parent.
    return FacePageFixture::Open(MakePage(type, m_host.get()), channel, 2);
}

void TestFacePages::loadShowsTheProfile_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("face") << 2;
    QTest::newRow("face detection") << 16;
    QTest::newRow("face recognition") << 17;
}

void TestFacePages::loadShowsTheProfile()
{
    QFETCH(int, type);
    QVERIFY(Open(type, 0));
    QVERIFY(m_messages.isEmpty());
    // Type 2 has both halves, 16 only detection and 17 only recognition. For type 16 detection is
    // true and recognition false, so only the slider checks run.
    const bool detection = type != 17;
    const bool recognition = type != 16;
    // The pointer is turned into a bool so that absence is tested too: the detection page must not
    // have a similarity box, nor the recognition page an accuracy slider.
    QCOMPARE(bool(child<QSlider>("m_hsDetectionAccuracy")), detection);
    QCOMPARE(bool(child<QSpinBox>("m_spSimilarity")), recognition);
    if (detection) {
        QCOMPARE(child<QSlider>("m_hsDetectionAccuracy")->value(), 7);
        QCOMPARE(child<QSlider>("m_hsSensitivity")->value(), 6);
        QVERIFY(m_page->DetectRect());
        QVERIFY(m_page->FaceSize());
        // The detect rectangle and the face size are the two shapes, and the detect rectangle must
        // be the selected one after loading.
        QCOMPARE(m_page->Shapes()->GetShapeCount(), 2);
        QCOMPARE(m_page->Shapes()->GetCurShape(), m_page->DetectRect());
    }
    if (recognition) {
        // The first face recognition rule of the three.
        QCOMPARE(child<QSpinBox>("m_spSimilarity")->value(), 85);
        QCOMPARE(child<QSpinBox>("m_spMaxCandidate")->value(), 2);
        // The name ties the two values above to one particular rule, the one at index 1 of the
        // stored list.
        QCOMPARE(m_page->RecognitionRule()->Name(), QString("Entrance"));
    }
}

void TestFacePages::loadThenSaveKeepsEveryText_data()
{
    loadShowsTheProfile_data();
}

void TestFacePages::loadThenSaveKeepsEveryText()
{
    QFETCH(int, type);
    const QStringList before = Texts(kNames, 0);
    QVERIFY(Open(type, 0));
    // Drops the calls made while loading, so the list read below holds only what the save causes.
    m_device->ClearCalls();
    click("m_btnSave");
    // The whole list is compared, so an extra message from the load or the save fails the test as
    // well.
    QCOMPARE(MessageTexts(), QStringList{"Save Success!"});
    QStringList written;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::SetConfig))
        written << QString::fromStdString(call.name);
    QCOMPARE(written, NamesOf(type));
    // Both configurations are compared even for types 16 and 17, which write only one, so a change
    // to the other one would show.
    QCOMPARE(Texts(kNames, 0), before);
}

void TestFacePages::refusedSaveLeavesTheDevice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("refused");
    QTest::newRow("face, module refused") << 2 << "VideoAnalyseModule";
    // The harder case of type 2: the module has already been written when the rule is refused, so
    // the page has to put the old module text back for the test to pass.
    QTest::newRow("face, rule refused") << 2 << "VideoAnalyseRule";
    QTest::newRow("face detection") << 16 << "VideoAnalyseModule";
    QTest::newRow("face recognition") << 17 << "VideoAnalyseRule";
}

void TestFacePages::refusedSaveLeavesTheDevice()
{
    QFETCH(int, type);
    QFETCH(QString, refused);
    const QStringList before = Texts(kNames, 0);
    QVERIFY(Open(type, 0));
    // An edit is needed in each configuration the page writes. Without it the save would write the
    // same texts again, and a missing restore could not be told from a working one.
    if (type != 17)
        QTest::keyClick(child<QSlider>("m_hsSensitivity"), Qt::Key_Up);
    if (type != 16)
        QTest::keyClick(child<QSpinBox>("m_spSimilarity"), Qt::Key_Up);
    // The fault applies to writes of the named configuration only, so with the rule refused the
    // module can still be written, and written back.
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, refused);
    click("m_btnSave");
    // The message names the failing step: refusing VideoAnalyseModule must give "Save module
    // configuration information failed!".
    const QString step = refused == kNames[0] ? "module" : "rule";
    QCOMPARE(MessageTexts(), QStringList{QString("Save %1 configuration information failed!").arg(step)});
    QCOMPARE(Texts(kNames, 0), before);
}

void TestFacePages::loadFailures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("message");
    QTest::newRow("face: module") << 2 << "VideoAnalyseModule" << "Load module configuration information failed!";
    QTest::newRow("face: rule") << 2 << "VideoAnalyseRule" << "Load rule configuration information failed!";
    QTest::newRow("detection: module") << 16 << "VideoAnalyseModule"
                                       << "Load module configuration information failed!";
    QTest::newRow("recognition: rule") << 17 << "VideoAnalyseRule" << "Load rule configuration information failed!";
}

void TestFacePages::loadFailures()
{
    QFETCH(int, type);
    QFETCH(QString, failing);
    QFETCH(QString, message);
    // Set before Open, because the load runs inside it. The fault stays in force, so a page that
    // reads the same configuration again is refused again.
    m_device->AddFault(ZQEmuFunction::GetConfig, ZQEmuFaultKind::Refuse, failing, ZQEMU_ALWAYS);
    // Open still has to succeed: a failed load leaves a page on screen, with a warning and a
    // disabled Save button.
    QVERIFY(Open(type, 0));
    QCOMPARE(MessageTexts(), QStringList{message});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    // With Save disabled, a page that holds no loaded data cannot overwrite the device's records.
    QVERIFY(!child<QPushButton>("m_btnSave")->isEnabled());
}

// Slider and spin box edits reach the module and the shown rule; the second
// module, the face detection rule and the second recognition rule stay.
void TestFacePages::fieldsRoundTripThroughTheForms()
{
    const QJsonArray modulesBefore = Modules(0);
    const QJsonArray rulesBefore = Rules(0);
    QVERIFY(Open(2, 0));
    // The two sliders are moved in opposite directions, accuracy 7 to 8 and sensitivity 6 to 5, so
    // mixing them up would show. The spin boxes go from 85 to 86 and from 2 to 3.
    QTest::keyClick(child<QSlider>("m_hsDetectionAccuracy"), Qt::Key_Up);
    QTest::keyClick(child<QSlider>("m_hsSensitivity"), Qt::Key_Down);
    QTest::keyClick(child<QSpinBox>("m_spSimilarity"), Qt::Key_Up);
    QTest::keyClick(child<QSpinBox>("m_spMaxCandidate"), Qt::Key_Up);
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Save Success!"});

    const QJsonArray modules = Modules(0);
    QCOMPARE(modules.size(), 2);
    // Starts from the old object and changes only the two edited keys, so any other key that is
    // lost, added or altered fails the comparison.
    QJsonObject expected = modulesBefore[0].toObject();
    expected["detectAccuracy"] = 8;
    expected["sensitivity"] = 5;
    QCOMPARE(modules[0].toObject(), expected);
    QCOMPARE(modules[1], modulesBefore[1]);

    const QJsonArray rules = Rules(0);
    QCOMPARE(rules.size(), 3);
    // Index 1 is the rule the page shows; index 0 is the face detection rule and index 2 the
    // second recognition rule.
    QJsonObject rule = rulesBefore[1].toObject();
    rule["similarity"] = 86;
    rule["maxCandidates"] = 3;
    QCOMPARE(rules[1].toObject(), rule);
    QCOMPARE(rules[0], rulesBefore[0]);
    QCOMPARE(rules[2], rulesBefore[2]);

    // What the page wrote it reads back the same.
    delete m_page;
    // The fixture still holds the address of the deleted page, so it is reset before the next
    // Open. A new page has to take its values from the device, not from controls left over from
    // the first one.
    m_page = nullptr;
    m_messages.clear();
    QVERIFY(Open(2, 0));
    QCOMPARE(child<QSlider>("m_hsDetectionAccuracy")->value(), 8);
    QCOMPARE(child<QSlider>("m_hsSensitivity")->value(), 5);
    QCOMPARE(child<QSpinBox>("m_spSimilarity")->value(), 86);
    QCOMPARE(child<QSpinBox>("m_spMaxCandidate")->value(), 3);
}

// Without a face recognition rule the page makes one: similarity 80, three
// candidates, the whole week scheduled and the standard alarm handling.
void TestFacePages::newRecognitionRuleHasTheDefaults()
{
    const QJsonArray before = Rules(1);
    QVERIFY(Open(17, 1));
    QCOMPARE(child<QSpinBox>("m_spSimilarity")->value(), 80);
    QCOMPARE(child<QSpinBox>("m_spMaxCandidate")->value(), 3);
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Save Success!"});
    const QJsonArray rules = Rules(1);
    // The new rule is added to the rules already there and placed in front: it is read at index 0,
    // and the old first rule is expected at index 1.
    QCOMPARE(rules.size(), before.size() + 1);
    const QJsonObject rule = rules[0].toObject();
    QCOMPARE(rule["type"].toString(), QString("FaceRecognition"));
    QCOMPARE(rule["name"].toString(), QString("FaceRecognition"));
    QCOMPARE(rule["enable"], QJsonValue(true));
    QCOMPARE(rule["similarity"].toInt(), 80);
    QCOMPARE(rule["faceRecognitionValueA"].toInt(), 5);
    QCOMPARE(rule["faceRecognitionValueB"].toInt(), 1);
    QCOMPARE(rule["maxCandidates"].toInt(), 3);
    // The schedule and alarm handling of every new rule: each day's first
    // section enabled over the whole day, latches of 10 s, de-jitter 5 s.
    const QJsonArray days = rule["timeSections"].toObject()["days"].toArray();
    QCOMPARE(days.size(), 7);
    // Whole objects are compared, so the section must hold these four keys and no others, with no
    // start time among them. Its enable is the number 1, while the rule's own enable above is a
    // JSON true.
    const QJsonObject wholeDay{{"enable", 1}, {"endHour", 23}, {"endMinute", 59}, {"endSecond", 59}};
    for (const QJsonValue& day : days)
        QCOMPARE(day.toArray().first().toObject(), wholeDay);
    // The outer parentheses on the expected object keep the commas inside its braces from being
    // taken as macro argument separators.
    QCOMPARE(rule["eventHandler"].toObject(),
             (QJsonObject{{"alarmOutLatch", 10}, {"dejitterTime", 5}, {"recordLatch", 10}}));
    QCOMPARE(rules[1], before[0]);
}

// Four points that are no axis-parallel rectangle give no detect region; an
// accuracy without its flag shows 1.
void TestFacePages::noRectangleNoDetectRegion()
{
    const QStringList before = Texts(kNames, 1);
    QVERIFY(Open(16, 1));
    QVERIFY(!m_page->DetectRect());
    QVERIFY(!m_page->FaceSize());
    QCOMPARE(child<QSlider>("m_hsDetectionAccuracy")->value(), 1);
    QCOMPARE(child<QSlider>("m_hsSensitivity")->value(), 4);
    m_device->ClearCalls();
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Please draw detect region!"});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    // Shows that the check comes before the first write. Comparing texts alone would miss a write
    // that stored the same text again.
    QVERIFY(m_device->Calls(ZQEmuFunction::SetConfig).empty());
    QCOMPARE(Texts(kNames, 1), before);
}

void TestFacePages::shapesDrawnAndSavedInDeviceSpace()
{
    QVERIFY(Open(16, 1));
    QDrawWidget* view = child<QDrawWidget>("m_videoWidget_FaceDetect");
    // The points below reach 180 in both directions, so a smaller view would put some of the
    // clicks outside it.
    QVERIFY(view && view->width() > 200 && view->height() > 200);
    const QPoint a(40, 30), b(180, 170);
    click("m_btnDrawDetect");
    DrawRect(view, a, b);
    QVERIFY(m_page->DetectRect());
    const QPoint c(80, 60), d(140, 130);
    click("m_btnDrawSize");
    DrawRect(view, c, d);
    QVERIFY(m_page->FaceSize());
    QVERIFY(m_messages.isEmpty());
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Save Success!"});

    const QJsonObject module = Modules(1)[0].toObject();
    // The corners run from the top left to the top right, bottom right and bottom left: in view
    // points (40,30), (180,30), (180,170), (40,170), each converted on its own.
    const QJsonArray corners{Pt(Device(view, a)), Pt(Device(view, QPoint(b.x(), a.y()))), Pt(Device(view, b)),
                             Pt(Device(view, QPoint(a.x(), b.y())))};
    QCOMPARE(module["detectRegion"].toArray(), corners);
    const QPoint dc = Device(view, c), dd = Device(view, d);
    const QJsonObject box = module["sizeBoxes"].toArray().first().toObject();
    // The centre is worked out from the converted corners with integer division, so corners at 101
    // and 204 would give 152. Converting the middle of the view rectangle instead could round
    // differently.
    QCOMPARE(box["center"].toObject(), Pt(QPoint((dc.x() + dd.x()) / 2, (dc.y() + dd.y()) / 2)));
    QCOMPARE(box["scale"].toDouble(), 1.0);
    QCOMPARE(module["maxSize"].toObject(),
             (QJsonObject{{"width", dd.x() - dc.x()}, {"height", dd.y() - dc.y()}}));
    // Only the bounds are checked: the inner size must be positive and smaller than the drawn one
    // in both directions.
    const QJsonObject inner = module["minSize"].toObject();
    QVERIFY(inner["width"].toDouble() > 0 && inner["width"].toDouble() < dd.x() - dc.x());
    QVERIFY(inner["height"].toDouble() > 0 && inner["height"].toDouble() < dd.y() - dc.y());
    // A missing key reads as false, so each flag has to be present and set. The flag's name is
    // passed as the failure text to show which one it was.
    for (const char* flag : {"measureModeValid", "filterTypeValid", "sizeValid", "bySize", "minSizeValid",
                             "maxSizeValid", "detectAccuracyValid"})
        QVERIFY2(module[flag].toBool(), flag);
    QCOMPARE(module["sensitivity"].toInt(), 4);
    // The 1 shown for a missing flag is now stored as a real value, together with
    // detectAccuracyValid.
    QCOMPARE(module["detectAccuracy"].toInt(), 1);
}

void TestFacePages::drawingChecks()
{
    QVERIFY(Open(2, 0));
    QDrawWidget* view = child<QDrawWidget>("m_videoWidget_FaceDetect");
    // Half a rectangle: another draw button and the save are refused.
    click("m_btnDrawDetect");
    // The first click sets only one corner and leaves the drawing open, which is the state the
    // next two refusals depend on.
    Click(view, QPoint(30, 30));
    click("m_btnDrawSize");
    QCOMPARE(MessageTexts(), QStringList{"Please complete drawing!"});
    m_messages.clear();
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Please complete drawing!"});
    // Moving and clicking at the opposite corner finishes the rectangle, so the saves below get
    // past the check for an open drawing.
    SendMouse(view, QEvent::MouseMove, QPoint(150, 150), Qt::NoButton, Qt::NoButton);
    Click(view, QPoint(150, 150));

    // Without the face size the save stops at it.
    m_messages.clear();
    click("m_btnDeleteSize");
    QVERIFY(!m_page->FaceSize());
    QCOMPARE(m_page->Shapes()->GetShapeCount(), 1);
    const QStringList before = Texts(kNames, 0);
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Please draw face size region!"});
    // Now both shapes are missing and the message asks for the detect region, so that check comes
    // before the one for the face size.
    click("m_btnDeleteDetect");
    m_messages.clear();
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Please draw detect region!"});
    QCOMPARE(Texts(kNames, 0), before);
}

// More rules than the first read makes room for: read again with more room,
// the face recognition rule behind them shown, all of them written back.
void TestFacePages::manyRulesAreReadAndKept()
{
    const QJsonArray profile = Rules(0);
    QJsonArray rules;
    // The copies get the names Rule1 to Rule24, so a rule that is lost, repeated or moved shows up
    // when the list is compared index by index.
    for (int i = 0; i < 24; ++i) {
        QJsonObject rule = profile[0].toObject();
        rule["name"] = QString("Rule%1").arg(i + 1);
        rules << rule;
    }
    // Added last, at index 24, so the page finds its rule only if it has read the whole list.
    rules << profile[1];
    QVERIFY(m_device->SetConfigText("VideoAnalyseRule", 0,
                                    QString::fromUtf8(QJsonDocument(QJsonObject{{"rules", rules}}).toJson(
                                        QJsonDocument::Compact))));
    const QStringList before = Texts(kNames, 0);
    QVERIFY(Open(17, 0));
    int reads = 0;
    // Counted before the save, so the number covers the load alone. Each matching call adds 1, as
    // the comparison gives true.
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::GetConfig))
        reads += call.name == "VideoAnalyseRule";
    QCOMPARE(reads, 2);   // the first read had too little room
    QCOMPARE(child<QSpinBox>("m_spSimilarity")->value(), 85);
    QTest::keyClick(child<QSpinBox>("m_spMaxCandidate"), Qt::Key_Up);
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Save Success!"});
    const QJsonArray saved = Rules(0);
    QCOMPARE(saved.size(), 25);
    // The 24 rules the page does not show must come back unchanged and in place; only the last one
    // carries the edit, from 2 candidates to 3.
    for (int i = 0; i < 24; ++i)
        QCOMPARE(saved[i], rules[i]);
    QCOMPARE(saved[24].toObject()["maxCandidates"].toInt(), 3);
    QCOMPARE(m_device->ConfigText(kNames[0], 0), before[0]);
}

// The class is declared in a .cpp file, so its moc output has to be included here, after the class
// definition.
QTEST_MAIN(TestFacePages)
#include "tst_facepages.moc"
