// Lane parameter editor on its real form: record to controls and back, the
// lane number and direction checks, junction-only groups, name input limits.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

#include <cstring>
#include <memory>

#include "KapLaneParam.h"
#include "KapModuleWidgets.h"
#include "KapMessage.h"
#include "QCheckComboBox.h"
#include "QLaneParamConfigWidget.h"
#include "QShapeLane.h"
#include "RuleRecords.h"

namespace {

// The directory is read from the environment at run time. If the variable is unset this gives a
// null string, which init() hands to SetViewStyle() as it is.
QString StyleDir()
{
    return qEnvironmentVariable("KAP_STYLE_DIR");
}

// Fields not set here stay zero. The widget is given the raw pointer, so a test keeps the returned
// object in a local variable for as long as it works with the form.
std::unique_ptr<tagSceneCaps> MakeCaps(const char* sceneType, int laneDetailMode)
{
    auto caps = std::make_unique<tagSceneCaps>();
    *caps = tagSceneCaps{};
    // qstrncpy() cuts a name that is too long and still writes the terminating zero, so the
    // fixed-size arrays end up as valid C strings.
    qstrncpy(caps->sceneName, "Traffic", sizeof(caps->sceneName));
    qstrncpy(caps->trafficSceneType, sceneType, sizeof(caps->trafficSceneType));
    caps->laneDetailMode = laneDetailMode;
    return caps;
}

// Types text character by character, also outside Latin-1.
void TypeText(QWidget* widget, const QString& text)
{
    // QTest::keyClicks() squeezes each character through Latin-1, which would lose Cyrillic
    // letters. Here the character travels as the text of the key event, and the line edit inserts
    // that text whatever the key code is.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// QtTest calls init() and cleanup() around each test function and each data row, so every row
// starts with a newly built form and an empty message list.
class TestLaneParam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterKapModuleWidgets(); }
    void init();
    void cleanup();

    void formCheck();
    void showAndSaveRoundTrip();
    void laneNumberRange();
    void groupsByScene_data();
    void groupsByScene();
    void checkLane_data();
    void checkLane();
    void nameInput_data();
    void nameInput();

private:
    // Owns m_widget through the Qt parent link, so resetting the host also deletes the form.
    std::unique_ptr<QWidget> m_host;
    QLaneParamConfigWidget* m_widget = nullptr;
    QList<KapMessageRecord> m_messages;
};

void TestLaneParam::init()
{
    m_messages.clear();
    // The lambda captures this and fills m_messages. cleanup() replaces it with an empty recorder,
    // so it is not left installed between tests.
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
    m_host = std::make_unique<QWidget>();
    m_widget = new QLaneParamConfigWidget(m_host.get());
    m_widget->SetViewStyle(StyleDir(), QString());
    // A failed check in init() makes QtTest skip the test function, so the tests can use the
    // form's controls without asking again whether it was loaded.
    QVERIFY(m_widget->IsValid());
}

void TestLaneParam::cleanup()
{
    // The form goes first, while the recorder is still installed. Afterwards m_widget dangles
    // until the next init() sets it.
    m_host.reset();
    SetKapMessageRecorder({});
}

void TestLaneParam::formCheck()
{
    // With a directory that does not exist the form must report itself invalid and must also leave
    // the passed style sheet unapplied.
    QLaneParamConfigWidget missing;
    missing.SetViewStyle(QDir::tempPath() + "/no-such-style-dir", "QWidget{}");
    QVERIFY(!missing.IsValid());
    QVERIFY(missing.styleSheet().isEmpty());

    auto* direction = m_widget->findChild<QCheckComboBox*>("m_cmbDirection");
    QVERIFY(direction);
    QCOMPARE(direction->count(), 4);
    QCOMPARE(direction->GetCheckedItemData().size(), 0);
    auto* left = m_widget->findChild<QComboBox*>("m_cmbLeftLineType");
    QCOMPARE(left->count(), 3);
    QCOMPARE(left->itemText(2), QString("Yellow Line"));
    // Index and value differ: the item at index 2 carries 3. Records therefore have to be matched
    // by item data, not by position.
    QCOMPARE(left->itemData(2).toInt(), 3);
    auto* drive = m_widget->findChild<QComboBox*>("m_cmbDriveDirection");
    QCOMPARE(drive->count(), 2);
    QCOMPARE(drive->itemData(1).toInt(), 1);
}

