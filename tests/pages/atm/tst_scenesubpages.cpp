// The ATM and face detection scenes of the general analytics page against the
// emulated ATM device (channel 0 the ATM scene, channel 1 the face detection
// scene): what a load shows, regions drawn with the mouse, the checks and
// their messages, the defaults of missing rules, and a load followed by a
// save that leaves every device text as it was.
#include "AtmPageFixture.h"
#include "RecordJson.h"

#include "QDrawWidget.h"
#include "QShapeImitater.h"
#include "QShapeRegion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <cstring>

namespace {

using RecordJson::Json;

// Reads the device's stored text rather than the page's state, so after a save it shows what
// really reached the device. A text without modules gives an empty object, because Qt returns an
// undefined value for an index past the end.
QJsonObject Module0(const EmulatedDeviceFixture& d, int channel)
{
    return Json(d.ConfigText("VideoAnalyseModule", channel)).value("modules").toArray().at(0).toObject();
}

// An absent "rules" key gives an empty array, so a wrong result shows up as a failed size
// comparison in the test.
QJsonArray Rules(const EmulatedDeviceFixture& d, int channel)
{
    return Json(d.ConfigText("VideoAnalyseRule", channel)).value("rules").toArray();
}

// The caps text of the profile with one rule capability of the ATM scene replaced.
QString AtmCapsWith(const EmulatedDeviceFixture& d, const std::function<void(QJsonArray&)>& edit)
{
    // Qt's JSON containers are values: each level taken out here is a copy. The edited array
    // therefore has to be put back level by level, innermost first, and leaving out one assignment
    // would silently lose the edit.
    QJsonObject reply = Json(d.CapsText("devVideoAnalyse.getCaps", 0));
    QJsonObject params = reply.value("params").toObject();
    QJsonArray scenes = params.value("scenes").toArray();
    // Only the first scene of the reply is edited. The callers rely on the order of its rule
    // capabilities: index 0 is the cross region rule, index 1 the paste rule.
    QJsonObject atm = scenes.at(0).toObject();
    QJsonArray caps = atm.value("ruleCaps").toArray();
    edit(caps);
    atm["ruleCaps"] = caps;
    scenes[0] = atm;
    params["scenes"] = scenes;
    reply["params"] = params;
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

}  // namespace

// The page tests share one path: build an OpenPage, optionally with a callback that alters the
// emulated device and with a profile name, call Load, act through the widgets, then save and
// compare the recorded messages and the device texts. The last test needs no device and creates
// the two sub-pages directly.
class TestSceneSubPages : public QObject
{
    Q_OBJECT

private:
    // The comparisons are made against the whole list, so one unexpected extra message fails a
    // test. A test that goes through several saves has to clear it in between.
    QList<KapMessageRecord> m_log;

private slots:
    // Qt Test calls init and cleanup around each data row as well as each plain test, so no row
    // runs with the recorder of the one before.
    void init() { RecordMessages(m_log); }
    void cleanup() { SetKapMessageRecorder({}); }

