/*
 * Each configuration is a file whose name carries the percent-encoded configuration name and the
 * channel, so ReadAll rebuilds its entries from the folder listing alone. Write fills a temporary
 * file beside the target and renames it into place; the constructor clears temporary files whose
 * writer has died. Temporary names do not end in .json, so ReadAll and RemoveAll pass over them.
 * An empty folder path means storage is off.
 */
#include "StateStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kSuffix[] = ".json";
const char kTempMark[] = ".tmp.";   // target + ".tmp." + pid + "." + counter
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Whether the writer of a temporary file (by the pid in its name) is gone.
bool WriterGone(const QString& file)
{
    const qsizetype mark = file.lastIndexOf(QLatin1String(kTempMark));
    if (mark < 0)
        return false;
    const QString rest = file.mid(mark + qsizetype(sizeof(kTempMark) - 1));
    bool ok = false;
    const long pid = rest.section(QLatin1Char('.'), 0, 0).toLong(&ok);
    if (!ok || pid <= 0)
        return true;   // not a name this store writes: no writer can finish it
    if (pid == long(::getpid()))
        return false;  // a write of this process may be under way
    // Signal 0 delivers nothing and only probes the pid. ESRCH alone proves the process is gone; a
    // failure such as EPERM means it exists, so the file is kept.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    // write may accept only part of the data, so the loop goes on from where it stopped and
    // retries when a signal interrupts it.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Flushes the folder's entries, so that a rename or removal also survives a power loss. It is best
// effort: failures are not reported.
void SyncDirectory(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

StateStore::StateStore(const std::string& stateDir, const std::string& deviceName)
{
    if (!stateDir.empty() && !deviceName.empty())
        m_folder = stateDir + "/" + deviceName;
    if (Enabled() && QDir(QString::fromStdString(m_folder)).exists())
        Tidy();
}

// Creates the state directory (when missing) and the device's folder, both
// for the owner only; narrows an existing device folder to the owner.
bool StateStore::MakeFolder() const
{
    const std::string parent = m_folder.substr(0, m_folder.rfind('/'));
    if (!QDir(QString::fromStdString(parent)).exists()) {
        const QString grand = QFileInfo(QString::fromStdString(parent)).path();
        if (!QDir().mkpath(grand))
            return false;
        // EEXIST counts as success, as another process may create the directory between the check
        // and this call.
        if (::mkdir(parent.c_str(), kFolderMode) != 0 && errno != EEXIST)
            return false;
    }
    if (::mkdir(m_folder.c_str(), kFolderMode) != 0 && errno != EEXIST)
        return false;
    // mkdir leaves the mode of an existing folder alone, so it is set explicitly.
    return ::chmod(m_folder.c_str(), kFolderMode) == 0;
}

void StateStore::Tidy() const
{
    ::chmod(m_folder.c_str(), kFolderMode);
    QDir dir(QString::fromStdString(m_folder));
    bool removed = false;
    // chmod follows symbolic links, so links are left out to keep it from changing files
    // elsewhere.
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const std::string path = dir.filePath(f).toStdString();
        if (f.contains(QLatin1String(kTempMark))) {
            if (WriterGone(f)) {
                ::unlink(path.c_str());
                removed = true;
            }
            continue;
        }
        ::chmod(path.c_str(), kFileMode);
    }
    if (removed)
        SyncDirectory(m_folder);
}

std::string StateStore::FilePath(const std::string& name, int channel) const
{
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromStdString(name));
    return m_folder + "/" + encoded.toStdString() + "@" + std::to_string(channel) + kSuffix;
}

bool StateStore::Write(const std::string& name, int channel, const std::string& text,
                       bool failMidway)
{
    // With storage off a simulated failure must still be reported as one.
    if (!Enabled())
        return !failMidway;
    if (!MakeFolder())
        return false;
    // Shared by all stores of the process; together with the pid it gives each write its own
    // temporary name, and O_EXCL refuses one that already exists.
    static std::atomic<unsigned> counter{0};
    const std::string target = FilePath(name, channel);
    const std::string temp = target + ".tmp." + std::to_string(::getpid()) + "."
                             + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return false;
    bool ok;
    // Leaves half the text in the temporary file, then takes the ordinary failure path, which
    // unlinks it and never touches the target.
    if (failMidway) {
        WriteAll(fd, text.data(), text.size() / 2);
        ok = false;
    } else {
        ok = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    }
    // close comes first in the expression so that the descriptor is released even after a failed
    // write.
    ok = (::close(fd) == 0) && ok;
    // The rename replaces the old file in one step, and only after fsync succeeded, so the target
    // name never refers to unflushed text.
    if (ok)
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(m_folder);
    return true;
}

bool StateStore::RemoveAll()
{
    if (!Enabled())
        return true;
    QDir dir(QString::fromStdString(m_folder));
    if (!dir.exists())
        return true;
    bool ok = true;
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files);
    // remove stands before "&& ok" so that one failure does not stop the remaining files from
    // being deleted.
    for (const QString& f : files)
        ok = dir.remove(f) && ok;
    SyncDirectory(m_folder);
    return ok;
}

std::vector<StateStore::Entry> StateStore::ReadAll() const
{
    std::vector<Entry> entries;
    if (!Enabled())
        return entries;
    QDir dir(QString::fromStdString(m_folder));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        const QString base = f.left(f.size() - int(sizeof(kSuffix) - 1));
        const int at = base.lastIndexOf(QLatin1Char('@'));
        // Skips files with no "@" or with nothing before it.
        if (at <= 0)
            continue;
        bool ok = false;
        const int channel = base.mid(at + 1).toInt(&ok);
        if (!ok)
            continue;
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Entry e;
        e.name = QUrl::fromPercentEncoding(base.left(at).toLatin1()).toStdString();
        e.channel = channel;
        e.text = file.readAll().toStdString();
        entries.push_back(std::move(e));
    }
    return entries;
}
