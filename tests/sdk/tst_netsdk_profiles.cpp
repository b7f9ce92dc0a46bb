// Every text a device profile serves is one the configuration codec reads,
// for every name the codec knows.
#include "RuleRecords.h"
#include "ConfigCodecRegistry.h"
#include "EmulatedDeviceControl.h"
#include "zqconfigsdk.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <map>
#include <vector>

class TestNetSdkProfiles : public QObject
{
    Q_OBJECT

private slots:
    void textsParse_data()
    {
        QTest::addColumn<QString>("file");
        const QDir dir(QString::fromStdString(ZQEmu_DevicesDir()));
        const QStringList files = dir.entryList({"*.json"}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            if (!f.startsWith("platform"))   // the video platform's profiles
                QTest::newRow(qPrintable(f)) << dir.filePath(f);
        }
    }

    void textsParse()
    {
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject profile = QJsonDocument::fromJson(f.readAll()).object();
        QVERIFY(!profile.isEmpty());
        std::map<size_t, std::vector<char>> records;   // by size, reused
        for (const char* section : {"caps", "configs"}) {
            const QJsonObject names = profile.value(section).toObject();
            for (auto n = names.begin(); n != names.end(); ++n) {
                const QByteArray name = n.key().toUtf8();
                const ConfigCodecEntry* entry = ConfigCodecRegistry::find(name.constData());
                if (!entry)
                    continue;   // a name the codec does not read yet
                std::vector<char>& record = records[entry->recordSize];
                record.resize(entry->recordSize);
                const QJsonObject channels = n.value().toObject();
                for (auto c = channels.begin(); c != channels.end(); ++c) {
                    const QByteArray text = c.value().isArray()
                        ? QJsonDocument(c.value().toArray()).toJson(QJsonDocument::Compact)
                        : QJsonDocument(c.value().toObject()).toJson(QJsonDocument::Compact);
                    int reserved = 1;
                    // The rule record parses into a buffer of the caller's.
                    std::vector<char> rules(name == "VideoAnalyseRule" ? 256 * KAP_RULE_ENTRY_SIZE : 0);
                    if (!rules.empty())
                        *reinterpret_cast<AnalyseRuleRecord*>(record.data())
                            = AnalyseRuleRecord{0, rules.data(), int32_t(rules.size())};
                    QVERIFY2(ZQConfig_Parse(name.constData(), text.constData(), record.data(),
                                            int(record.size()), &reserved),
                             qPrintable(QString("%1 / %2 / %3").arg(section, n.key(), c.key())));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestNetSdkProfiles)
#include "tst_netsdk_profiles.moc"
