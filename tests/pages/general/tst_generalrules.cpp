// The general rule catalogue on the general page, as a user meets it: each
// rule type added with the page's controls, drawn and saved, its defaults,
// shape names and point limits read back from the device's rule text; and
// what the rule dialog keeps of a rule it cannot show.
#include "GeneralPageSupport.h"

#include "KapRuleTable.h"
#include "QIShapeBase.h"

#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <cmath>

using namespace GeneralPageTest;

namespace {

// Both limits lie below the nine clicks catalogue() makes, so a first shape that ends at one of
// them shows the limit at work. They differ from each other so that a line limit used for a
// region, or the reverse, fails the test.
constexpr int kLinePoints = 5;     // the device's maximum line points in these tests
constexpr int kRegionPoints = 6;   // the device's maximum region points in these tests

// Every general rule type offered by the "Normal" scene, with lists whose
// first entries differ from the lists' usual first ones.
void OfferEveryGeneralType(EmulatedDeviceFixture& d)
{
    // Start from the device's own capability text and change only the limits and the rule list, so
    // the rest of the page loads as usual.
    const QString name = QStringLiteral("devVideoAnalyse.getCaps");
    QJsonObject caps = QJsonDocument::fromJson(d.CapsText(name, 0).toUtf8()).object();
    QJsonObject params = caps.value("params").toObject();
    params.insert("maxLinePoints", kLinePoints);
    params.insert("maxRegionPoints", kRegionPoints);
    QJsonArray scenes = params.value("scenes").toArray();
    QJsonObject normal = scenes.at(0).toObject();
    QCOMPARE(normal.value("sceneName").toString(), QStringLiteral("Normal"));
    // Vehicle comes first because a new rule is expected to take the first offered object: the
    // rows of catalogue_data() want "objectTypes":["Vehicle"].
    const QJsonArray objects{"Vehicle", "Human"};
    QJsonArray list;
    // These codes must match the rows of catalogue_data(). A row whose code is missing here would
    // not find its type in the page's combo box.
    for (int code : {2, 3, 5, 7, 8, 9, 11, 12, 13, 14, 19, 275, 277, 278, 286, 287, 294, 296, 297}) {
        QJsonObject entry{{"ruleType", code}, {"objectTypes", objects}};
        if (code == 3)
            entry.insert("actions", QJsonArray{"Inside", "Cross"});
        // The order decides the expected default: the row for code 9 wants detectTypes [2], the
        // number saved when AbruptSlowdown is the first entry.
        if (code == 9)
            entry.insert("detectTypes", QJsonArray{"AbruptSlowdown", "FastMove"});
        if (code == 19)
            entry.insert("detectTypes", QJsonArray{"Cover", "Loss"});
        list.append(entry);
    }
    // The Qt JSON getters return copies, so each changed level is put back into its parent from
    // the inside out: list, scene, scenes, params, caps. Leaving out one insert would lose the
    // edit without an error.
    normal.insert("ruleCaps", list);
    scenes.replace(0, normal);
    params.insert("scenes", scenes);
    caps.insert("params", params);
    // A failed QVERIFY or QCOMPARE in a helper returns from the helper alone. The test is marked
    // as failed, but its caller goes on.
    QVERIFY(d.SetCapsText(name, 0, QJsonDocument(caps).toJson(QJsonDocument::Compact)));
}

// Reads the rules from the emulated device's stored text for channel 0, not from the page, so it
// shows what a save really wrote. Text that is missing or does not parse gives an empty array.
QJsonArray SavedRules(const OpenPage& p)
{
    return QJsonDocument::fromJson(p.device.ConfigText("VideoAnalyseRule", 0).toUtf8())
        .object().value("rules").toArray();
}

// Points on a circle around the view's centre, in order: a region through
// them never crosses itself.
QList<QPoint> Circle(const QWidget* view, int count)
{
    const QPoint c = view->rect().center();
    // A radius of 0.35 of the shorter side leaves a margin of about 15% at each edge. In a 400 x
    // 300 view it is 105, so the first point lies 105 pixels right of the centre and nine points
    // follow at 40 degree steps.
    const double r = std::min(view->width(), view->height()) * 0.35;
    QList<QPoint> points;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * M_PI * i / count;
        points << c + QPoint(int(r * std::cos(a)), int(r * std::sin(a)));
    }
    return points;
}

