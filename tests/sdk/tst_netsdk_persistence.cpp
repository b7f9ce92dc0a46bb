// Configuration writes stored in the state directory and read back at the next login.
#include "EmulatedDeviceFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks that configuration texts reach files in the state directory and come back at the next
// login. A test writes through Write, inspects the device's folder with DeviceFolder and
// StoredFile, then calls Relogin, which plays the part of a restart, and reads the text with
// ConfigText. Looking both before and after Relogin separates what the running device serves from
// what was stored. Mode gives the permission bits of a path, or -1 if stat fails, so a missing
// file cannot pass for one with the right mode.
int Mode(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Sends size() + 1 bytes, so the closing zero of the text is part of the buffer.
bool Write(long login, const char* name, int channel, const QByteArray& text, int* error = nullptr)
{
    return ZQNet_SetConfig(login, name, channel, text.constData(), text.size() + 1, error, nullptr,
                           7000);
}

}  // namespace

// The file counts of 1 and 2 in these tests rely on a new fixture starting with no stored texts.
class TestNetSdkPersistence : public QObject
{
    Q_OBJECT

private:
    static QDir DeviceFolder(const EmulatedDeviceFixture& device)
    {
        return QDir(device.StateDir() + "/general");
    }
    // Meant for tests that stored one text. With any other number of files it returns their names,
    // as in "files: a,b", so the comparison fails and shows what was there, such as a leftover
    // temporary file.
    static QByteArray StoredFile(const EmulatedDeviceFixture& device)
    {
        const QStringList files = DeviceFolder(device).entryList(QDir::Files);
        if (files.size() != 1)
            return QByteArray("files: ") + files.join(',').toUtf8();
        QFile f(DeviceFolder(device).filePath(files.first()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void writeSurvivesRestart()
    {
        EmulatedDeviceFixture device;
        QVERIFY(Write(device.Login(), "VideoAnalyseSource", 1, "{ \"modules\": [ 1, 2 ] }"));
        QVERIFY(Write(device.Login(), "RemoteDevice", -1, "{\"devices\":[{\"name\":\"gate\"}]}"));
        // Stored before the call returned.
        QVERIFY(DeviceFolder(device).entryList(QDir::Files).size() == 2);
        QVERIFY(device.Relogin());
        // The text was written with spaces and comes back without them.
        QCOMPARE(device.ConfigText("VideoAnalyseSource", 1), QString("{\"modules\":[1,2]}"));
        QCOMPARE(device.ConfigText("RemoteDevice", -1), QString("{\"devices\":[{\"name\":\"gate\"}]}"));
        // The write was for channel 1; channel 0 must still give the empty object.
        QCOMPARE(device.ConfigText("VideoAnalyseSource", 0), QString("{}"));
    }

    void withoutStateDirectoryARestartForgets()
    {
        EmulatedDeviceFixture device;
        ZQEmu_SetStateDir(std::string());
        // Logs in again before the write, so the device that takes it has started under the
        // changed setting.
        QVERIFY(device.Relogin());
        QVERIFY(Write(device.Login(), "VideoAnalyseSource", 1, "{\"modules\":[3]}"));
        QVERIFY(device.Relogin());
        QCOMPARE(device.ConfigText("VideoAnalyseSource", 1), QString("{}"));
    }

    void refusedWriteChangesNothing()
    {
        EmulatedDeviceFixture device;
        QVERIFY(Write(device.Login(), "VideoAnalyseCalibrate", 0, "{\"v\":1}"));
        const QByteArray before = StoredFile(device);
        int error = 0;
        // The text breaks off after the colon, so it is not valid JSON and must be refused before
        // anything is stored.
        QVERIFY(!Write(device.Login(), "VideoAnalyseCalibrate", 0, "{\"v\":", &error));
        QCOMPARE(error, int(ZQNET_ERROR_BAD_TEXT));
        QCOMPARE(StoredFile(device), before);
        QVERIFY(device.Relogin());
        QCOMPARE(device.ConfigText("VideoAnalyseCalibrate", 0), QString("{\"v\":1}"));
    }

    // The disk fails half-way through the new text: the old file stays whole,
    // no temporary file is left, the device keeps serving the old text.
    void failedStorageKeepsTheOldFile()
    {
        EmulatedDeviceFixture device;
        QVERIFY(Write(device.Login(), "VideoAnalyseRule", 2, "{\"rules\":[\"old\"]}"));
        QCOMPARE(StoredFile(device), QByteArray("{\"rules\":[\"old\"]}"));
        // The fault is tied to the configuration name and set after the first write, so the old
        // text is stored normally.
        device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::StorageFailure, "VideoAnalyseRule");
        int error = 0;
        QVERIFY(!Write(device.Login(), "VideoAnalyseRule", 2, "{\"rules\":[\"new\",\"longer\"]}", &error));
        QCOMPARE(error, int(ZQNET_ERROR_STORAGE));
        QCOMPARE(StoredFile(device), QByteArray("{\"rules\":[\"old\"]}"));
        // Before Relogin this checks what the running device serves; the same check after it shows
        // what was loaded from the file.
        QCOMPARE(device.ConfigText("VideoAnalyseRule", 2), QString("{\"rules\":[\"old\"]}"));
        QVERIFY(device.Relogin());
        QCOMPARE(device.ConfigText("VideoAnalyseRule", 2), QString("{\"rules\":[\"old\"]}"));
    }

    // A state file that is damaged (by hand or by another program) is ignored.
    void damagedStateFileIsIgnored()
    {
        EmulatedDeviceFixture device;
        QVERIFY(Write(device.Login(), "VideoAnalyseCalibrate", 3, "{\"v\":3}"));
        const QStringList files = DeviceFolder(device).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QFile f(DeviceFolder(device).filePath(files.first()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{\"v\":");
        // Closing flushes the cut-off text to disk before the device reads it at the next login.
        f.close();
        QVERIFY(device.Relogin());
        QCOMPARE(device.ConfigText("VideoAnalyseCalibrate", 3), QString("{}"));
    }

    void restoreDefaultClearsStoredState()
    {
        EmulatedDeviceFixture device;
        QVERIFY(Write(device.Login(), "VideoAnalyseCalibrate", 0, "{\"v\":1}"));
        ZQNetRestoreParam param{4096, 0};
        QVERIFY(ZQNet_ControlDevice(device.Login(), 110, &param, 3000));
        // Without a new login, a reset that left the file in place would go unnoticed.
        QVERIFY(device.Relogin());
        QCOMPARE(device.ConfigText("VideoAnalyseCalibrate", 0), QString("{}"));
    }

    // Stored texts may hold passwords (remote devices): folder and files are
    // the owner's only, also when they were made wider before.
    void stateIsOwnerOnly()
    {
        EmulatedDeviceFixture device;
        QVERIFY(Write(device.Login(), "RemoteDevice", -1, "{\"devices\":[]}"));
        const QDir folder = DeviceFolder(device);
        QCOMPARE(Mode(folder.path()), 0700);
        const QStringList files = folder.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString file = folder.filePath(files.first());
        QCOMPARE(Mode(file), 0600);
        // Widens the file and then the folder; the next login has to bring both back to
        // owner-only.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0644) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0);
        QVERIFY(device.Relogin());
        QCOMPARE(Mode(folder.path()), 0700);
        QCOMPARE(Mode(file), 0600);
    }

    // A write killed between its temporary file and the rename leaves that
    // file behind; the next start removes it (and keeps the stored texts).
    // A temporary file of a writer that still runs is left alone.
    void leftoverTemporaryFilesRemovedAtStart()
    {
        EmulatedDeviceFixture device;
        QVERIFY(Write(device.Login(), "VideoAnalyseGlobal", 1, "{\"v\":1}"));
        QProcess gone;
        gone.start(QStringLiteral("true"), QStringList());
        QVERIFY(gone.waitForFinished(10000));
        // QProcess reports 0 once its program has ended, and then the fallback is used:
        // 2147483632, far above the process ids Linux hands out.
        const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 0x7ffffff0;
        const QDir folder = DeviceFolder(device);
        const QString stored = folder.entryList(QDir::Files).first();
        // The temporary name is the stored name plus the writer's process id and a number, for
        // example ".tmp.2147483632.0". The id decides whether the file counts as abandoned.
        const QString left = folder.filePath(stored + QStringLiteral(".tmp.%1.0").arg(deadPid));
        // Carries this test's own process id, so its writer is certainly still running.
        const QString running = folder.filePath(stored + QStringLiteral(".tmp.%1.7").arg(::getpid()));
        // The QFile goes out of scope in each round, which closes it, so both files are complete
        // on disk before Relogin.
        for (const QString& path : {left, running}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"v\":");
        }
        QVERIFY(device.Relogin());
        QVERIFY(!QFile::exists(left));
        QVERIFY(QFile::exists(running));
        QCOMPARE(device.ConfigText("VideoAnalyseGlobal", 1), QString("{\"v\":1}"));
        // The device leaves this file alone, so the test has to delete it.
        QFile::remove(running);
    }

    // A name with a slash is stored inside the device's folder, not below it.
    void namesStayInsideTheFolder()
    {
        EmulatedDeviceFixture device;
        QVERIFY(device.SetConfigText("a/../b&c d", 0, "{}"));
        QVERIFY(Write(device.Login(), "a/../b&c d", 0, "{\"x\":1}"));
        // Same name, other channel: the channel is part of what tells files apart, so two files
        // are expected.
        QVERIFY(Write(device.Login(), "a/../b&c d", -1, "{\"x\":2}"));
        QCOMPARE(DeviceFolder(device).entryList(QDir::Files).size(), 2);
        // A slash taken literally would have needed a subfolder here.
        QVERIFY(DeviceFolder(device).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(QDir(device.StateDir()).entryList(QDir::Files).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNetSdkPersistence)
#include "tst_netsdk_persistence.moc"
