// The one walk of the rule buffer of "VideoAnalyseRule" over hostile
// buffers: each buffer is allocated to exactly its stated size, so a read
// past it is an AddressSanitizer error. The entries it can read are read,
// and written back (by the writer and by the rule table's load and pack)
// byte for byte; nothing after a truncated entry is read or written. Then
// the one owner of the buffer, and the one read with its larger-buffer retry.
#include "DeviceSdkAdapter.h"
#include "EmulatedDeviceFixture.h"
#include "KapRuleBuffer.h"
#include "KapRuleTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

constexpr int kHeader = int(sizeof(tagRuleEntryHeader));
constexpr int kBody = int(sizeof(tagRuleRecord));

// A header stating the size, then that many body bytes (a pattern of the type).
QByteArray Entry(int type, int stated, int bodyBytes = -1)
{
    const tagRuleEntryHeader header{type, stated};
    QByteArray bytes(reinterpret_cast<const char*>(&header), kHeader);
    bytes.append(QByteArray(bodyBytes < 0 ? std::max(stated, 0) : bodyBytes, char(0x40 + type)));
    return bytes;
}

QByteArray Full(int type) { return Entry(type, kBody); }

// A caller's buffer of exactly the bytes given (none: no buffer at all).
struct HostileBuffer {
    std::unique_ptr<char[]> bytes;
    AnalyseRuleRecord record{};

    HostileBuffer(const QByteArray& content, int count, bool allocate)
    {
        if (allocate) {
            bytes.reset(new char[size_t(content.size())]);
            std::memcpy(bytes.get(), content.constData(), size_t(content.size()));
        }
        record = AnalyseRuleRecord{count, bytes.get(), int32_t(content.size())};
    }
};

QByteArray BytesOf(const AnalyseRuleRecord& record)
{
    return record.ruleBuffer ? QByteArray(record.ruleBuffer, record.bufferSize) : QByteArray();
}

QString RulesText(int count)
{
    QJsonArray rules;
    for (int i = 0; i < count; ++i)
        rules.append(QJsonObject{{"type", "WanderDetection"}, {"name", QString("R%1").arg(i)}, {"minDuration", i + 1}});
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"rules", rules}}).toJson(QJsonDocument::Compact));
}

}  // namespace

class TestRuleWalk : public QObject
{
    Q_OBJECT

private slots:
    void hostileBuffers_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("allocate");
        QTest::addColumn<QList<int>>("types");        // of the entries read
        QTest::addColumn<QList<bool>>("ruleBodies");  // each one's body is a rule record
        QTest::addColumn<int>("readBytes");           // the bytes those entries take

