// File find (media files) and file list query (audio files).
#include "EmulatedDeviceFixture.h"

#include <QJsonDocument>
#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Runs media file finds and audio file list queries against an emulated device that each test
// creates for itself. A find is a sequence: start turns a query into a handle, count and fetch
// work on that handle, and close ends it. FindAll walks the whole sequence and folds any failing
// step into one result, while tests of handles, partial fetches and errors call the steps
// directly. Records go in with their size field already set, because the device checks it before
// filling them.
ZQNetMediaQuery MakeQuery(const char* filter, int kind)
{
    ZQNetMediaQuery q;
    std::memset(&q, 0, sizeof q);
    q.size = sizeof q;
    // The query borrows the filter pointer, so the string must live until the find has been
    // started.
    q.filter = filter;
    q.fileKind = kind;
    return q;
}

// Gives at least one record even for n = 0, so data() points at real storage. The size field is
// set in every record because a fetch refuses an entry where it is 0.
std::vector<ZQNetMediaFile> Entries(int n)
{
    std::vector<ZQNetMediaFile> v(size_t(std::max(n, 1)));
    for (auto& e : v) {
        std::memset(&e, 0, sizeof e);
        e.size = sizeof e;
    }
    return v;
}

// Runs a whole find as the adapter does; the paths found, or "failed".
QStringList FindAll(long login, const char* filter, int kind)
{
    ZQNetMediaQuery q = MakeQuery(filter, kind);
    // A valid handle is greater than 0; a failed start returns 0.
    const ZQHandle find = ZQNet_FindFileStart(login, ZQNET_FIND_MEDIA_FILES, &q, nullptr, 3000);
    if (find <= 0)
        return {"failed"};
    int count = 0;
    if (!ZQNet_FindFileCount(find, &count, nullptr, 3000)) {
        // Closed here too, so a failed count leaves no open find behind on the login.
        ZQNet_FindFileClose(find);
        return {"failed"};
    }
    std::vector<ZQNetMediaFile> records = Entries(count);
    // With no hits the fetch is skipped and fetched stays 0, which gives an empty list. That keeps
    // "nothing found" distinct from the one-element list "failed".
    const int fetched = count == 0 ? 0
        : ZQNet_FindFileFetch(find, count, records.data(), int(count * sizeof(ZQNetMediaFile)),
                              nullptr, 3000);
    // Comes before the check of fetched, so the handle is released whether the fetch worked or
    // not.
    ZQNet_FindFileClose(find);
    if (fetched < 0)
        return {"failed"};
    QStringList paths;
    // Reads the path at byte 68 of the record instead of through its path member, so a shifted
    // record layout shows up here as wrong text.
    for (int i = 0; i < fetched; ++i)
        paths << QString::fromLocal8Bit(reinterpret_cast<const char*>(&records[size_t(i)]) + 68);
    return paths;
}

}  // namespace

class TestNetSdkFiles : public QObject
{
    Q_OBJECT

private slots:
    void findMediaFiles_data()
    {
        QTest::addColumn<QByteArray>("filter");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("paths");
        // The lists are compared in order, so the device has to report lobby before gate.
        QTest::newRow("kind 2") << QByteArray() << 2
            << QStringList{"D:\\Record\\lobby_20261230_0800.mp4", "D:\\Record\\gate_20261230_0900.mp4"};
        QTest::newRow("kind 1") << QByteArray() << 1
                                << QStringList{"D:\\Record\\yard_20261230_1000.mp4"};
        // The filter is matched inside the path: "gate" keeps one of the two files of kind 2.
        QTest::newRow("filter") << QByteArray("gate") << 2
                                << QStringList{"D:\\Record\\gate_20261230_0900.mp4"};
        QTest::newRow("no match") << QByteArray("nothing") << 0 << QStringList();
    }

    void findMediaFiles()
    {
        QFETCH(QByteArray, filter);
        QFETCH(int, kind);
        QFETCH(QStringList, paths);
        EmulatedDeviceFixture device;
        // Rows without a filter pass an empty string; a null filter pointer is used in
        // fetchInPiecesAndRecordRules.
        QCOMPARE(FindAll(device.Login(), filter.isNull() ? "" : filter.constData(), kind), paths);
    }

    void noFilesOnTheDevice()
    {
        EmulatedDeviceFixture device;
        QVERIFY(ZQEmu_ClearFiles(device.Login()));
        QCOMPARE(FindAll(device.Login(), "", 2), QStringList());
        // A file added during the login has to turn up in the next find, without a new login.
        QVERIFY(ZQEmu_AddMediaFile(device.Login(), {"E:\\new.dav", 3, 2, 10}));
        QCOMPARE(FindAll(device.Login(), "", 2), QStringList{"E:\\new.dav"});
    }