    void loadShowsTheScenesSubPage_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("ATM") << 0;
        QTest::newRow("face detection") << 1;
    }
    void loadShowsTheScenesSubPage()
    {
        QFETCH(int, channel);
        OpenPage p(channel);
        QVERIFY(p.Load(m_log));
        QCOMPARE(MessageTexts(m_log), QStringList());
        auto* stack = p.find<QStackedWidget>(p.page, "m_stackedConfigWidget");
        if (channel == 0) {
            QCOMPARE(stack->currentWidget(), p.atm());
            QATMConfigWidget* atm = p.atm();
            QVERIFY(atm->DetectRegion() && atm->ScreenRegion() && atm->KeyboardRegion() && atm->CardRegion());
            // The detect, screen, keyboard and card regions all live in the same shape container,
            // which gives the four.
            QCOMPARE(atm->DetectShapes()->GetShapeCount(), 4);
            // After a load the detect region is the selected shape. This matters to the delete
            // button, which acts on the selection.
            QCOMPARE(atm->DetectShapes()->GetCurShape(), atm->DetectRegion());
            QCOMPARE(atm->ScreenRegion()->GetName(), QStringLiteral("Screen Region"));
            QCOMPARE(atm->DetectRegion()->GetMaxPointNum(), 12);   // the device's maximum region points
            QCOMPARE(p.find<QLineEdit>(atm, "m_edtCrossName")->text(), QStringLiteral("Rule1"));
            QCOMPARE(p.find<QLineEdit>(atm, "m_edtPasteName")->text(), QStringLiteral("Rule2"));
            // The paste rule watches the detect region.
            auto* mirror = static_cast<QShapeImitater*>(atm->PasteRule()->shapes.first());
            QCOMPARE(mirror->GetTarget(), atm->DetectRegion());
        } else {
            QCOMPARE(stack->currentWidget(), p.face());
            QVERIFY(p.face()->DetectRegion());
            QVERIFY(p.find<QCheckBox>(p.face(), "m_ckContourATrack")->isChecked());
            QCOMPARE(p.find<QLineEdit>(p.face(), "m_edtFaceName")->text(), QStringLiteral("Rule1"));
        }
    }

    // A load then Save with no edit leaves every device text byte for byte.
    void saveWithoutEditsKeepsTexts_data()
    {
        // An empty extraRule means the device keeps the texts of its profile.
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("extraRule");
        QTest::newRow("ATM") << "atm" << 0 << QString();
        QTest::newRow("face detection") << "atm" << 1 << QString();
        // The page has no fields for this rule type, yet the rule must come through the save with
        // all its values, such as the minDuration of 7.
        QTest::newRow("ATM with a rule of another type")
            << "atm" << 0 << R"({"type":"WanderDetection","name":"Other","enable":true,"minDuration":7})";
        QTest::newRow("general device, ATM channel") << "general" << 1 << QString();
        QTest::newRow("general device, face channel") << "general" << 3 << QString();
    }
    void saveWithoutEditsKeepsTexts()
    {
        QFETCH(QString, profile);
        QFETCH(int, channel);
        QFETCH(QString, extraRule);
        OpenPage p(channel, [&](EmulatedDeviceFixture& d) {
            if (extraRule.isEmpty())
                return;
            // The extra rule is appended to the existing ones, so the scene's own rules keep their
            // places in the list.
            QJsonObject rules = Json(d.ConfigText("VideoAnalyseRule", channel));
            QJsonArray list = rules.value("rules").toArray();
            list.append(Json(extraRule));
            rules["rules"] = list;
            // Inside a lambda, QVERIFY returns from the lambda only. A failure is recorded, but
            // the test function itself carries on.
            QVERIFY(d.SetConfigText("VideoAnalyseRule", channel,
                                    QString::fromUtf8(QJsonDocument(rules).toJson(QJsonDocument::Compact))));
        }, profile);
        QVERIFY(p.page->SubPages());
        // Taken after the callback has altered the device and before the load, so the final
        // comparison would also catch a write made by the load itself.
        const QStringList before = p.texts();
        QVERIFY(p.Load(m_log));
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        QCOMPARE(p.results, QList<KapSettingResult>{KapSaveSuccess});
        QCOMPARE(p.texts(), before);
    }