void TestLaneParam::showAndSaveRoundTrip()
{
    auto caps = MakeCaps("Junction", 1);
    // The first argument is just a non-null dummy address. The test never reads through it.
    m_widget->SetLaneCaps(reinterpret_cast<void*>(0x1234), caps.get());
    m_widget->UpdateLaneWidgets();

    QShapeLane shape;
    tagLaneParam lane;
    // The record counts lanes from 0 and the form from 1: 2 is shown as 3, saved back as 2, and
    // names the shape "Lane3".
    lane.nLaneNumber = 2;
    lane.pLaneShape = &shape;
    lane.nLeftLineType = KapLaneLineWhiteDotted;
    lane.nRightLineType = KapLaneLineYellow;
    // Deliberately not in item order, so that the saved list shows the order of the combo box
    // items and not the one given here.
    lane.lstDirections = {"TurnRight", "Straight"};
    lane.nDriveDirection = KapLaneLeave;
    lane.strUpGoing = "North";
    lane.strDownGoing = "South";
    m_widget->SetLaneParam(&lane);
    // The edited lane is in the list itself, so the check below also shows that a lane does not
    // collide with its own number.
    m_widget->SetLaneList({&lane});
    m_widget->ShowLaneParam();

    QCOMPARE(m_widget->findChild<QSpinBox*>("m_spLaneNumber")->value(), 3);
    QCOMPARE(m_widget->findChild<QComboBox*>("m_cmbRightLineType")->currentText(), QString("Yellow Line"));
    QCOMPARE(m_widget->findChild<QComboBox*>("m_cmbDriveDirection")->currentText(), QString("Leave"));
    auto* direction = m_widget->findChild<QCheckComboBox*>("m_cmbDirection");
    // Checked in item order, whatever the record's order.
    QCOMPARE(direction->GetCheckedItemData(), QList<QVariant>({QString("Straight"), QString("TurnRight")}));
    QCOMPARE(m_widget->findChild<QLineEdit*>("m_edtUpGoing")->text(), QString("North"));

    QVERIFY(m_widget->CheckLaneParam());
    m_widget->SaveLaneParam();
    QCOMPARE(lane.nLaneNumber, 2);
    QCOMPARE(shape.GetName(), QString("Lane3"));
    QCOMPARE(lane.nLeftLineType, int(KapLaneLineWhiteDotted));
    QCOMPARE(lane.nRightLineType, int(KapLaneLineYellow));
    QCOMPARE(lane.lstDirections, QStringList({"Straight", "TurnRight"}));
    QCOMPARE(lane.nDriveDirection, int(KapLaneLeave));
    QCOMPARE(lane.strUpGoing, QString("North"));
    QCOMPARE(lane.strDownGoing, QString("South"));
    QVERIFY(m_messages.isEmpty());

    // A value no item carries leaves the box without a current item, and a
    // lane without a shape saves without naming one.
    lane.nLeftLineType = 9;
    lane.pLaneShape = nullptr;
    m_widget->ShowLaneParam();
    QCOMPARE(m_widget->findChild<QComboBox*>("m_cmbLeftLineType")->currentIndex(), -1);
    m_widget->SaveLaneParam();
    // Saving without a current item writes 0, so the unknown 9 does not survive a show and save.
    QCOMPARE(lane.nLeftLineType, 0);
}

// The spin box limits 1 to 8 correspond to 0 to 7 in the record, and both ends are saved here to
// show the shift by one.
void TestLaneParam::laneNumberRange()
{
    auto* spin = m_widget->findChild<QSpinBox*>("m_spLaneNumber");
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 8);
    tagLaneParam lane;
    m_widget->SetLaneParam(&lane);
    spin->setValue(1);
    // With the old text selected the typed digit would replace it, so the attempted value is 9 and
    // not 19.
    spin->selectAll();
    QTest::keyClicks(spin, "9");
    QCOMPARE(spin->value(), 1);   // 9 cannot be typed
    m_widget->SaveLaneParam();
    QCOMPARE(lane.nLaneNumber, 0);
    spin->setValue(8);
    m_widget->SaveLaneParam();
    QCOMPARE(lane.nLaneNumber, 7);
}

void TestLaneParam::groupsByScene_data()
{
    QTest::addColumn<QString>("sceneType");
    QTest::addColumn<int>("laneDetailMode");
    QTest::addColumn<bool>("junction");
    QTest::newRow("junction, detail 1") << "Junction" << 1 << true;
    QTest::newRow("junction, detail 0") << "Junction" << 0 << false;
    QTest::newRow("highway, detail 1") << "Highway" << 1 << false;
    // The -1 is a marker of this table: groupsByScene() turns a negative mode into a null caps
    // pointer, which has to hide the junction groups as well.
    QTest::newRow("no caps") << QString() << -1 << false;
}

