// The ATM analytics page against the emulated ATM device: its event handler
// capabilities with the second query, the linkage names, the scenes it
// offers and takes, its hidden file buttons, and a load followed by a save
// that leaves every device text as it was.
#include "AtmPageFixture.h"
#include "RecordJson.h"

#include "QKapATMConfigWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStackedWidget>

// Loads the ATM page on a device prepared by each case and compares what the page shows, which
// calls the device received and which texts it holds afterwards. Preparation runs in the callback
// given to the page, so faults and altered replies are in place before the load sends its first
// query. Messages gather in one log that init connects and cleanup disconnects; the load wait
// reads the same log. The metatypes let the emulator's enums travel through data table columns.
Q_DECLARE_METATYPE(ZQEmuFunction)
Q_DECLARE_METATYPE(ZQEmuFaultKind)

namespace {
const char* const kBasicQuery = "capsManager.get&EventManagerEventHandler";
const char* const kFullQuery = "eventManager.getCaps";

using RecordJson::Json;

int Calls(const EmulatedDeviceFixture& d, ZQEmuFunction function, const char* name = nullptr)
{
    int n = 0;
    // Without a name, each recorded call of the function counts; with one, only the calls whose
    // name equals it.
    for (const ZQEmuCall& c : d.Calls(function))
        if (!name || c.name == name)
            ++n;
    return n;
}
}  // namespace

class TestAtmPage : public QObject
{
    Q_OBJECT

private:
    // Written by the recorder from init until cleanup replaces it with an empty one. Load takes it
    // by reference and sees messages arrive while it waits.
    QList<KapMessageRecord> m_log;

private slots:
    void init() { RecordMessages(m_log); }
    void cleanup() { SetKapMessageRecorder({}); }