        const QByteArray two = Full(3) + Full(4);
        QTest::newRow("zero entries, no buffer") << QByteArray() << 0 << false << QList<int>{} << QList<bool>{} << 0;
        QTest::newRow("zero entries, empty buffer") << QByteArray() << 0 << true << QList<int>{} << QList<bool>{} << 0;
        QTest::newRow("a count over no buffer") << QByteArray() << 3 << false << QList<int>{} << QList<bool>{} << 0;
        QTest::newRow("zero count over entries") << two << 0 << true << QList<int>{} << QList<bool>{} << 0;
        QTest::newRow("negative count") << two << -2 << true << QList<int>{} << QList<bool>{} << 0;
        QTest::newRow("the count") << two << 2 << true << QList<int>{3, 4} << QList<bool>{true, true}
                                   << int(two.size());
        QTest::newRow("a count below the entries") << two << 1 << true << QList<int>{3} << QList<bool>{true}
                                                   << int(Full(3).size());
        QTest::newRow("a count above what fits") << two << 9 << true << QList<int>{3, 4} << QList<bool>{true, true}
                                                 << int(two.size());
        const QByteArray larger = Full(3) + Entry(4, kBody + 64) + Full(5);
        QTest::newRow("a stated size larger than the body")
            << larger << 3 << true << QList<int>{3, 4, 5} << QList<bool>{true, false, true} << int(larger.size());
        const QByteArray smaller = Entry(3, 100) + Full(4);
        QTest::newRow("a stated size smaller than the body")
            << smaller << 2 << true << QList<int>{3, 4} << QList<bool>{false, true} << int(smaller.size());
        const QByteArray empty = Entry(9, 0) + Full(3);
        QTest::newRow("a stated size of zero")
            << empty << 2 << true << QList<int>{9, 3} << QList<bool>{false, true} << int(empty.size());
        const QByteArray past = Full(3) + Entry(4, kBody, 100);
        QTest::newRow("a stated size past the buffer's end")
            << past << 2 << true << QList<int>{3} << QList<bool>{true} << int(Full(3).size());
        const QByteArray huge = Full(3) + Entry(4, INT32_MAX, 16);
        QTest::newRow("the largest stated size") << huge << 2 << true << QList<int>{3} << QList<bool>{true}
                                                 << int(Full(3).size());
        const QByteArray negative = Full(3) + Entry(4, -8, 32);
        QTest::newRow("a negative stated size") << negative << 2 << true << QList<int>{3} << QList<bool>{true}
                                                << int(Full(3).size());
        const QByteArray cut = two.left(Full(3).size() + 5);
        QTest::newRow("a buffer cut inside a header") << cut << 2 << true << QList<int>{3} << QList<bool>{true}
                                                      << int(Full(3).size());
        QTest::newRow("a buffer smaller than one header")
            << two.left(kHeader - 1) << 1 << true << QList<int>{} << QList<bool>{} << 0;
    }
    void hostileBuffers()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, count);
        QFETCH(bool, allocate);
        QFETCH(QList<int>, types);
        QFETCH(QList<bool>, ruleBodies);
        QFETCH(int, readBytes);
        HostileBuffer hostile(content, count, allocate);

        const QList<KapRuleEntry> entries = KapRuleBuffer::Entries(hostile.record);
        QList<int> read;
        QList<bool> bodies;
        for (const KapRuleEntry& entry : entries) {
            read << entry.ruleType;
            bodies << entry.HasRuleBody();
            // A body is copied only when it is one rule record; otherwise nothing is written.
            auto body = std::make_unique<tagRuleRecord>();
            std::memset(static_cast<void*>(body.get()), 0x11, sizeof(tagRuleRecord));
            QCOMPARE(entry.CopyBody(body.get()), entry.HasRuleBody());
            QCOMPARE(body->ruleName[0], entry.HasRuleBody() ? char(0x40 + entry.ruleType) : char(0x11));
        }
        QCOMPARE(read, types);
        QCOMPARE(bodies, ruleBodies);

        // Written back by the writer: every entry read, byte for byte.
        KapRuleWriter writer;
        for (const KapRuleEntry& entry : entries)
            writer.Append(entry);
        QCOMPARE(writer.Count(), int(types.size()));
        QCOMPARE(writer.Bytes(), content.left(readBytes));

        // Through the rule table's load and pack (a table that shows none of them).
        KapRuleTable table;
        table.ShowLoadedRules(hostile.record);
        KapRuleBuffer packed;
        table.PackRules(&packed);
        QCOMPARE(packed.View().ruleNum, int32_t(types.size()));
        QCOMPARE(BytesOf(packed.View()), content.left(readBytes));
        QCOMPARE(packed.Entries().size(), types.size());
    }

    // The owner: the record always points into its own storage, a move hands it over.
    void oneOwner()
    {
        KapRuleBuffer buffer;
        QCOMPARE(buffer.View().ruleBuffer, nullptr);
        buffer.Reserve(3);
        QCOMPARE(buffer.View().bufferSize, int32_t(3 * KAP_RULE_ENTRY_SIZE));
        QCOMPARE(buffer.View().ruleNum, 0);
        buffer.Reserve(100000);
        QCOMPARE(buffer.View().bufferSize, int32_t(KapRuleBuffer::MaxRules * KAP_RULE_ENTRY_SIZE));
        KapRuleWriter writer;
        auto body = std::make_unique<tagRuleRecord>();
        std::memset(static_cast<void*>(body.get()), 0, sizeof(tagRuleRecord));
        writer.Append(7, *body);
        writer.Append(KapRuleEntry{9, Entry(9, 12)});
        buffer.Assign(writer);
        QCOMPARE(buffer.View().ruleNum, 2);
        QCOMPARE(BytesOf(buffer.View()), writer.Bytes());
        const char* storage = buffer.View().ruleBuffer;
        KapRuleBuffer moved(std::move(buffer));
        QCOMPARE(moved.View().ruleBuffer, storage);
        QCOMPARE(buffer.View().ruleBuffer, nullptr);
        QCOMPARE(buffer.View().ruleNum, 0);
        KapRuleBuffer assigned;
        assigned.Reserve(1);
        assigned = std::move(moved);
        QCOMPARE(assigned.View().ruleBuffer, storage);
        QCOMPARE(assigned.Entries().size(), 2);
        QCOMPARE(assigned.Entries().at(1).raw, Entry(9, 12));
        assigned.Clear();
        QCOMPARE(assigned.View().ruleBuffer, nullptr);
        QCOMPARE(assigned.Entries().size(), 0);
    }

    // The one read: room for the device's maximum (the general device: 32),
    // read again with room for the most when the rules do not fit.
    void readWithTheLargerBufferRetry_data()
    {
        QTest::addColumn<int>("rules");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("reads");
        QTest::newRow("none") << 0 << 1 << 1;
        QTest::newRow("the maximum") << 32 << 1 << 1;
        QTest::newRow("one more than the maximum") << 33 << 1 << 2;
        QTest::newRow("the most a buffer is made for") << KapRuleBuffer::MaxRules << 1 << 2;
        QTest::newRow("more than that") << KapRuleBuffer::MaxRules + 1 << -1 << 2;
    }
    void readWithTheLargerBufferRetry()
    {
        QFETCH(int, rules);
        QFETCH(int, result);
        QFETCH(int, reads);
        EmulatedDeviceFixture device(QStringLiteral("general"));
        QVERIFY(device.SetConfigText("VideoAnalyseRule", 0, RulesText(rules)));
        device.ClearCalls();
        DeviceSdkAdapter adapter;
        KapRuleBuffer buffer;
        int error = 0;
        QCOMPARE(buffer.Read(adapter, device.Login(), 0, 32, &error, 1000), result);
        QCOMPARE(int(device.Calls(ZQEmuFunction::GetConfig).size()), reads);
        QCOMPARE(buffer.Entries().size(), result == 1 ? rules : 0);
        // The same sizing for a text parsed without the device.
        KapRuleBuffer parsed;
        QCOMPARE(parsed.Parse(adapter, RulesText(rules), 32), result == 1);
        QCOMPARE(parsed.Entries().size(), result == 1 ? rules : 0);
    }
};

QTEST_MAIN(TestRuleWalk)
#include "tst_rulewalk.moc"
