// Every text a device profile serves is one the configuration codec reads,
// for every name the codec knows, and is stored in the codec's own form.
#include "ConfigCodecRegistry.h"
#include "EmulatedDeviceControl.h"
#include "RuleRecords.h"
#include "zqconfigsdk.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <functional>
#include <memory>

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
        std::vector<char> ruleBuffer(std::size_t(64) * KAP_RULE_ENTRY_SIZE);
        QStringList notCanonical;
        for (const char* section : {"caps", "configs"}) {
            const QJsonObject names = profile.value(section).toObject();
            for (auto n = names.begin(); n != names.end(); ++n) {
                const QByteArray name = n.key().toUtf8();
                const ConfigCodecEntry* entry = ConfigCodecRegistry::find(name.constData());
                if (!entry)
                    continue;   // a name the codec does not read yet
                // Made by its kind: some records own containers.
                std::unique_ptr<void, std::function<void(void*)>> record(
                    ConfigCodecRegistry::createRecord(*entry),
                    [entry](void* r) { ConfigCodecRegistry::destroyRecord(*entry, r); });
                const QJsonObject channels = n.value().toObject();
                for (auto c = channels.begin(); c != channels.end(); ++c) {
                    if (entry->recordSize == sizeof(AnalyseRuleRecord) && name == "VideoAnalyseRule") {
                        // The rule holder points at the caller's buffer.
                        auto* holder = static_cast<AnalyseRuleRecord*>(record.get());
                        *holder = AnalyseRuleRecord{0, ruleBuffer.data(), int32_t(ruleBuffer.size())};
                    }
                    const QByteArray text = c.value().isArray()
                        ? QJsonDocument(c.value().toArray()).toJson(QJsonDocument::Compact)
                        : QJsonDocument(c.value().toObject()).toJson(QJsonDocument::Compact);
                    int reserved = 1;
                    const QString where = QString("%1 / %2 / %3").arg(section, n.key(), c.key());
                    QVERIFY2(ZQConfig_Parse(name.constData(), text.constData(), record.get(),
                                            int(entry->recordSize), &reserved),
                             qPrintable(where));
                    // Stored in the codec's own form: packing what was read gives the text back,
                    // so a load followed by a save without edits leaves it as it was.
                    std::vector<char> packed(524288);
                    QVERIFY2(ZQConfig_Pack(name.constData(), record.get(), int(entry->recordSize),
                                           packed.data(), int(packed.size())),
                             qPrintable(where));
                    const QJsonDocument again = QJsonDocument::fromJson(QByteArray(packed.data()));
                    // A reply in a device's envelope ({"params": ..., "id": n}) carries the
                    // codec's text as its params.
                    QJsonDocument served = QJsonDocument::fromJson(text);
                    if (served.isObject() && served.object().contains(QLatin1String("params"))
                        && served.object().contains(QLatin1String("id")))
                        served = QJsonDocument(served.object().value(QLatin1String("params")).toObject());
                    if (again != served)
                        notCanonical << where + QStringLiteral(": ") + QString::fromUtf8(text.left(120))
                                            + QStringLiteral(" packs as ") + QString::fromUtf8(packed.data()).left(120);
                }
            }
        }
        QVERIFY2(notCanonical.isEmpty(), qPrintable(notCanonical.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestNetSdkProfiles)
#include "tst_netsdk_profiles.moc"
