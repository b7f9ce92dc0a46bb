// Texts as the module receives them from a device: the adapter hands the
// codec only texts it can read whole. The codec reads a text up to its first
// zero byte; a device answer with a zero byte inside is malformed, and taking
// the part before the zero would accept a text the device did not send.
#include "DeviceSdkAdapter.h"
#include "EmulatedDeviceFixture.h"
#include "FrameRecords.h"
#include "RuleRecords.h"

#include <QtTest>

#include <memory>

class TestCodecReceived : public QObject
{
    Q_OBJECT

private slots:
    void innerZeroIsRefused_data()
    {
        QTest::addColumn<bool>("caps");
        QTest::newRow("capability") << true;
        QTest::newRow("configuration") << false;
    }

    void innerZeroIsRefused()
    {
        QFETCH(bool, caps);
        EmulatedDeviceFixture device(QStringLiteral("general"));
        QVERIFY(device.IsLoggedIn());
        DeviceSdkAdapter adapter;
        const auto read = [&] {
            if (caps) {
                AnalyseChannelsRecord channels{0};
                return adapter.GetDevCaps(device.Login(), "devVideoAnalyse.factory.getCollect", 0, &channels,
                                          sizeof channels, nullptr, 1000);
            }
            auto modules = std::make_unique<AnalyseModuleRecord>();
            return adapter.GetDevConfig(device.Login(), "VideoAnalyseModule", 0, modules.get(),
                                        sizeof(AnalyseModuleRecord), nullptr, 1000);
        };
        QCOMPARE(read(), 1);
        device.AddFault(caps ? ZQEmuFunction::QueryCaps : ZQEmuFunction::GetConfig, ZQEmuFaultKind::InnerZero);
        QCOMPARE(read(), -1);   // answered, but not a text the codec can read: malformed
        QCOMPARE(read(), 1);
    }

    void innerZeroInAGivenTextIsRefused()
    {
        DeviceSdkAdapter adapter;
        AnalyseChannelsRecord channels{0};
        const QString text = QStringLiteral("{\"channels\":4}");
        QVERIFY(adapter.ParseConfigText("devVideoAnalyse.factory.getCollect", text, &channels, sizeof channels));
        QCOMPARE(channels.channels, 4);
        QVERIFY(!adapter.ParseConfigText("devVideoAnalyse.factory.getCollect", text + QChar(0) + QStringLiteral("x"),
                                         &channels, sizeof channels));
    }
};

QTEST_MAIN(TestCodecReceived)
#include "tst_codec_received.moc"