    // Screen and keyboard regions drawn with the mouse are saved after the
    // detect region's module fields, screen first, each with its kind.
    void regionsDrawnWithTheMouse()
    {
        OpenPage p(0, [](EmulatedDeviceFixture& d) {
            // Without "atmRegions" the load finds neither a screen nor a keyboard region, which is
            // what lets the add buttons create them.
            QJsonObject module = Module0(d, 0);
            module.remove("atmRegions");
            QVERIFY(d.SetConfigText("VideoAnalyseModule", 0,
                                    QString::fromUtf8(QJsonDocument(QJsonObject{{"modules", QJsonArray{module}}})
                                                          .toJson(QJsonDocument::Compact))));
        });
        QVERIFY(p.Load(m_log));
        QATMConfigWidget* atm = p.atm();
        auto* view = p.find<QDrawWidget>(atm, "m_videoWidget_Detect");
        QVERIFY(!atm->KeyboardRegion() && !atm->ScreenRegion());
        p.click(atm, "m_btnAddKeyboard");
        DrawPoints(view, {{100, 150}, {200, 150}, {200, 200}, {100, 200}});
        // A region of a kind that exists is not added again.
        p.click(atm, "m_btnAddKeyboard");
        // Two shapes: the detect region from the module and the one keyboard region, although the
        // button was clicked twice.
        QCOMPARE(atm->DetectShapes()->GetShapeCount(), 2);
        p.click(atm, "m_btnAddScreen");
        DrawPoints(view, {{120, 40}, {220, 40}, {220, 100}});
        // Three points were clicked; the shape repeats the first one to close the outline. The
        // closing point is not sent, so the saved region below has 3 points again.
        QCOMPARE(atm->ScreenRegion()->GetPoints().size(), 4);   // closed outline
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        const QJsonArray regions = Module0(p.device, 0).value("atmRegions").toArray();
        QCOMPARE(regions.size(), 2);
        // The keyboard region was drawn first but is saved second. The order in the module follows
        // the kind of region, not the order of drawing.
        QCOMPARE(regions.at(0)["kind"].toInt(), 3);
        QCOMPARE(regions.at(0)["points"].toArray().size(), 3);
        QCOMPARE(regions.at(1)["kind"].toInt(), 1);
        QCOMPARE(regions.at(1)["enable"].toInt(), 1);
        const QJsonObject first = regions.at(1)["points"].toArray().at(0).toObject();
        // Pixels are scaled to a device range of 8192 across the view. In a view 400 pixels wide,
        // x = 100 should give 100 * 8192 / 400 = 2048. The tolerance of 64 is 1/128 of the range,
        // about 3 pixels at that width, and absorbs rounding.
        QVERIFY(qAbs(first["x"].toInt() - 100 * 8192 / view->width()) < 64);
        QVERIFY(qAbs(first["y"].toInt() - 150 * 8192 / view->height()) < 64);
    }