void TestLaneParam::groupsByScene()
{
    QFETCH(QString, sceneType);
    QFETCH(int, laneDetailMode);
    QFETCH(bool, junction);
    auto caps = MakeCaps(sceneType.toLatin1().constData(), laneDetailMode);
    m_widget->SetLaneCaps(nullptr, laneDetailMode < 0 ? nullptr : caps.get());
    m_widget->UpdateLaneWidgets();
    // The host is never shown, so isVisible() would be false for every group. isVisibleTo() tells
    // whether the group would appear if the form did.
    QVERIFY(m_widget->findChild<QWidget*>("m_widLaneNumber")->isVisibleTo(m_widget));
    QVERIFY(m_widget->findChild<QWidget*>("m_widDriveDirection")->isVisibleTo(m_widget));
    QCOMPARE(m_widget->findChild<QWidget*>("m_widLaneLineType")->isVisibleTo(m_widget), junction);
    QCOMPARE(m_widget->findChild<QWidget*>("m_widDirection")->isVisibleTo(m_widget), junction);
}

void TestLaneParam::checkLane_data()
{
    QTest::addColumn<bool>("junction");
    // Counted from 1 as on the form. The other lane has record number 1, so 2 collides with it,
    // while 1 is the edited lane's own number 0.
    QTest::addColumn<int>("shownNumber");     // spin box value
    QTest::addColumn<QStringList>("directions");
    QTest::addColumn<QString>("warning");     // empty: the check passes
    QTest::newRow("number taken") << false << 2 << QStringList() << "Lane number already exists!";
    QTest::newRow("own number") << false << 1 << QStringList() << QString();
    QTest::newRow("free number") << true << 5 << QStringList{"U-Turn"} << QString();
    QTest::newRow("no direction at junction") << true << 5 << QStringList() << "Lane direction can't be empty!";
    QTest::newRow("no direction elsewhere") << false << 5 << QStringList() << QString();
    // Both rules are broken here, but one warning is expected: the number is checked first and
    // ends the check.
    QTest::newRow("number before direction") << true << 2 << QStringList() << "Lane number already exists!";
}

void TestLaneParam::checkLane()
{
    QFETCH(bool, junction);
    QFETCH(int, shownNumber);
    QFETCH(QStringList, directions);
    QFETCH(QString, warning);

    auto caps = MakeCaps(junction ? "Junction" : "Highway", 1);
    m_widget->SetLaneCaps(nullptr, caps.get());
    m_widget->UpdateLaneWidgets();
    tagLaneParam edited;
    edited.nLaneNumber = 0;
    edited.lstDirections = directions;
    tagLaneParam other;
    other.nLaneNumber = 1;
    m_widget->SetLaneParam(&edited);
    // The null entry makes sure that the search for a taken number gets past empty places in the
    // list.
    m_widget->SetLaneList({&edited, &other, nullptr});
    m_widget->ShowLaneParam();
    // This has to follow ShowLaneParam(), which fills the spin box from the record and would
    // overwrite the value under test.
    m_widget->findChild<QSpinBox*>("m_spLaneNumber")->setValue(shownNumber);

    QCOMPARE(m_widget->CheckLaneParam(), warning.isEmpty());
    if (warning.isEmpty()) {
        QVERIFY(m_messages.isEmpty());
    } else {
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].type, int(KapMessageWarning));
        QCOMPARE(m_messages[0].text, warning);
        // The message is attached to the host and not to the parameter widget itself.
        QCOMPARE(m_messages[0].parent, m_host.get());
    }
    QCOMPARE(edited.nLaneNumber, 0);   // a check writes nothing
}

// The rows show the input rule from both sides: letters of any script, digits and the underscore
// get in, hyphen and space are dropped one by one, and the text stops at seven characters.
void TestLaneParam::nameInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "East_1" << "East_1";
    QTest::newRow("hyphen") << "Up-Go" << "UpGo";
    QTest::newRow("space") << "Up Go" << "UpGo";
    QTest::newRow("eighth character") << "abcdefgh" << "abcdefg";
    QTest::newRow("non-latin letters") << QString::fromUtf8("Север") << QString::fromUtf8("Север");
}

void TestLaneParam::nameInput()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    for (const char* name : {"m_edtUpGoing", "m_edtDownGoing"}) {
        auto* edit = m_widget->findChild<QLineEdit*>(name);
        edit->clear();
        TypeText(edit, typed);
        QCOMPARE(edit->text(), shown);
    }
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below,
// after the class definition.
QTEST_MAIN(TestLaneParam)
#include "tst_laneparam.moc"