using FormSteps::ClickCheck;

}  // namespace

class TestGeneralRules : public QObject
{
    Q_OBJECT

private:
    // Filled by the recorder that init() installs. Both tests want it empty after loading and
    // holding exactly one text after saving, so an unexpected message fails them too.
    QList<KapMessageRecord> m_log;

private slots:
    // Qt Test runs init() and cleanup() around each data row, and cleanup() also after a failed
    // one, so no recorder outlives its row.
    void init() { RecordMessages(m_log); }
    void cleanup() { SetKapMessageRecorder({}); }

    void catalogue_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("defaults");      // the new rule's values beside its name, schedule, alarm handling and shapes
        QTest::addColumn<QStringList>("shapes");    // names, in order
        QTest::addColumn<QString>("drawn");         // text key of the first shape's points
        QTest::addColumn<int>("points");            // points it takes at most
        QTest::addColumn<bool>("ownFilter");        // the global/custom filter choice shows
        const QString ot = QStringLiteral(R"("objectTypes":["Vehicle"])");
        const QString tp = QStringLiteral(R"("triggerPositions":[0])");
        // Wraps the members in braces, so a row passes them bare and an empty string becomes {}.
        // For code 2 the pieces join to
        // {"objectTypes":["Vehicle"],"direction":2,"triggerPositions":[0]}; the commas inside the
        // raw strings are needed for that.
        auto row = [](int code, const char* key, const QString& defaults, const QStringList& shapes,
                      const char* drawn, int points, bool ownFilter) {
            QTest::newRow(key) << code << QString::fromLatin1(key) << "{" + defaults + "}" << shapes
                               << QString::fromLatin1(drawn) << points << ownFilter;
        };
        const int L = kLinePoints;
        const int R = kRegionPoints;
        row(2, "CrossLineDetection", ot + R"(,"direction":2,)" + tp, {"Cross Line"}, "line", L, true);
        row(3, "CrossRegionDetection",
            ot + R"(,"direction":2,"actions":[2],"minTargets":2,"maxTargets":5,"minDuration":5,"reportInterval":10)",
            {"Cross Region"}, "region", R, true);
        row(5, "LeftDetection", ot + R"(,"minDuration":6,)" + tp, {"Left Region"}, "region", R, true);
        row(7, "WanderDetection", ot + R"(,"minDuration":5,"reportInterval":10,)" + tp, {"Wander Region"}, "region",
            R, true);
        row(8, "Preservation", ot + R"(,"minDuration":6)", {"Preservation Region"}, "region", R, false);
        row(9, "MoveDetection", ot + R"(,"sensitivity":5,"minDuration":3,"detectTypes":[2],)" + tp, {"Move Region"},
            "region", R, true);
        row(11, "RioterDetection", ot + R"(,"sensitivity":5,"minDuration":30,"reportInterval":30)",
            {"Rioter Region", "Min Rioter Region"}, "region", R, false);
        row(12, "FireDetection", ot + R"(,"minDuration":5,"sensitivity":5)", {"Fire Region"}, "region", R, false);
        row(13, "SmokeDetection", ot + R"(,"minDuration":5,"sensitivity":5)", {"Smoke Region"}, "region", R, false);
        // No objectTypes are expected here although the capability entry offers them: the final
        // comparison is exact, so saving them for this type would fail.
        row(14, "FightDetection", R"("minDuration":2,"sensitivity":5,"detectMode":1)", {"Fight Region"}, "region", R,
            false);
        // Its region is drawn in the "Prison" scene only.
        row(19, "VideoAbnormalDetection", ot + R"(,"sensitivity":5,"detectTypes":[1],"minDuration":65535)", {}, "",
            0, false);
        row(275, "RetrogradeDetection", ot + R"(,"sensitivity":5,)" + tp, {"Retrograde Region", "Direction Line"},
            "region", R, true);
        row(277, "TakenAwayDetection", ot + R"(,"minDuration":6,)" + tp, {"Taken Away Region"}, "region", R, true);
        row(278, "ParkingDetection", ot + R"(,"minDuration":10,)" + tp, {"Parking Region"}, "region", R, true);
        // The first shape ends at four points here, not at the device's region maximum of six, so
        // this row proves a limit that belongs to the rule type.
        row(286, "PrisonerRiseDetection", R"("bedSide":1)", {"Bed Region", "Alarm Line", "Sleep Direct"}, "region",
            4, true);
        row(287, "CrossFenceDetection", ot + R"(,"direction":2,)" + tp, {"Up Stairs Line", "Down Stairs Line"},
            "line", L, true);
        // Without shapes the drawn key is empty, and catalogue() then skips both the drawing and
        // the point count.
        row(294, "AudioAbnormalDetection", R"("decibel":60,"audioValueMs":1000,"minDurationMs":1000)", {}, "", 0,
            false);
        // Empty defaults mean that nothing may remain in the saved rule once its name, schedule,
        // alarm handling and shapes are taken out.
        row(296, "ClimbDetection", "", {"Climb Line"}, "line", L, true);
        row(297, "LeaveDetection", R"("minDuration":600,"reportInterval":1800,"triggerModes":[1,2,3])",
            {"Leave Region"}, "region", R, true);
    }

    void catalogue()
    {
        QFETCH(int, code);
        QFETCH(QString, key);
        QFETCH(QString, defaults);
        QFETCH(QStringList, shapes);
        QFETCH(QString, drawn);
        QFETCH(int, points);
        QFETCH(bool, ownFilter);

        OpenPage p(&OfferEveryGeneralType);
        QVERIFY(Load(p, m_log));
        QVERIFY(m_log.isEmpty());
        p.showTab(3);
        KapRuleTable* rules = p.normal()->RuleTable();
        auto* type = p.find<QComboBox>("m_cmbRuleType");
        // The device may already hold rules, so later counts are relative to this number.
        const int loaded = rules->RowCount();
        p.click("m_btnAddRule");
        QCOMPARE(rules->RowCount(), loaded + 1);
        // The new rule may already have the wanted type, and choosing it again would change
        // nothing. The findText() check comes first because an index of -1 would clear the combo
        // box instead of choosing a type.
        if (rules->CurrentItem()->ruleType != code) {
            QVERIFY(type->findText(key) >= 0);
            type->setCurrentIndex(type->findText(key));
        }
        // Taken after the type change, so the checks below look at the rule as it stands now.
        KapRuleItem* item = rules->CurrentItem();
        QCOMPARE(item->ruleType, code);
        QCOMPARE(item->Name(), QStringLiteral("Rule1"));

        QStringList names;
        for (QIShapeBase* shape : std::as_const(item->shapes))
            names << shape->GetName();
        QCOMPARE(names, shapes);
        // The first shape with more clicks than it takes (it ends at its
        // limit), then each other one redrawn short inside it.
        auto* view = p.find<QDrawWidget>("m_videoWidget_Rule");
        if (!drawn.isEmpty())
            DrawPoints(view, Circle(view, 9));
        const QPoint c = view->rect().center();
        // Starts at 1 because shape 0 has just been drawn. The shape must be made current before
        // the redraw button is clicked, so that the two clicks go to it. Each one lies 8 pixels
        // lower than the last: shape 1 runs from (-30, -2) to (30, 18) around the centre, shape 2
        // from (-30, 6) to (30, 26).
        for (int i = 1; i < item->shapes.size(); ++i) {
            p.normal()->RuleShapes()->SetCurShape(item->shapes.at(i));
            p.click("m_btnReDrawRule");
            DrawPoints(view, {c + QPoint(-30, -10 + 8 * i), c + QPoint(30, 10 + 8 * i)});
        }

        // isVisibleTo() asks whether the widget would show if the scene page did, so the result
        // does not depend on the page itself being on screen.
        QCOMPARE(p.find<QWidget>("m_widObjFilterBG")->isVisibleTo(p.normal()), ownFilter);

        p.click("m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        const QJsonArray saved = SavedRules(p);
        QCOMPARE(saved.size(), loaded + 1);
        // The added rule is expected at the end of the saved list, after the loaded ones.
        QJsonObject rule = saved.last().toObject();
        QCOMPARE(rule.value("type").toString(), key);
        QCOMPARE(rule.value("name").toString(), QStringLiteral("Rule1"));
        QCOMPARE(rule.value("enable").toBool(), true);
        // Nine clicks were made, so the saved size shows where the shape stopped: 5 for a line, 6
        // for most regions, 4 for the bed region.
        if (!drawn.isEmpty())
            QCOMPARE(rule.value(drawn).toArray().size(), points);
        QVERIFY(rule.contains("timeSections"));
        QVERIFY(rule.contains("eventHandler"));
        // Takes out what was checked above and the shape keys, which depend on the view's size.
        // Removing a key that is not there does nothing. The rest is compared as a whole, so a
        // surplus key fails as surely as a wrong value.
        for (const char* k : {"type", "name", "enable", "timeSections", "eventHandler", "region", "line",
                              "secondLine", "directionLine", "minRegion"})
            rule.remove(QLatin1String(k));
        QCOMPARE(rule, QJsonDocument::fromJson(defaults.toUtf8()).object());
    }

    // The rule dialog writes back the object and face names a rule holds that
    // the capability list does not offer, after the ones the user checked.
    void unlistedNamesKept_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("field");        // the rule's list in the device text
        QTest::addColumn<QString>("list");         // the dialog's list of it
        QTest::addColumn<QString>("button");       // opens the rule dialog
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("checkSecond");     // the user checks the second offered name
        QTest::addColumn<QStringList>("saved");
        // In each pair the first name is offered by the capability list and the second is not, so
        // the second can survive only if the dialog carries it along.
        const QStringList objects{"Human", "Ship"};
        const QStringList faces{"Normal", "Masked"};
        QTest::newRow("objects, no edit") << "general" << 0 << "objectTypes" << "m_listObjectTypeWidget"
                                          << "m_btnRuleConfig" << objects << QStringList{"Human", "Vehicle"}
                                          << false << objects;
        // The saved order matters: checked names come first in the dialog's order, then the held
        // name it cannot show. Human and Ship with Vehicle checked gives Human, Vehicle, Ship.
        QTest::newRow("objects, one more checked") << "general" << 0 << "objectTypes" << "m_listObjectTypeWidget"
                                                   << "m_btnRuleConfig" << objects << QStringList{"Human", "Vehicle"}
                                                   << true << QStringList{"Human", "Vehicle", "Ship"};
        QTest::newRow("faces, no edit") << "atm" << 1 << "faceTypes" << "m_listFaceTypeWidget" << "m_btnFaceConfig"
                                        << faces << QStringList{"Normal", "HideEye"} << false << faces;
        QTest::newRow("faces, one more checked") << "atm" << 1 << "faceTypes" << "m_listFaceTypeWidget"
                                                 << "m_btnFaceConfig" << faces << QStringList{"Normal", "HideEye"}
                                                 << true << QStringList{"Normal", "HideEye", "Masked"};
    }

    void unlistedNamesKept()
    {
        QFETCH(QString, profile);
        QFETCH(int, channel);
        QFETCH(QString, field);
        QFETCH(QString, list);
        QFETCH(QString, button);
        QFETCH(QStringList, held);
        QFETCH(QStringList, offered);
        QFETCH(bool, checkSecond);
        QFETCH(QStringList, saved);
        // Plants the held names in the first rule of the chosen channel and leaves its other
        // values alone. The profile must already have a rule there, as replace() needs an existing
        // index.
        OpenPage p([&](EmulatedDeviceFixture& d) {
            QJsonObject rules =
                QJsonDocument::fromJson(d.ConfigText("VideoAnalyseRule", channel).toUtf8()).object();
            QJsonArray entries = rules.value("rules").toArray();
            QJsonObject first = entries.at(0).toObject();
            first.insert(field, QJsonArray::fromStringList(held));
            entries.replace(0, first);
            rules.insert("rules", entries);
            QVERIFY(d.SetConfigText("VideoAnalyseRule", channel,
                                    QJsonDocument(rules).toJson(QJsonDocument::Compact)));
        }, profile, channel);
        p.page->ShowConfigPage();
        auto* save = p.page->findChild<QPushButton*>("m_btnSave");
        // Loading runs on after ShowConfigPage() returns, so wait up to 20 seconds until it has
        // ended and saving is possible.
        QVERIFY(QTest::qWaitFor([&] { return !p.page->IsLoadRunning() && save->isEnabled(); }, 20000));
        QVERIFY(m_log.isEmpty());
        // The rule tab of the normal scene page, the face tab of the face page.
        QWidget* sub = channel == 0 ? static_cast<QWidget*>(p.normal()) : p.page->FacePage();
        QTabBar* tabs = sub->findChild<QTabWidget*>("m_tabMainWidget")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(channel == 0 ? 3 : 1).center());

        QStringList shown;
        bool accepted = false;
        // Armed before the button is clicked, because that click does not return until the dialog
        // closes; the timer fires inside the dialog's own event loop. With the dialog as context
        // object, the call is dropped if the test returns early and the dialog is destroyed.
        QTimer::singleShot(0, &p.dialog, [&] {
            auto* names = p.dialog.findChild<QListWidget*>(list);
            if (names && names->isVisible()) {
                // Collects the names stored under UserRole, not the displayed text. If the list is
                // missing or hidden, shown stays empty and the later comparison with offered
                // fails.
                for (int i = 0; i < names->count(); ++i)
                    shown << names->item(i)->data(Qt::UserRole).toString();
                if (checkSecond && names->count() > 1)
                    ClickCheck(names, names->item(1));
            }
            QTest::mouseClick(p.dialog.findChild<QPushButton*>("m_btnOK"), Qt::LeftButton);
            accepted = p.dialog.result() == QDialog::Accepted;
            // If OK did not close the dialog, reject it here. Otherwise its event loop would keep
            // running and the test would hang instead of failing at the accepted check.
            if (p.dialog.isVisible())
                p.dialog.reject();
        });
        QPushButton* open = nullptr;
        // Several buttons can share this object name, so take one that is visible, as a user could
        // click no other.
        for (QPushButton* b : p.page->findChildren<QPushButton*>(button))
            if (b->isVisible())
                open = b;
        QVERIFY(open);
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(accepted);
        // The unlisted name must not appear in the dialog, which makes its return in the saved
        // text below meaningful.
        QCOMPARE(shown, offered);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        const QJsonArray stored = QJsonDocument::fromJson(p.device.ConfigText("VideoAnalyseRule", channel).toUtf8())
                                      .object().value("rules").toArray().at(0).toObject().value(field).toArray();
        QStringList names;
        for (const QJsonValue& v : stored)
            names << v.toString();
        // Compares order as well as content, so a kept name that moved ahead of the checked ones
        // fails.
        QCOMPARE(names, saved);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestGeneralRules)
#include "tst_generalrules.moc"
