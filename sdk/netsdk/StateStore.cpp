#include "StateStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char kSuffix[] = ".json";

bool WriteAll(int fd, const char* data, size_t size)
{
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
}

std::string StateStore::FilePath(const std::string& name, int channel) const
{
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromStdString(name));
    return m_folder + "/" + encoded.toStdString() + "@" + std::to_string(channel) + kSuffix;
}

bool StateStore::Write(const std::string& name, int channel, const std::string& text,
                       bool failMidway)
{
    if (!Enabled())
        return !failMidway;
    if (!QDir().mkpath(QString::fromStdString(m_folder)))
        return false;
    static std::atomic<unsigned> counter{0};
    const std::string target = FilePath(name, channel);
    const std::string temp = target + ".tmp." + std::to_string(::getpid()) + "."
                             + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok;
    if (failMidway) {
        WriteAll(fd, text.data(), text.size() / 2);
        ok = false;
    } else {
        ok = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    }
    ok = (::close(fd) == 0) && ok;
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