    void checks_data()
    {
        QTest::addColumn<int>("channel");
        // An action is either one of the fixed phrases or "field=text", which types the text into
        // that rule's name edit. Nothing after the equals sign leaves the name empty.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("detect redrawn, unfinished") << 0 << "redraw detect" << "Please complete detection drawing!";
        QTest::newRow("no detect region") << 0 << "delete detect" << "Please draw detect region!";
        QTest::newRow("cross region redrawn, unfinished")
            << 0 << "redraw cross" << "Please complete cross region drawing!";
        QTest::newRow("cross name empty") << 0 << "cross=" << "Cross region rule name can't be empty!";
        QTest::newRow("paste name empty") << 0 << "paste=" << "Paste detect rule name can't be empty!";
        QTest::newRow("equal names") << 0 << "paste=Rule1" << "Cross region and paste detect rule name can't repeat!";
        // The check for equal names is case sensitive: "rule1" beside "Rule1" is accepted.
        QTest::newRow("names differing in case pass") << 0 << "paste=rule1" << "Save Success!";
        QTest::newRow("face: no detect region") << 1 << "delete detect" << "Please draw detect region!";
        QTest::newRow("face: name empty") << 1 << "face=" << "Face detect rule name can't be empty!";
    }
    void checks()
    {
        QFETCH(int, channel);
        QFETCH(QString, action);
        QFETCH(QString, message);
        OpenPage p(channel);
        QVERIFY(p.Load(m_log));
        QWidget* sub = channel == 0 ? static_cast<QWidget*>(p.atm()) : p.face();
        // Kept to show that a refused save has written nothing at all to the device.
        const QStringList before = p.texts();
        if (action == "redraw detect") {
            p.click(sub, "m_btnRedrawDetect");
        } else if (action == "delete detect") {
            p.click(sub, "m_btnDeleteDetect");
            QVERIFY(channel == 0 ? !p.atm()->DetectRegion() : !p.face()->DetectRegion());
        } else if (action == "redraw cross") {
            // The cross region controls are on tab 1, which has to be in front for the simulated
            // click to reach a visible button.
            p.showTab(sub, 1);
            p.click(sub, "m_btnRedrawCross");
        } else {
            // Builds the object name from the action: "paste=Rule1" gives "paste", its first
            // letter is replaced by "P", and the result is "m_edtPasteName".
            const QString edit = "m_edt" + action.section('=', 0, 0).replace(0, 1, action.at(0).toUpper()) + "Name";
            auto* line = p.find<QLineEdit>(sub, qPrintable(edit));
            QVERIFY2(line, qPrintable(edit));
            // On the ATM sub-page the paste name is on tab 2 and the cross name on tab 1; the face
            // name is on tab 1 of its own sub-page.
            p.showTab(sub, channel == 0 && edit.contains("Paste") ? 2 : 1);
            // The text is replaced with key events because setText would bypass the edit's input
            // restrictions and would not count as an edit by the user.
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
            QTest::keyClicks(line, action.section('=', 1));
        }
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList(message));
        // An accepted save changes the texts on purpose, so only the refused ones are compared
        // with the state before.
        if (message != "Save Success!") {
            QCOMPARE(m_log.first().type, int(KapMessageWarning));
            QCOMPARE(p.texts(), before);
        }
    }

    // Missing rules are created with the scene's defaults.
    void defaultsOfMissingRules()
    {
        // A rule text of "{}" has no rules, so the load has to create both the cross and the paste
        // rule.
        OpenPage p(0, [](EmulatedDeviceFixture& d) { QVERIFY(d.SetConfigText("VideoAnalyseRule", 0, "{}")); });
        QVERIFY(p.Load(m_log));
        QCOMPARE(MessageTexts(m_log), QStringList());
        const tagRuleRecord& cross = *p.atm()->CrossRule()->body;
        // The conversion to QByteArray stops at the terminating zero, so the rest of the
        // fixed-size name field does not take part in the comparison.
        QCOMPARE(QByteArray(cross.ruleName), QByteArray("Rule1"));
        QCOMPARE(int(cross.ruleEnable), 1);
        QCOMPARE(cross.objectTypeNum, 1);
        QCOMPARE(QByteArray(cross.objectTypes[0]), QByteArray("Human"));
        QCOMPARE(cross.actionNum, 1);
        QCOMPARE(int(cross.actions[0]), 3);   // "Cross", the first action offered
        QCOMPARE(cross.direction, 2);
        QCOMPARE(cross.minDuration, 5);
        QCOMPARE(cross.reportInterval, 10);
        QCOMPARE(cross.minTargets, 0);
        QCOMPARE(cross.maxTargets, 0);
        // By default only the first time section is switched on, and it runs into hour 23.
        QCOMPARE(cross.timeSections[0].enable, 1);
        QCOMPARE(cross.timeSections[0].endHour, 23);
        QCOMPARE(cross.timeSections[1].enable, 0);
        QCOMPARE(cross.eventHandler.recordLatch, 10);
        const tagRuleRecord& paste = *p.atm()->PasteRule()->body;
        // The paste rule is named after the cross rule, so "Rule1" is already taken.
        QCOMPARE(QByteArray(paste.ruleName), QByteArray("Rule2"));
        // The paste defaults differ from those of the cross rule: a minimum duration of 6 instead
        // of 5, and no action.
        QCOMPARE(paste.minDuration, 6);
        QCOMPARE(paste.actionNum, 0);
        // Drawn and saved, the cross region goes out with the rule.
        p.showTab(p.atm(), 1);
        // A newly created cross rule has no region yet, and the save is refused until one is
        // drawn.
        DrawPoints(p.find<QDrawWidget>(p.atm(), "m_videoWidget_Cross"), {{50, 50}, {150, 50}, {150, 120}});
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        const QJsonArray rules = Rules(p.device, 0);
        QCOMPARE(rules.size(), 2);
        QCOMPARE(rules.at(0)["type"].toString(), QStringLiteral("CrossRegionDetection"));
        QCOMPARE(rules.at(0)["region"].toArray().size(), 3);
        QCOMPARE(rules.at(1)["type"].toString(), QStringLiteral("PasteDetection"));
        // The paste rule has no region of its own to draw: what is saved for it is the detect
        // region of the module.
        QCOMPARE(rules.at(1)["region"], Module0(p.device, 0)["detectRegion"]);
    }

    // The code of the first action the device offers (an unknown name gives
    // 0, as on the normal scene page); none offered: no action.
    void defaultActionOfTheCrossRule_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("action");
        QTest::newRow("cross") << QStringList{"Cross", "Inside"} << 1 << 3;
        QTest::newRow("disappear") << QStringList{"Disappear"} << 1 << 1;
        // Only the first name offered counts. "Wander" gives 0, and the "Inside" after it is not
        // tried in its place.
        QTest::newRow("unknown first") << QStringList{"Wander", "Inside"} << 1 << 0;
        QTest::newRow("none known") << QStringList{"Wander"} << 1 << 0;
        // The count tells this row from the unknown names: the action value is 0 in both cases,
        // but here actionNum is 0 as well.
        QTest::newRow("none offered") << QStringList{} << 0 << 0;
    }
    void defaultActionOfTheCrossRule()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, count);
        QFETCH(int, action);
        OpenPage p(0, [&](EmulatedDeviceFixture& d) {
            // The edit runs while AtmCapsWith is still executing, so capturing the row's action
            // list by reference is sound. Both caps and rules must be in place before Load, which
            // derives the default from them.
            QVERIFY(d.SetCapsText("devVideoAnalyse.getCaps", 0, AtmCapsWith(d, [&](QJsonArray& caps) {
                QJsonObject cross = caps.at(0).toObject();
                cross["actions"] = QJsonArray::fromStringList(actions);
                caps[0] = cross;
            })));
            QVERIFY(d.SetConfigText("VideoAnalyseRule", 0, "{}"));
        });
        QVERIFY(p.Load(m_log));
        QCOMPARE(p.atm()->CrossRule()->body->actionNum, count);
        QCOMPARE(int(p.atm()->CrossRule()->body->actions[0]), action);
    }

    // A scene without the paste rule type: the rule cannot be made, the page
    // says so, and the save writes the one rule it has.
    void ruleTypeMissingFromTheScene()
    {
        OpenPage p(0, [](EmulatedDeviceFixture& d) {
            // Index 1 is the paste rule's capability, so the cross rule can still be created.
            QVERIFY(d.SetCapsText("devVideoAnalyse.getCaps", 0,
                                  AtmCapsWith(d, [](QJsonArray& caps) { caps.removeAt(1); })));
            QVERIFY(d.SetConfigText("VideoAnalyseRule", 0, "{}"));
        });
        QVERIFY(p.Load(m_log));
        QCOMPARE(MessageTexts(m_log), QStringList("Rule is not exist!"));
        QCOMPARE(m_log.first().type, int(KapMessageError));
        QVERIFY(p.results.contains(KapPageError));
        // From here on PasteRule() is null, and nothing below may go through it.
        QVERIFY(!p.atm()->PasteRule());
        m_log.clear();
        // Changes the paste name while there is no paste rule behind the edit; the page has to
        // cope with that and still save.
        p.find<QLineEdit>(p.atm(), "m_edtPasteName")->setText("Paste");
        // The new cross rule's region is still to be drawn.
        p.click(p.page, "m_btnSave");
        // Only the cross rule is complained about. The missing paste rule does not block the save.
        QCOMPARE(MessageTexts(m_log), QStringList("Please complete cross region drawing!"));
        m_log.clear();
        p.showTab(p.atm(), 1);
        DrawPoints(p.find<QDrawWidget>(p.atm(), "m_videoWidget_Cross"), {{50, 50}, {150, 50}, {150, 120}});
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        const QJsonArray rules = Rules(p.device, 0);
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules.at(0)["type"].toString(), QStringLiteral("CrossRegionDetection"));
    }

    void nextRuleName_data()
    {
        // The first two columns are names given to the existing rules. The expected result is
        // "Rule" with the lowest number that neither of them uses, whichever rule holds the name.
        QTest::addColumn<QString>("cross");
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << "Lobby" << "Door" << "Rule1";
        QTest::newRow("Rule1 taken") << "Rule1" << "Door" << "Rule2";
        QTest::newRow("Rule1 taken by paste") << "Door" << "Rule1" << "Rule2";
        QTest::newRow("both taken: the next free number") << "Rule2" << "Rule1" << "Rule3";
    }
    void nextRuleName()
    {
        QFETCH(QString, cross);
        QFETCH(QString, paste);
        QFETCH(QString, expected);
        OpenPage p(0);
        QVERIFY(p.Load(m_log));
        // The names are set on the rules themselves, not through the edits, so NextRuleName is
        // tested against the rules' state.
        p.atm()->CrossRule()->SetName(cross);
        p.atm()->PasteRule()->SetName(paste);
        QCOMPARE(p.atm()->NextRuleName(), expected);
    }

    void nameEditsAcceptWordsOfAtMost21()
    {
        OpenPage p(0);
        QVERIFY(p.Load(m_log));
        for (const char* name : {"m_edtCrossName", "m_edtPasteName"}) {
            auto* edit = p.find<QLineEdit>(p.atm(), name);
            p.showTab(p.atm(), QByteArray(name).contains("Cross") ? 1 : 2);
            edit->clear();
            // Of the 7 characters "a b-c_d" the space and the hyphen are rejected, which leaves 5.
            // The limit of 21 then has room for 16 of the 30 x's, and the other 14 are dropped.
            QTest::keyClicks(edit, "a b-c_d" + QString(30, 'x'));
            QCOMPARE(edit->text(), "abc_d" + QString(16, 'x'));
        }
    }

    // Deleting the detect region leaves the paste shape without a source.
    void deletingTheDetectRegionStopsThePasteMirror()
    {
        OpenPage p(0);
        QVERIFY(p.Load(m_log));
        // The pointer is used again after the region is deleted and added, so the paste shape
        // itself must outlive both steps; only its target changes.
        auto* mirror = static_cast<QShapeImitater*>(p.atm()->PasteRule()->shapes.first());
        p.click(p.atm(), "m_btnDeleteDetect");
        // A target left in place would refer to a region that is no longer there.
        QCOMPARE(mirror->GetTarget(), nullptr);
        p.click(p.atm(), "m_btnAddDetect");
        // The new region becomes the target as soon as it is added, before a single point is
        // drawn.
        QCOMPARE(mirror->GetTarget(), p.atm()->DetectRegion());
    }

    // The rule buttons open the shared rule dialog on their rule; Cancel keeps it as it was.
    void ruleDialogs_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("button");
        QTest::newRow("cross region") << 0 << "m_btnCrossConfig";
        QTest::newRow("paste detection") << 0 << "m_btnPasteConfig";
        QTest::newRow("face detection") << 1 << "m_btnFaceConfig";
    }
    void ruleDialogs()
    {
        QFETCH(int, channel);
        QFETCH(QString, button);
        OpenPage p(channel);
        QVERIFY(p.Load(m_log));
        QWidget* sub = channel == 0 ? static_cast<QWidget*>(p.atm()) : p.face();
        p.showTab(sub, button.contains("Paste") ? 2 : 1);
        const QStringList before = p.texts();
        bool shown = false;
        // Queued before the click, because the click does not return until the dialog has closed.
        // The timer fires in the dialog's own event loop, notes that it is visible and cancels it;
        // queued afterwards, it would never get the chance.
        QTimer::singleShot(0, &p.dialog, [&] {
            shown = p.dialog.isVisible();
            QTest::mouseClick(p.dialog.findChild<QPushButton*>("m_btnCancel"), Qt::LeftButton);
        });
        p.click(sub, qPrintable(button));
        // Shows that the timer's function ran while the dialog was open, not merely that the click
        // returned.
        QVERIFY(shown);
        QCOMPARE(MessageTexts(m_log), QStringList());
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        // Saving after Cancel proves that the dialog left no change behind in the rule.
        QCOMPARE(p.texts(), before);
    }

    void regionHelpers()
    {
        OpenPage p(0);
        QVERIFY(p.Load(m_log));
        QATMConfigWidget* atm = p.atm();
        tagAtmRegion entries[KAP_MAX_ATM_REGIONS];
        // The array starts out filled with a non-zero pattern, so the zeros expected further down
        // can only come from PackAtmRegions clearing the entries it does not use.
        std::memset(entries, 0x5a, sizeof(entries));
        int32_t count = -1;
        // Only keyboard and card: packed from index 0 without gaps.
        atm->DetectShapes()->SetCurShape(atm->ScreenRegion());
        // The delete button removes the current shape, whatever its kind. With the screen region
        // selected just before, that one goes and the detect region stays.
        p.click(atm, "m_btnDeleteDetect");
        atm->PackAtmRegions(entries, &count);
        // The detect region is still in the container but is not counted: it belongs to the
        // module's own field, not to the list of ATM regions.
        QCOMPARE(count, 2);
        QCOMPARE(entries[0].kind, 1);
        QCOMPARE(entries[1].kind, 2);
        // Entries after the last used one, right up to index 9, must be empty.
        QCOMPARE(entries[2].pointNum, 0);
        QCOMPARE(entries[9].kind, 0);
        // Direction marks: only -1..2 change the shape.
        QShapeRegion* region = atm->CardRegion();
        QATMConfigWidget::SetRegionDirectionMark(region, 1);
        // 3 and -2 are the nearest values outside the accepted range on either side.
        QATMConfigWidget::SetRegionDirectionMark(region, 3);
        QATMConfigWidget::SetRegionDirectionMark(region, -2);
        const uint8_t list[] = {0, 3};
        QVERIFY(QATMConfigWidget::ListContains(3, list, 2));
        // The length limits the search: with 1 only the 0 at the front is looked at, so the 3 is
        // not found. With 0 nothing matches, not even the value at the front.
        QVERIFY(!QATMConfigWidget::ListContains(3, list, 1));
        QVERIFY(!QATMConfigWidget::ListContains(0, list, 0));
    }

    void faceDefaultsWithoutAFaceRule()
    {
        // Channel 1 is the face scene; with no rules on the device, the load has to create the
        // face rule.
        OpenPage p(1, [](EmulatedDeviceFixture& d) { QVERIFY(d.SetConfigText("VideoAnalyseRule", 1, "{}")); });
        QVERIFY(p.Load(m_log));
        const tagRuleRecord& face = *p.face()->FaceRule()->body;
        QCOMPARE(QByteArray(face.ruleName), QByteArray("Rule1"));
        QCOMPARE(face.faceTypeNum, 1);
        QCOMPARE(QByteArray(face.faceTypes[0]), QByteArray("Normal"));
        QCOMPARE(face.faceDetectValue, 60);
        QCOMPARE(face.eventHandler.recordLatch, 10);
        // The contour flag goes to the module, and the rule watches the detect region.
        auto* contour = p.find<QCheckBox>(p.face(), "m_ckContourATrack");
        // A check box reacts only over its indicator and label, and the widget can be wider than
        // both. The click therefore goes near the left edge at half height, not to the centre.
        QTest::mouseClick(contour, Qt::LeftButton, Qt::NoModifier, QPoint(8, contour->height() / 2));
        QVERIFY(!contour->isChecked());
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        // A cleared flag is left out of the module altogether rather than written as false.
        QVERIFY(!Module0(p.device, 1).contains("contourAssistedTrack"));
        const QJsonArray rules = Rules(p.device, 1);
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules.at(0)["region"], Module0(p.device, 1)["detectRegion"]);
        const QJsonObject global = Json(p.device.ConfigText("VideoAnalyseGlobal", 1));
        QCOMPARE(global["faceSceneValueA"].toInt(), 1);
        QCOMPARE(global["faceSceneValueB"].toInt(), 2);
    }

    // A channel switched to the ATM or face scene starts with an empty
    // module; the saved module names the object type the scene analyses.
    void sceneSwitchSavesTheModulesObjectType_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::newRow("ATM") << "ATM";
        QTest::newRow("face detection") << "FaceDetection";
    }
    void sceneSwitchSavesTheModulesObjectType()
    {
        QFETCH(QString, scene);
        OpenPage p(0, {}, QStringLiteral("general"));
        QVERIFY(p.Load(m_log));
        QComboBox* combo = p.page->SceneCombo();
        // The scene is looked up by the item's data, which holds the device's scene name, so the
        // test does not depend on the displayed text.
        combo->setCurrentIndex(combo->findData(scene));
        QCOMPARE(QByteArray(p.page->CurrentScene()->sceneName), scene.toUtf8());
        QWidget* sub = p.page->SubPages()->currentWidget();
        // The switched scene has no detect region yet, so it has to be added before it can be
        // drawn.
        p.click(sub, "m_btnAddDetect");
        DrawPoints(p.find<QDrawWidget>(sub, "m_videoWidget_Detect"), {{40, 40}, {300, 40}, {300, 220}, {40, 220}});
        // The ATM scene also needs its cross region, or the save is refused. The face rule takes
        // over the detect region and needs no drawing of its own.
        if (scene == "ATM") {
            p.showTab(sub, 1);
            DrawPoints(p.find<QDrawWidget>(sub, "m_videoWidget_Cross"), {{50, 50}, {150, 50}, {150, 120}});
        }
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        const QJsonObject module = Module0(p.device, 0);
        QCOMPARE(module["objectType"].toString(), QStringLiteral("Human"));
        // Four points clicked, four saved: the closing point is left out here too.
        QCOMPARE(module["detectRegion"].toArray().size(), 4);
    }

    // Every name-connected slot of the two forms reaches its sub-page.
    void slotsConnectByName()
    {
        RegisterKapModuleWidgets();
        // A Qt message handler is a plain function pointer, so the lambda cannot capture anything
        // and the list has to be static. It outlives the call and is therefore cleared first.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
        QATMConfigWidget atm;
        atm.SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
        QFaceConfigWidget face;
        face.SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
        // Put back before the first check, because a failing QVERIFY returns at once and would
        // leave the collecting handler installed for whatever runs next.
        qInstallMessageHandler(previous);
        QVERIFY(atm.IsUiValid() && face.IsUiValid());
        // Qt prints such a warning when a slot named in the on_object_signal style finds no
        // matching object or signal.
        QCOMPARE(warnings.filter("connectSlotsByName"), QStringList());
        for (QWidget* sub : {static_cast<QWidget*>(&atm), static_cast<QWidget*>(&face)}) {
            const QMetaObject* meta = sub->metaObject();
            // The sub-page's own slots and those of its base.
            for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
                const QByteArray name = meta->method(i).name();
                if (!name.startsWith("on_"))
                    continue;
                // Cuts at the last underscore because object names contain underscores themselves:
                // "on_m_btnSave_clicked" gives "m_btnSave".
                const QByteArray object = name.mid(3, name.lastIndexOf('_') - 3);
                // Looks the object up directly, in addition to the warnings, and reports the name
                // of the slot whose widget is missing from the form.
                QVERIFY2(sub->findChild<QObject*>(QString::fromLatin1(object)), name.constData());
            }
        }
    }
};

// Generates main() with the application object the widgets need. The moc include has to follow the
// class, because a class with Q_OBJECT defined in a .cpp file gets its meta-object code compiled
// into that same file.
QTEST_MAIN(TestSceneSubPages)
#include "tst_scenesubpages.moc"