    void failingSteps_data()
    {
        QTest::addColumn<int>("function");
        QTest::newRow("start") << int(ZQEmuFunction::FindFileStart);
        QTest::newRow("count") << int(ZQEmuFunction::FindFileCount);
        QTest::newRow("fetch") << int(ZQEmuFunction::FindFileFetch);
    }

    // Breaks one step per row. The fault is used up by the first matching call, so the second find
    // runs undisturbed.
    void failingSteps()
    {
        QFETCH(int, function);
        EmulatedDeviceFixture device;
        device.AddFault(ZQEmuFunction(function), ZQEmuFaultKind::NoAnswer);
        QCOMPARE(FindAll(device.Login(), "", 2), QStringList{"failed"});
        // Size 2 means both files were found; a failure would give a list of size 1.
        QCOMPARE(FindAll(device.Login(), "", 2).size(), 2);
    }

    // The find keeps its own read position. Of two files the first fetch takes one, the refused
    // fetch takes none, the next takes the remaining one and the last finds nothing more.
    void fetchInPiecesAndRecordRules()
    {
        EmulatedDeviceFixture device;
        ZQNetMediaQuery q = MakeQuery(nullptr, 2);
        const ZQHandle find = ZQNet_FindFileStart(device.Login(), 4, &q, nullptr, 3000);
        QVERIFY(find > 0 && find != device.Login());
        std::vector<ZQNetMediaFile> records = Entries(2);
        // Room for one record only.
        QCOMPARE(ZQNet_FindFileFetch(find, 2, records.data(), int(sizeof(ZQNetMediaFile) + 10),
                                     nullptr, 3000), 1);
        QCOMPARE(QByteArray(records[0].path), QByteArray("D:\\Record\\lobby_20261230_0800.mp4"));
        QCOMPARE(records[0].start.year, 2026);
        QCOMPARE(records[0].start.hour, 8);
        QCOMPARE(records[0].fileSizeKB, 51200u);
        // An entry without its size field is refused.
        records[0].size = 0;
        QCOMPARE(ZQNet_FindFileFetch(find, 1, records.data(), int(sizeof(ZQNetMediaFile)), nullptr,
                                     3000), -1);
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_BAD_ARGUMENT));
        // Makes the record valid again. The next fetch asks for 5 with room for 2 and gets 1,
        // which also proves that the refused call did not move the read position.
        records[0].size = sizeof(ZQNetMediaFile);
        QCOMPARE(ZQNet_FindFileFetch(find, 5, records.data(), int(2 * sizeof(ZQNetMediaFile)),
                                     nullptr, 3000), 1);
        // The end of the list is reported as 0, not as the -1 of an error.
        QCOMPARE(ZQNet_FindFileFetch(find, 5, records.data(), int(2 * sizeof(ZQNetMediaFile)),
                                     nullptr, 3000), 0);
        QVERIFY(ZQNet_FindFileClose(find));
        // After the close the handle is dead: a second close, a count and a fetch all have to
        // fail.
        QVERIFY(!ZQNet_FindFileClose(find));
        int count = 0;
        QVERIFY(!ZQNet_FindFileCount(find, &count, nullptr, 3000));
        QCOMPARE(ZQNet_FindFileFetch(find, 1, records.data(), int(sizeof(ZQNetMediaFile)), nullptr,
                                     3000), -1);
    }

    void badFindStart_data()
    {
        QTest::addColumn<int>("findType");
        QTest::addColumn<int>("sizeField");
        QTest::addColumn<int>("error");
        // Each row spoils one value and expects its own error. Find type 4 is the one the other
        // tests start with success.
        QTest::newRow("other find type") << 1 << 6080 << int(ZQNET_ERROR_UNSUPPORTED);
        QTest::newRow("wrong size field") << 4 << 6000 << int(ZQNET_ERROR_BAD_ARGUMENT);
    }

    void badFindStart()
    {
        QFETCH(int, findType);
        QFETCH(int, sizeField);
        QFETCH(int, error);
        EmulatedDeviceFixture device;
        ZQNetMediaQuery q = MakeQuery("", 2);
        // Replaces the correct size that MakeQuery filled in.
        q.size = uint32_t(sizeField);
        QCOMPARE(ZQNet_FindFileStart(device.Login(), findType, &q, nullptr, 3000), 0LL);
        QCOMPARE(ZQNet_GetLastError(), error);
        QCOMPARE(ZQNet_FindFileStart(device.Login(), 4, nullptr, nullptr, 3000), 0LL);
    }

    void logoutClosesFinds()
    {
        EmulatedDeviceFixture device;
        ZQNetMediaQuery q = MakeQuery("", 2);
        const ZQHandle find = ZQNet_FindFileStart(device.Login(), 4, &q, nullptr, 3000);
        QVERIFY(find > 0);
        // The find is left open on purpose: logging out has to end it, so the old handle no longer
        // answers a count.
        device.Logout();
        int count = 0;
        QVERIFY(!ZQNet_FindFileCount(find, &count, nullptr, 3000));
    }

    void audioFiles_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("all") << 100 << false
                             << QStringList{"C:\\Audio\\alarm.wav", "C:\\Audio\\warning_zone.wav"};
        // The device holds two audio files, so a short array cuts the list and the query still
        // succeeds.
        QTest::newRow("capacity 1") << 1 << false << QStringList{"C:\\Audio\\alarm.wav"};
        QTest::newRow("none") << 100 << true << QStringList();
    }

    void audioFiles()
    {
        QFETCH(int, capacity);
        QFETCH(bool, clear);
        QFETCH(QStringList, paths);
        EmulatedDeviceFixture device;
        if (clear)
            QVERIFY(ZQEmu_ClearFiles(device.Login()));
        std::vector<ZQNetAudioFile> files(static_cast<size_t>(capacity));
        for (auto& f : files) {
            std::memset(&f, 0, sizeof f);
            f.size = sizeof f;
        }
        ZQNetFileListInput in{sizeof(ZQNetFileListInput), 0, 0, 1};
        // The output record points into files, which must keep its storage until the paths have
        // been read.
        ZQNetFileListOutput out{sizeof(ZQNetFileListOutput), 0, files.data(), capacity, 0};
        QVERIFY(ZQNet_QueryFileList(device.Login(), &in, &out, 1000));
        QStringList got;
        // As in FindAll, the path is read by its offset, here byte 8, to pin the record layout.
        for (int i = 0; i < out.returned; ++i)
            got << QString::fromLocal8Bit(reinterpret_cast<const char*>(&files[size_t(i)]) + 8);
        QCOMPARE(got, paths);
    }

    // Spoils one value at a time and repairs it before spoiling the next, so a refusal has a
    // single possible cause.
    void audioFilesBadRecords()
    {
        EmulatedDeviceFixture device;
        ZQNetAudioFile file{};
        file.size = sizeof file;
        ZQNetFileListInput in{sizeof(ZQNetFileListInput), 0, 0, 1};
        ZQNetFileListOutput out{sizeof(ZQNetFileListOutput), 0, &file, 1, 0};
        in.size = 12;
        QVERIFY(!ZQNet_QueryFileList(device.Login(), &in, &out, 1000));
        in.size = sizeof in;
        file.size = 0;
        QVERIFY(!ZQNet_QueryFileList(device.Login(), &in, &out, 1000));
        file.size = sizeof file;
        out.files = nullptr;
        QVERIFY(!ZQNet_QueryFileList(device.Login(), &in, &out, 1000));
        QVERIFY(!ZQNet_QueryFileList(device.Login(), &in, nullptr, 1000));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_BAD_ARGUMENT));
        out.files = &file;
        // An unknown kind in well-formed records gives a different error than a malformed record.
        in.kind = 7;
        QVERIFY(!ZQNet_QueryFileList(device.Login(), &in, &out, 1000));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_UNSUPPORTED));
        in.kind = 1;
        device.AddFault(ZQEmuFunction::QueryFileList, ZQEmuFaultKind::Refuse);
        QVERIFY(!ZQNet_QueryFileList(device.Login(), &in, &out, 1000));
        // The fault hit one call, so the same query now works; it returns 1 because the array has
        // room for one file.
        QVERIFY(ZQNet_QueryFileList(device.Login(), &in, &out, 1000));
        QCOMPARE(out.returned, 1);
    }

    // The remote device list is a whole-device configuration that can be large.
    void remoteDeviceListRoundTrip()
    {
        EmulatedDeviceFixture device;
        QByteArray text = "{\"devices\":[";
        for (int i = 0; i < 256; ++i)
            text += (i ? "," : "") + QByteArray("{\"name\":\"Remote") + QByteArray::number(i)
                    + "\",\"address\":\"10.0.0." + QByteArray::number(i) + "\",\"port\":37777}";
        text += "]}";
        // Zero-filled, so the copied text ends in a zero. The 256 entries take under 15,000 bytes
        // of it.
        std::vector<char> buffer(524288, 0);
        std::memcpy(buffer.data(), text.constData(), size_t(text.size()));
        QVERIFY(ZQNet_SetConfig(device.Login(), "RemoteDevice", -1, buffer.data(), 524288, nullptr,
                                nullptr, 60000));
        // Wiped so that the comparison cannot pass on the text left over from the write.
        std::fill(buffer.begin(), buffer.end(), 0);
        QVERIFY(ZQNet_GetConfig(device.Login(), "RemoteDevice", -1, buffer.data(), 524288, nullptr,
                                60000));
        // Compares parsed documents, so spacing and key order do not matter.
        QCOMPARE(QJsonDocument::fromJson(QByteArray(buffer.data())), QJsonDocument::fromJson(text));
    }
};

QTEST_GUILESS_MAIN(TestNetSdkFiles)
#include "tst_netsdk_files.moc"
