// Content the ATM and face detection sub-pages cannot show is kept: a
// second rule of a shown type, more rules than the device's maximum, ATM
// regions that are disabled, of an unknown kind or a second of a kind. Each
// case loads without a message, exports and imports the configuration file,
// saves without an edit to the same texts, and after an unrelated edit
// through the controls still holds it.
#include "AtmPageFixture.h"
#include "RecordJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>

namespace {

using RecordJson::Json;

QString Compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonArray Points(int x, int y)
{
    QJsonArray points;
    for (const auto& [dx, dy] : {std::pair{0, 0}, {600, 0}, {600, 400}, {0, 400}})
        points.append(QJsonObject{{"x", x + dx}, {"y", y + dy}});
    return points;
}

// Where the added items go: the rule list, or module 0's ATM regions.
enum Target { RuleList, AtmRegions };

// The list of the target in the device's texts.
QJsonArray TargetList(const EmulatedDeviceFixture& d, int channel, Target target)
{
    if (target == RuleList)
        return Json(d.ConfigText("VideoAnalyseRule", channel)).value("rules").toArray();
    return Json(d.ConfigText("VideoAnalyseModule", channel))
        .value("modules").toArray().at(0).toObject().value("atmRegions").toArray();
}

// The items a case adds, made from what the channel holds.
QJsonArray ItemsOf(const QString& what, const QJsonArray& list)
{
    QJsonArray items;
    auto copyOf = [&](int index, const QString& name) {
        QJsonObject item = list.at(index).toObject();
        item["name"] = name;   // a paste or face rule's region is the detect region: kept as it is
        return item;
    };
    if (what == "second rule of the first type") {
        items << copyOf(0, "Second");
    } else if (what == "second rule of the last type") {
        items << copyOf(list.size() - 1, "Second");
    } else if (what == "rules beyond the maximum") {
        for (int i = 0; i < 9; ++i)   // the device's maximum is 8 rules
            items << QJsonObject{{"type", "WanderDetection"}, {"name", QString("Wander%1").arg(i)},
                                 {"enable", true}, {"minDuration", 7 + i}, {"region", Points(800, 800)}};
    } else if (what == "disabled region") {
        items << QJsonObject{{"points", Points(2000, 2000)}, {"kind", 1}};
    } else if (what == "region of an unknown kind") {
        items << QJsonObject{{"points", Points(2200, 2200)}, {"enable", 1}, {"kind", 7}};
    } else if (what == "second screen region") {
        items << QJsonObject{{"points", Points(2400, 2400)}, {"enable", 1}, {"kind", 3}};
    }
    return items;
}

// The channel's texts with the items added to the target list (at the front or the end).
bool AddItems(EmulatedDeviceFixture& d, int channel, Target target, const QJsonArray& items, bool front)
{
    QJsonArray list = TargetList(d, channel, target);
    for (int i = 0; i < items.size(); ++i)
        list.insert(front ? i : list.size(), items.at(i));
    if (target == RuleList)
        return d.SetConfigText("VideoAnalyseRule", channel, Compact(QJsonObject{{"rules", list}}));
    QJsonObject module = Json(d.ConfigText("VideoAnalyseModule", channel)).value("modules").toArray().at(0).toObject();
    module["atmRegions"] = list;
    return d.SetConfigText("VideoAnalyseModule", channel, Compact(QJsonObject{{"modules", QJsonArray{module}}}));
}

}  // namespace

class TestKeptContent : public QObject
{
    Q_OBJECT

private:
    QList<KapMessageRecord> m_log;
    QTemporaryDir m_dir;

private slots:
    void init() { RecordMessages(m_log); }
    void cleanup() { SetKapMessageRecorder({}); }

    void keptThroughTheFileAndSaves_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("front");
        QTest::newRow("ATM: a second cross region rule") << 0 << int(RuleList) << "second rule of the first type" << false;
        QTest::newRow("ATM: a second paste rule") << 0 << int(RuleList) << "second rule of the last type" << false;
        QTest::newRow("ATM: rules beyond the maximum") << 0 << int(RuleList) << "rules beyond the maximum" << false;
        QTest::newRow("ATM: a disabled region first") << 0 << int(AtmRegions) << "disabled region" << true;
        QTest::newRow("ATM: a region of an unknown kind")
            << 0 << int(AtmRegions) << "region of an unknown kind" << false;
        QTest::newRow("ATM: a second screen region") << 0 << int(AtmRegions) << "second screen region" << false;
        QTest::newRow("face: a second face rule") << 1 << int(RuleList) << "second rule of the first type" << false;
        QTest::newRow("face: a second face rule first") << 1 << int(RuleList) << "second rule of the first type" << true;
        QTest::newRow("face: rules beyond the maximum") << 1 << int(RuleList) << "rules beyond the maximum" << true;
    }
    void keptThroughTheFileAndSaves()
    {
        QFETCH(int, channel);
        QFETCH(int, target);
        QFETCH(QString, what);
        QFETCH(bool, front);
        QJsonArray items;
        OpenPage p(channel, [&](EmulatedDeviceFixture& d) {
            items = ItemsOf(what, TargetList(d, channel, Target(target)));
            QVERIFY(!items.isEmpty());
            QVERIFY(AddItems(d, channel, Target(target), items, front));
        });
        const QStringList before = p.texts();
        const QJsonArray beforeList = TargetList(p.device, channel, Target(target));
        QVERIFY(p.Load(m_log));
        QCOMPARE(MessageTexts(m_log), QStringList());

        // The configuration file holds what the device holds.
        const QString path = m_dir.filePath(QString("channel%1.xml").arg(channel));
        p.page->ExportToFile(path);
        QCOMPARE(MessageTexts(m_log), QStringList("Export configuration success!"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray exported = file.readAll();
        for (const QJsonValue& item : std::as_const(items))
            if (item.toObject().contains("name"))
                QVERIFY(exported.contains(item.toObject().value("name").toString().toUtf8()));
        m_log.clear();
        // Imported again, it fills the page as the load did (the saves below start from it).
        p.page->ImportFromFile(path);
        QCOMPARE(MessageTexts(m_log), QStringList("Import configuration success!"));
        QCOMPARE(p.texts(), before);
        m_log.clear();

        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        QCOMPARE(p.texts(), before);
        m_log.clear();

        // An unrelated edit: the name of the rule the page shows last.
        QWidget* sub = channel == 0 ? static_cast<QWidget*>(p.atm()) : p.face();
        p.showTab(sub, channel == 0 ? 2 : 1);
        auto* name = p.find<QLineEdit>(sub, channel == 0 ? "m_edtPasteName" : "m_edtFaceName");
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        QTest::keyClicks(name, "Lobby");
        p.click(p.page, "m_btnSave");
        QCOMPARE(MessageTexts(m_log), QStringList("Save Success!"));
        // Every item in its place as it was; only the edited rule has its new name.
        const QJsonArray saved = TargetList(p.device, channel, Target(target));
        QCOMPARE(saved.size(), beforeList.size());
        int renamed = 0;
        for (int i = 0; i < saved.size(); ++i) {
            QJsonObject item = saved.at(i).toObject();
            if (target == RuleList && item["name"] == "Lobby") {
                item["name"] = beforeList.at(i)["name"];
                ++renamed;
            }
            QCOMPARE(item, beforeList.at(i).toObject());
        }
        QCOMPARE(renamed, target == RuleList ? 1 : 0);
        for (const QJsonValue& item : std::as_const(items))
            QVERIFY(before.join(QString()).contains(Compact(item.toObject())));
    }
};

QTEST_MAIN(TestKeptContent)
#include "tst_keptcontent.moc"