    void eventHandlerCapabilities_data()
    {
        QTest::addColumn<bool>("basicAnswered");
        QTest::addColumn<ZQEmuFaultKind>("fullFault");
        QTest::addColumn<bool>("faultFull");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("words");   // words 0, 2, 9, 13, 16
        QTest::addColumn<int>("linkageReads");
        QTest::addColumn<int>("nameReads");
        // With the first query answered the second is not sent, so the fault kind in this row is a
        // mere filler: faultFull is false and the fault is not added. The voice word stays 0 and
        // no linkage names are read.
        QTest::newRow("first query answered: widened") << true << ZQEmuFaultKind::Refuse << false << QString()
                                                       << QList<int>{1, 1, 1, 1, 0} << 1 << 0;
        // The reply to the second query brings the voice word too, and with it one read of the
        // linkage names.
        QTest::newRow("only the second answered") << false << ZQEmuFaultKind::Refuse << false << QString()
                                                  << QList<int>{1, 1, 1, 1, 1} << 1 << 1;
        // Two refusals are no error: the load ends without a message, with only the time section
        // word set and no linkage read.
        QTest::newRow("neither answered") << false << ZQEmuFaultKind::Refuse << true << QString()
                                          << QList<int>{1, 0, 0, 0, 0} << 0 << 0;
        // A reply that arrives but cannot be read does end the load with a message, unlike a
        // refusal. The empty word list is not compared, because the test returns before that.
        QTest::newRow("second unreadable") << false << ZQEmuFaultKind::MalformedText << true
                                           << "Load alarm message capability set failed!" << QList<int>{} << 0 << 0;
    }
    void eventHandlerCapabilities()
    {
        QFETCH(bool, basicAnswered);
        QFETCH(ZQEmuFaultKind, fullFault);
        QFETCH(bool, faultFull);
        QFETCH(QString, message);
        QFETCH(QList<int>, words);
        QFETCH(int, linkageReads);
        QFETCH(int, nameReads);
        OpenPage<QKapATMConfigWidget> p(0, [&](EmulatedDeviceFixture& d) {
            // The fault is tied to the query's name, so the other capability queries of the load
            // still get their answers.
            if (!basicAnswered)
                d.AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Refuse, kBasicQuery);
            if (faultFull)
                d.AddFault(ZQEmuFunction::QueryCaps, fullFault, kFullQuery);
        });
        QVERIFY(p.Load(m_log));
        QCOMPARE(MessageTexts(m_log), message.isEmpty() ? QStringList() : QStringList(message));
        // The second query is a fallback: sent once when the first was refused, and not at all
        // when it was answered.
        QCOMPARE(Calls(p.device, ZQEmuFunction::QueryCaps, kFullQuery), basicAnswered ? 0 : 1);
        // A load that ended in a message has no capabilities or scene to compare.
        if (!message.isEmpty())
            return;
        const tagLinkCaps& caps = p.page->EventHandlerCaps();
        QCOMPARE((QList<int>{caps.timeSection, caps.alarmOut, caps.tour, caps.message, caps.voice}), words);
        QCOMPARE(Calls(p.device, ZQEmuFunction::QueryIntelliCaps), linkageReads);
        QCOMPARE(Calls(p.device, ZQEmuFunction::QueryFileList), nameReads);
        // The list has two names when the file list was queried and is empty otherwise.
        QCOMPARE(p.page->LinkageNames().size(), nameReads ? 2 : 0);
        // The load goes on to show the ATM scene.
        QCOMPARE(p.page->SubPages()->currentWidget(), p.atm());
    }

    void linkageNamesMustBeRead()
    {
        OpenPage<QKapATMConfigWidget> p(0, [](EmulatedDeviceFixture& d) {
            // Names are read only when the first query fails, as the table above shows, so this
            // refusal is needed to reach the file list query at all. Refusing that one as well
            // then ends the load.
            d.AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Refuse, kBasicQuery);
            d.AddFault(ZQEmuFunction::QueryFileList, ZQEmuFaultKind::Refuse);
        });
        QVERIFY(p.Load(m_log));
        QCOMPARE(MessageTexts(m_log), QStringList("Load split capability set failed!"));
    }

    void sceneCombo_data()
    {
        QTest::addColumn<QStringList>("scenes");
        QTest::addColumn<QStringList>("offered");
        // VideoDiagnosis itself is not offered; here it comes last, so the three scenes before it
        // remain.
        QTest::newRow("the device's order") << QStringList{"ATM", "FaceDetection", "Normal", "VideoDiagnosis"}
                                            << QStringList{"ATM", "FaceDetection", "Normal"};
        // VideoDiagnosis also ends the list: ATM follows it and is not offered either, which
        // leaves Normal alone.
        QTest::newRow("video diagnosis second") << QStringList{"Normal", "VideoDiagnosis", "ATM"}
                                                << QStringList{"Normal"};
    }
    void sceneCombo()
    {
        QFETCH(QStringList, scenes);
        QFETCH(QStringList, offered);
        OpenPage<QKapATMConfigWidget> p(0, [&](EmulatedDeviceFixture& d) {
            QJsonObject reply = Json(d.CapsText("devVideoAnalyse.getCaps", 0));
            QJsonObject params = reply["params"].toObject();
            QJsonArray list;
            // The wanted names form the outer loop, so the new list follows the row's order and
            // not the reply's. A name the reply lacks would simply add nothing.
            for (const QString& key : scenes)
                for (const QJsonValue& scene : params["scenes"].toArray())
                    if (scene["sceneName"].toString() == key)
                        list << scene;
            // Qt's JSON objects and arrays are values, so the changed list goes back into params,
            // and params into the reply, before the text is set.
            params["scenes"] = list;
            reply["params"] = params;
            QVERIFY(d.SetCapsText("devVideoAnalyse.getCaps", 0,
                                  QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact))));
        });
        QVERIFY(p.Load(m_log));
        QCOMPARE(MessageTexts(m_log), QStringList());
        QComboBox* combo = p.page->SceneCombo();
        QStringList keys;
        for (int i = 0; i < combo->count(); ++i)
            keys << combo->itemData(i).toString();
        QCOMPARE(keys, offered);
        // The combo answers the user after the fill.
        if (combo->currentIndex() == combo->findData("Normal"))
            return;
        combo->setCurrentIndex(combo->findData("Normal"));
        QCOMPARE(QByteArray(p.page->CurrentScene()->sceneName), QByteArray("Normal"));
    }

    void videoDiagnosisSceneIsNotTaken()
    {
        OpenPage<QKapATMConfigWidget> p(0, [](EmulatedDeviceFixture& d) {
            // The device's stored scene is replaced, not its capabilities. The load must then stop
            // with a message instead of showing another scene.
            QVERIFY(d.SetConfigText("VideoAnalyseGlobal", 0, R"({"sceneName":"VideoDiagnosis"})"));
        });
        QVERIFY(p.Load(m_log));
        QCOMPARE(MessageTexts(m_log), QStringList("Load current scene capability set failed!"));
    }

    void fileButtonsHidden()
    {
        OpenPage<QKapATMConfigWidget> atm(0);
        QVERIFY(atm.Load(m_log));
        // The general page serves as the counterpart: it proves that both buttons exist under
        // these names and can be seen when not hidden on purpose.
        OpenPage<QKapConfigWidget> general(0);
        QVERIFY(general.Load(m_log));
        for (const char* name : {"m_btnExportConfiguration", "m_btnImportConfiguration"}) {
            QVERIFY(!atm.find<QPushButton>(atm.page, name)->isVisible());
            QVERIFY(general.find<QPushButton>(general.page, name)->isVisible());
        }
        // A widget counts as visible only if its ancestors are shown too. Seeing Save here proves
        // that the page is on screen, so the two buttons above are hidden themselves.
        QVERIFY(atm.find<QPushButton>(atm.page, "m_btnSave")->isVisible());
    }

    void saveWithoutEditsKeepsTexts_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("ATM") << 0;
        QTest::newRow("face detection") << 1;
    }
    void saveWithoutEditsKeepsTexts()
    {
        QFETCH(int, channel);
        OpenPage<QKapATMConfigWidget> p(channel);
        // Taken before the load, so that a change made by the load alone would be noticed as well.
        const QStringList before = p.texts();
        QVERIFY(p.Load(m_log));
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        QCOMPARE(p.results, QList<KapSettingResult>{KapSaveSuccess});
        QCOMPARE(p.texts(), before);
    }

    // A write refused at any step leaves every text as the load found it.
    void failedWriteLeavesTheDevice_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QList<QPair<QString, QString>> steps = {
            {"VideoAnalyseGlobal", "Save global configuration information failed!"},
            {"VideoAnalyseModule", "Save module configuration information failed!"},
            {"VideoAnalyseRule", "Save rule configuration information failed!"},
        };
        // Two channels by three steps give six rows, with tags such as "face VideoAnalyseModule".
        for (int channel : {0, 1}) {
            for (const auto& step : steps)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(channel ? "face" : "ATM", step.first)))
                    << channel << step.first << step.second;
        }
    }
    void failedWriteLeavesTheDevice()
    {
        QFETCH(int, channel);
        QFETCH(QString, name);
        QFETCH(QString, message);
        OpenPage<QKapATMConfigWidget> p(channel);
        QVERIFY(p.Load(m_log));
        const QStringList before = p.texts();
        // Edits of the scene's rule and module, so that the writes change texts.
        if (channel == 0) {
            QLineEdit* edit = p.find<QLineEdit>(p.atm(), "m_edtCrossName");
            QVERIFY(edit);
            // End moves the cursor behind the text, so X is appended. Key events pass through the
            // field's input handling and emit textEdited, which setText does not.
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, "X");
        } else {
            QLineEdit* edit = p.find<QLineEdit>(p.face(), "m_edtFaceName");
            QVERIFY(edit);
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, "X");
            QCheckBox* contour = p.find<QCheckBox>(p.face(), "m_ckContourATrack");
            QVERIFY(contour);
            // Clicks near the left edge at half height, where the check indicator sits in a
            // left-to-right layout. The middle of a wide check box may lie outside the area that
            // reacts to the mouse.
            QTest::mouseClick(contour, Qt::LeftButton, Qt::NoModifier, QPoint(5, contour->height() / 2));
        }
        // Only the named configuration is refused. The comparison of all texts below therefore
        // also covers those whose write was accepted in the same save.
        p.device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, name);
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList(message));
        QCOMPARE(p.results, QList<KapSettingResult>{KapSaveFailed});
        QCOMPARE(p.texts(), before);
        // The same edits do reach the device once the writes go through.
        p.click(p.page, "m_btnSave");
        // The list still begins with the failed result, so only its last entry belongs to this
        // click.
        QCOMPARE(p.results.last(), KapSaveSuccess);
        const QStringList after = p.texts();
        // On channel 0 only a rule name was edited, so the module text may stay equal. On channel
        // 1 the contour check box has to change it. The rule text differs on both.
        QVERIFY(after[1] != before[1] || channel == 0);
        QVERIFY(after[2] != before[2]);
    }
};

// The test class is declared in a source file, so its moc output has to be included after it;
// without that the Q_OBJECT parts would not link.
QTEST_MAIN(TestAtmPage)
#include "tst_atmpage.moc"
