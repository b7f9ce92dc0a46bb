// JSON forms of the schedule and alarm linkage records.
#include "AlarmRecords.h"
#include "TimeRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <cstring>
#include <memory>

class TestLinkageRecords : public QObject
{
    Q_OBJECT

private slots:
    void scheduleRoundTrip();
    void scheduleRejects_data();
    void scheduleRejects();
    void alarmRoundTrip();
    void alarmRejectsLongLists();
    void capsRoundTrip();
};

void TestLinkageRecords::scheduleRoundTrip()
{
    tagTimeSection week[KAP_SCHEDULE_SECTIONS] = {};
    week[0] = {1, 0, 0, 0, 23, 59, 59};
    week[3 * 10 + 9] = {1, 8, 30, 0, 12, 0, 0};
    const QJsonObject json = TimeSectionsToJson(week, 7, 10);
    // Trailing empty days and sections are dropped: Wednesday is the last day.
    QCOMPARE(json.value("days").toArray().size(), 4);
    QCOMPARE(json.value("days").toArray().at(3).toArray().size(), 10);
    QCOMPARE(json.value("days").toArray().at(1).toArray().size(), 0);

    tagTimeSection back[KAP_SCHEDULE_SECTIONS];
    std::memset(back, 0x5a, sizeof back);
    QVERIFY(TimeSectionsFromJson(json, back, 7, 10));
    QCOMPARE(std::memcmp(back, week, sizeof week), 0);

    // An absent schedule reads as all zero.
    std::memset(back, 0x5a, sizeof back);
    QVERIFY(TimeSectionsFromJson(QJsonValue(), back, 7, 10));
    QCOMPARE(back[69].endSecond, 0);
}

void TestLinkageRecords::scheduleRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("eight days") << R"({"days":[[],[],[],[],[],[],[],[]]})";
    QTest::newRow("eleven sections") << R"({"days":[[{},{},{},{},{},{},{},{},{},{},{}]]})";
    QTest::newRow("days not a list") << R"({"days":{}})";
    QTest::newRow("section not an object") << R"({"days":[[3]]})";
    QTest::newRow("hour out of range") << R"({"days":[[{"beginHour":4294967296}]]})";
    QTest::newRow("hour a text") << R"({"days":[[{"beginHour":"8"}]]})";
}

void TestLinkageRecords::scheduleRejects()
{
    QFETCH(QString, text);
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    QVERIFY(doc.isObject());
    tagTimeSection week[KAP_SCHEDULE_SECTIONS] = {};
    QVERIFY(!TimeSectionsFromJson(doc.object(), week, 7, 10));
}

void TestLinkageRecords::alarmRoundTrip()
{
    auto info = std::make_unique<tagAlarmMessageInfo>();
    std::memset(info.get(), 0, sizeof *info);
    info->recordValid[2] = 1;
    info->tourExValid = 1;
    info->voiceValid[1] = 1;
    info->recordLatch = 10;
    info->alarmOutMask[15] = 0x80000000u;
    info->ptzLinkCount = 2;
    info->ptzLinks[1] = {KapPtzLinkTour, 7, 11, 12, 5};
    info->tourExChannelCount = 2;
    info->tourExChannels[0] = 0;
    info->tourExChannels[1] = 33;
    std::strcpy(info->voicePath, "/mnt/audio/alarm\xc3\xa9.wav");

    const QJsonObject json = AlarmMessageInfoToJson(*info);
    auto back = std::make_unique<tagAlarmMessageInfo>();
    std::memset(back.get(), 0x33, sizeof *back);
    QVERIFY(AlarmMessageInfoFromJson(json, *back));
    // Every field was written: stale bytes would show up in the packed form.
    QCOMPARE(AlarmMessageInfoToJson(*back), json);
    QCOMPARE(back->ptzLinks[1].param2, 12);
    QCOMPARE(back->tourExChannels[1], 33);
    QCOMPARE(back->voicePath[sizeof back->voicePath - 1], '\0');
    QCOMPARE(json.value("voicePath").toString(), QString::fromUtf8("/mnt/audio/alarm\xc3\xa9.wav"));
}

void TestLinkageRecords::alarmRejectsLongLists()
{
    auto info = std::make_unique<tagAlarmMessageInfo>();
    QJsonArray links;
    for (int i = 0; i <= KAP_MAX_PTZ_LINKS; ++i)
        links.append(QJsonObject{{"channel", i}});
    QVERIFY(!AlarmMessageInfoFromJson(QJsonObject{{"ptzLinks", links}}, *info));
    QVERIFY(!AlarmMessageInfoFromJson(QJsonObject{{"recordMask", QJsonArray{1, 2, 3, 4, 5, 6, 7, 8, 9,
                                                       10, 11, 12, 13, 14, 15, 16, 17}}},
                                      *info));
    // A record claiming more entries than it holds packs clamped, and reads back.
    std::memset(info.get(), 0, sizeof *info);
    info->ptzLinkCount = 1000;
    const QJsonObject json = AlarmMessageInfoToJson(*info);
    QCOMPARE(json.value("ptzLinks").toArray().size(), KAP_MAX_PTZ_LINKS);
    QVERIFY(AlarmMessageInfoFromJson(json, *info));
    QCOMPARE(info->ptzLinkCount, KAP_MAX_PTZ_LINKS);
}

void TestLinkageRecords::capsRoundTrip()
{
    tagLinkCaps caps = {};
    caps.alarmOut = 1;
    caps.voice = 1;
    caps.words17[9] = 4;
    tagLinkCaps capsBack;
    std::memset(&capsBack, 0x7f, sizeof capsBack);
    QVERIFY(LinkCapsFromJson(LinkCapsToJson(caps), capsBack));
    QCOMPARE(std::memcmp(&caps, &capsBack, sizeof caps), 0);

    tagTourSplitCaps split = {};
    split.count = 3;
    split.codes[0] = 1;
    split.codes[1] = 4;
    split.codes[2] = 3004;
    const QJsonObject json = TourSplitCapsToJson(split);
    QCOMPARE(json.value("codes").toArray(), (QJsonArray{1, 4, 3004}));
    tagTourSplitCaps splitBack;
    std::memset(&splitBack, 0x7f, sizeof splitBack);
    QVERIFY(TourSplitCapsFromJson(json, splitBack));
    QCOMPARE(std::memcmp(&split, &splitBack, sizeof split), 0);
}

QTEST_GUILESS_MAIN(TestLinkageRecords)
#include "tst_linkage_records.moc"
