// The analytics configuration file of the general page, through its Export
// and Import buttons and the file dialogs they open: the exact layout the
// export writes, an import that restores the exported configuration, files
// that are refused and leave the page as it was, and exports that fail
// without leaving a file.
#include "AtmPageFixture.h"
#include "RecordJson.h"

#include "DeviceSdkAdapter.h"
#include "QKapConfigFile.h"
#include "QShapeRegion.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <memory>

// Drives export and import of the configuration file and checks three places each time: the file,
// the page and the device's texts. Expected files are built from the emulated device's own
// replies, and refused files are made by editing a genuine export with a regular expression. The
// file dialogs block the click that opens them, so a timer armed beforehand answers them from
// inside their event loop; other tests call the page's file functions directly. One temporary
// directory serves all tests, so each case uses its own file name.
Q_DECLARE_METATYPE(ZQEmuFunction)

namespace {

using RecordJson::Json;

QString Compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString Escaped(QString text)
{
    // The ampersand goes first. Replaced later, it would also hit the entities just made and turn
    // &lt; into &amp;lt;.
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

QString ReadFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives a null string, so a missing export shows up as a failed
    // comparison in the caller.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void WriteFile(const QString& path, const QString& text)
{
    QFile f(path);
    // Truncating matters because callers overwrite an existing export, and a shorter text would
    // otherwise keep the old end.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Answers the next file dialog with path (an empty path cancels it) and
// keeps what the dialog showed.
struct DialogAnswer {
    QString title;
    QStringList filters;
    QString directory;
    // Set on the first tick that finds a ready file dialog; still false after the click if none
    // appeared.
    bool seen = false;
    // Becomes null by itself when the dialog is destroyed, so later ticks do not compare with a
    // dangling pointer.
    QPointer<QFileDialog> dialog;
    // The timer's handler writes through a pointer to this record. Owning the timer here stops the
    // ticks when the record goes out of scope, so the record must stay where it is until the
    // dialog has closed.
    std::unique_ptr<QTimer> timer;   // answers the dialog; ends with this record
};

void AnswerFileDialog(const QString& path, DialogAnswer* answer)
{
    // Answered again on each tick until the dialog is gone: a dialog that is
    // not ready yet (its own event loop not running, its directory still
    // being read) does not take the answer at once.
    answer->timer = std::make_unique<QTimer>();
    QTimer* timer = answer->timer.get();
    // The dialog's own event loop raises this level: if it is 0 here, it is 1 once the dialog
    // runs. A tick at the starting level therefore comes before the dialog can take an answer.
    const int level = QThread::currentThread()->loopLevel();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path, answer, level] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Done once the dialog it answered is gone (the next dialog is another's).
        if (answer->seen && (!modal || (dialog && dialog != answer->dialog))) {
            timer->stop();
            return;
        }
        if (modal && !dialog) {   // a note of the file dialog's own
            // Called by name because the widget is known only as a QWidget; one without such a
            // slot is left alone.
            QMetaObject::invokeMethod(modal, "reject");
            return;
        }
        if (!dialog || !dialog->isVisible() || QThread::currentThread()->loopLevel() <= level)
            return;
        // Recorded once, before the answer below changes the dialog. A later tick would report the
        // directory of path instead of the one the dialog opened with.
        if (!answer->seen) {
            answer->seen = true;
            answer->dialog = dialog;
            answer->title = dialog->windowTitle();
            answer->filters = dialog->nameFilters();
            answer->directory = dialog->directory().absolutePath();
        }
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            // The directory is set before the file name, which is selected within it. The accept
            // slot is protected in QFileDialog, so it is reached through the meta-object.
            dialog->setDirectory(QFileInfo(path).absolutePath());
            dialog->selectFile(QFileInfo(path).fileName());
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    timer->start(10);
}

// The XML of an export, built from the device's texts.
QString ExpectedXml(const EmulatedDeviceFixture& d, int channel, const QString& split)
{
    // Only the params object of the reply goes into the file. QJsonObject writes its keys sorted
    // and without spaces, so the comparison holds only while the emulated replies are kept in that
    // form.
    const QString caps = Compact(Json(d.CapsText("devVideoAnalyse.getCaps", channel))["params"].toObject());
    const QString events
        = Compact(Json(d.CapsText("capsManager.get&EventManagerEventHandler", channel))["params"].toObject());
    // Paired by index with the texts below; both lists have to keep the order in which the export
    // writes its elements.
    const QStringList names{"VideoAnalyseCaps", "EventHandlerCaps", "SplitCaps",
                            "GlobalAnalyseInfo", "ModulesAnalyseInfo", "VideoRulesAnalyseInfo"};
    const QStringList texts{caps, events, split, d.ConfigText("VideoAnalyseGlobal", channel),
                            d.ConfigText("VideoAnalyseModule", channel), d.ConfigText("VideoAnalyseRule", channel)};
    // The writer's automatic formatting puts every element on a line of its own.
    QString xml = "\n<KapSetting>\n    <Configure_Normal>\n";
    for (int i = 0; i < 6; ++i)
        xml += QString("        <%1>%2</%1>\n").arg(names[i], Escaped(texts[i]));
    // No line break follows the last closing tag, while one stands before the first opening tag.
    return xml + "    </Configure_Normal>\n</KapSetting>";
}

}  // namespace

class TestConfigFile : public QObject
{
    Q_OBJECT

private:
    QList<KapMessageRecord> m_log;
    // Removed together with the test object, not after each test, so files of earlier cases are
    // still there when later ones run.
    QTemporaryDir m_dir;

    // The buttons' work once a file is chosen (the dialogs are driven in
    // their own tests: each one scans the file system root).
    QString Export(OpenPage<>& p, const QString& name)
    {
        const QString path = m_dir.filePath(name);
        p.page->ExportToFile(path);
        return path;
    }
    void Import(OpenPage<>& p, const QString& path) { p.page->ImportFromFile(path); }

private slots:
    void init() { RecordMessages(m_log); }
    void cleanup() { SetKapMessageRecorder({}); }

    void extractParamsText_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("reply") << R"({"params":{"a":1},"id":3})" << R"({"a":1})";
        // The inner braces must not end the text early, and what follows the id is ignored.
        QTest::newRow("nested objects") << R"({"params":{"a":{"b":[{}]}},"id":3,"session":9})"
                                        << R"({"a":{"b":[{}]}})";
        QTest::newRow("no params") << R"({"result":{"a":1},"id":3})" << QString();
        // The id key is needed as well as params: without it the result is null, although the
        // object is complete.
        QTest::newRow("no id") << R"({"params":{"a":1}})" << QString();
        // Both "Video" and "width" contain the letters id, so a search for the bare letters would
        // cut the text at the wrong place.
        QTest::newRow("words holding the keys are no keys") << R"({"params":{"Video":1,"width":2}})" << QString();
        // An id counts only when it comes after params.
        QTest::newRow("id only before the params") << R"({"id":3,"params":{"a":1}})" << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void extractParamsText()
    {
        QFETCH(QString, reply);
        QFETCH(QString, expected);
        const QString text = QKapConfigFile::ExtractParamsText(reply);
        QCOMPARE(text, expected);
        // QString treats null and empty as equal, so the comparison above would not tell them
        // apart.
        QCOMPARE(text.isNull(), expected.isNull());
    }

    void exportWritesTheLayout_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("ATM scene") << 0;
        QTest::newRow("face detection scene") << 1;
    }
    void exportWritesTheLayout()
    {
        QFETCH(int, channel);
        OpenPage p(channel);
        QVERIFY(p.Load(m_log));
        // Unsaved edits do not go into the file: it holds what the device stores.
        QLineEdit* name = p.find<QLineEdit>(channel == 0 ? static_cast<QWidget*>(p.atm()) : p.face(),
                                            channel == 0 ? "m_edtCrossName" : "m_edtFaceName");
        name->setText("Edited");
        DialogAnswer dialog;
        const QString path = m_dir.filePath(QString("export%1.xml").arg(channel));
        // Has to come before the click, which does not return until the dialog is closed.
        AnswerFileDialog(path, &dialog);
        p.click(p.page, "m_btnExportConfiguration");
        QVERIFY(dialog.seen);
        QCOMPARE(dialog.title, QStringLiteral("Export"));
        QCOMPARE(dialog.filters, QStringList("XML files (*.xml)"));
        QCOMPARE(dialog.directory, QDir::rootPath());
        QCOMPARE(MessageTexts(m_log), QStringList("Export configuration success!"));
        QCOMPARE(m_log.first().type, int(KapMessageInformation));
        IntelliCapsRecord linkage{};
        DeviceSdkAdapter adapter;
        // The split section is the text form of the linkage record, so the record is queried
        // afresh for the same channel and converted in the same way.
        QVERIFY(adapter.QueryIntelliCaps(p.device.Login(), channel, &linkage, 1000));
        QCOMPARE(ReadFile(path), ExpectedXml(p.device, channel, DeviceSdkAdapter::IntelliCapsToString(linkage)));
        // The edit is missing from the file but still in the page: exporting does not reload the
        // controls.
        QCOMPARE(name->text(), QStringLiteral("Edited"));
    }

    void importButtonAndCancelledDialogs()
    {
        OpenPage p(0);
        QVERIFY(p.Load(m_log));
        // Earlier tests may have left files here, so the listing is compared with itself later and
        // not expected to be empty.
        const QStringList files = QDir(m_dir.path()).entryList(QDir::Files);
        DialogAnswer dialog;
        AnswerFileDialog(QString(), &dialog);
        p.click(p.page, "m_btnExportConfiguration");
        QVERIFY(dialog.seen);
        DialogAnswer importDialog;
        AnswerFileDialog(QString(), &importDialog);
        p.click(p.page, "m_btnImportConfiguration");
        QCOMPARE(importDialog.title, QStringLiteral("Import"));
        QCOMPARE(importDialog.filters, QStringList("XML files (*.xml)"));
        QCOMPARE(MessageTexts(m_log), QStringList());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), files);
        // A file that cannot be opened is refused.
        m_log.clear();
        Import(p, m_dir.filePath("missing.xml"));
        QCOMPARE(MessageTexts(m_log), QStringList("Import configuration failed!"));
    }

    // A file exported on a channel restores that channel's configuration in
    // the page; the device is written only by the save that follows.
    void importRestoresTheExport()
    {
        OpenPage p(0);
        // The device's original state, which the final save has to bring back exactly.
        const QStringList exported = p.texts();
        QVERIFY(p.Load(m_log));
        const QString path = Export(p, "restore.xml");
        QJsonObject rules = Json(exported[2]);
        QJsonArray list = rules["rules"].toArray();
        QJsonObject cross = list[0].toObject();
        cross["name"] = "Changed";
        list[0] = cross;
        rules["rules"] = list;
        QVERIFY(p.device.SetConfigText("VideoAnalyseRule", 0, Compact(rules)));
        // This module has no ATM regions, so the page shows no detect region after the next load
        // and the import has something visible to restore.
        QVERIFY(p.device.SetConfigText("VideoAnalyseModule", 0, R"({"modules":[{"objectType":"Human"}]})"));
        m_log.clear();
        QVERIFY(p.Load(m_log));
        QCOMPARE(p.find<QLineEdit>(p.atm(), "m_edtCrossName")->text(), QStringLiteral("Changed"));
        QVERIFY(!p.atm()->DetectRegion());
        // The device's state before the import. Finding it unchanged afterwards shows that the
        // import filled only the page.
        const QStringList changed = p.texts();
        m_log.clear();
        Import(p, path);
        QCOMPARE(MessageTexts(m_log), QStringList("Import configuration success!"));
        QCOMPARE(p.find<QLineEdit>(p.atm(), "m_edtCrossName")->text(), QStringLiteral("Rule1"));
        QVERIFY(p.atm()->DetectRegion() && p.atm()->CardRegion());
        QCOMPARE(p.texts(), changed);
        m_log.clear();
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        QCOMPARE(p.texts(), exported);
    }

    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        // The dot does not match a line break, so each group holds one whole element line, and the
        // replacement swaps the two.
        QTest::newRow("elements in another order")
            << R"((<EventHandlerCaps>.*</EventHandlerCaps>\n)(\s*<SplitCaps>.*</SplitCaps>\n))" << "\\2\\1";
        QTest::newRow("a comment between elements") << R"((<Configure_Normal>\n))" << "\\1<!-- kept -->\n";
        QTest::newRow("no white space between elements") << R"(>\s+<)" << "><";
        // The file stays well formed and differs in one number, 8 against 9. The pattern contains
        // the entity because quotes are escaped in the file.
        QTest::newRow("other capabilities") << "maxRules&quot;:8" << "maxRules&quot;:9";
        // A single brace occurs in the page's capability text, so a mere search for one text
        // within the other would accept it.
        QTest::newRow("capabilities that are only a part of the page's")
            << R"(<VideoAnalyseCaps>.*</VideoAnalyseCaps>)" << "<VideoAnalyseCaps>{</VideoAnalyseCaps>";
        QTest::newRow("empty capabilities") << R"(<VideoAnalyseCaps>.*</VideoAnalyseCaps>)"
                                            << "<VideoAnalyseCaps></VideoAnalyseCaps>";
        QTest::newRow("empty event handler capabilities")
            << R"(<EventHandlerCaps>.*</EventHandlerCaps>)" << "<EventHandlerCaps></EventHandlerCaps>";
        QTest::newRow("other linkage") << R"(<SplitCaps>.*</SplitCaps>)" << "<SplitCaps>0</SplitCaps>";
        // The capability sections are left alone here, so the refusal has to come from reading the
        // rules.
        QTest::newRow("rules that do not parse") << R"(<VideoRulesAnalyseInfo>.*</VideoRulesAnalyseInfo>)"
                                                 << "<VideoRulesAnalyseInfo>{</VideoRulesAnalyseInfo>";
        QTest::newRow("a scene the device does not offer") << "sceneName&quot;:&quot;ATM" << "sceneName&quot;:&quot;Mall";
        // Only the opening tag matches, as the closing one has a slash after the bracket. It loses
        // its end bracket.
        QTest::newRow("not XML") << "<KapSetting>" << "<KapSetting";
    }
    void refusedFilesChangeNothing()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        OpenPage p(0);
        QVERIFY(p.Load(m_log));
        // Characters that are not word characters become underscores, so the tag "not XML" gives
        // refusednot_XML.xml.
        const QString path = Export(p, QString("refused%1.xml").arg(QString(QTest::currentDataTag()).replace(QRegularExpression("\\W"), "_")));
        QString xml = ReadFile(path);
        const QString edited = xml.replace(QRegularExpression(pattern), replacement);
        // Guards against a pattern that matched nothing, which would test an intact file. The
        // replace call changed xml itself too, so the original is read from the file again.
        QVERIFY(edited != ReadFile(path));
        WriteFile(path, edited);
        // The page as shown, with an edit that the import must not undo.
        p.find<QLineEdit>(p.atm(), "m_edtPasteName")->setText("Kept");
        // The delete button works on the current shape, so the card region is selected first.
        p.atm()->DetectShapes()->SetCurShape(p.atm()->CardRegion());
        p.click(p.atm(), "m_btnDeleteDetect");
        const QStringList texts = p.texts();
        m_log.clear();
        Import(p, path);
        QCOMPARE(MessageTexts(m_log), QStringList("Import configuration failed!"));
        QCOMPARE(m_log.first().type, int(KapMessageWarning));
        QCOMPARE(p.find<QLineEdit>(p.atm(), "m_edtPasteName")->text(), QStringLiteral("Kept"));
        QVERIFY(!p.atm()->CardRegion() && p.atm()->KeyboardRegion());
        // Three shapes remain once the card region is deleted. An import that refilled the page
        // before refusing the file would bring the region back.
        QCOMPARE(p.atm()->DetectShapes()->GetShapeCount(), 3);
        QCOMPARE(p.texts(), texts);
    }

    // A device that gave no event handler reply writes and takes only an
    // empty event handler section.
    void noEventHandlerReply()
    {
        OpenPage p(0, [](EmulatedDeviceFixture& d) {
            d.AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Refuse, "capsManager.get&EventManagerEventHandler", 1);
        });
        QVERIFY(p.Load(m_log));
        const QString path = Export(p, "noevents.xml");
        QCOMPARE(MessageTexts(m_log), QStringList("Export configuration success!"));
        const QString xml = ReadFile(path);
        // The section is still written, as an open and close pair with nothing between.
        QVERIFY(xml.contains("<EventHandlerCaps></EventHandlerCaps>"));
        m_log.clear();
        Import(p, path);
        QCOMPARE(MessageTexts(m_log), QStringList("Import configuration success!"));
        QString other = xml;
        // An empty JSON object is not the same as no text, so this file no longer matches the page
        // and is refused.
        WriteFile(path, other.replace("<EventHandlerCaps></EventHandlerCaps>", "<EventHandlerCaps>{}</EventHandlerCaps>"));
        m_log.clear();
        Import(p, path);
        QCOMPARE(MessageTexts(m_log), QStringList("Import configuration failed!"));
    }

    void failedExportWritesNoFile_data()
    {
        // In each row one column is empty: the first names a change made to a reply before the
        // load, the second a read refused after it.
        QTest::addColumn<QString>("capsText");
        QTest::addColumn<QString>("refusedRead");
        QTest::newRow("capability reply without params") << "unwrapped" << QString();
        QTest::newRow("capability reply without id") << "no id" << QString();
        QTest::newRow("event handler reply without params") << "events unwrapped" << QString();
        QTest::newRow("global not read") << QString() << "VideoAnalyseGlobal";
        QTest::newRow("rules not read") << QString() << "VideoAnalyseRule";
    }
    void failedExportWritesNoFile()
    {
        QFETCH(QString, capsText);
        QFETCH(QString, refusedRead);
        OpenPage p(0, [&](EmulatedDeviceFixture& d) {
            const QString name = capsText.startsWith("events") ? "capsManager.get&EventManagerEventHandler"
                                                               : "devVideoAnalyse.getCaps";
            const QJsonObject params = Json(d.CapsText(name, 0))["params"].toObject();
            // Covers both replies, since each of the two values ends in this word. The params
            // object then stands alone without its wrapper, so the export finds no params key to
            // cut out.
            if (capsText.endsWith("unwrapped"))
                QVERIFY(d.SetCapsText(name, 0, Compact(params)));
            else if (capsText == "no id")
                QVERIFY(d.SetCapsText(name, 0, Compact(QJsonObject{{"params", params}})));
        });
        QVERIFY(p.Load(m_log));
        // The load copes with these altered replies without a message; only the export depends on
        // the wrapper.
        QCOMPARE(MessageTexts(m_log), QStringList());
        // Added after the load, which reads the same configurations and would otherwise meet the
        // fault itself. The export reads them from the device again.
        if (!refusedRead.isEmpty())
            p.device.AddFault(ZQEmuFunction::GetConfig, ZQEmuFaultKind::Refuse, refusedRead, 1);
        const QString path = Export(p, QString("failed%1.xml").arg(QString(QTest::currentDataTag()).replace(QRegularExpression("\\W"), "_")));
        QCOMPARE(MessageTexts(m_log), QStringList("Export configuration failed!"));
        QCOMPARE(m_log.first().type, int(KapMessageWarning));
        // Relies on a file name of its own for each row, as a file left by another case would make
        // this fail.
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
