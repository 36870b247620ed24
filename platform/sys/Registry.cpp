#include "platform/sys/Registry.h"

#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/sys/FileDestination.h"
#include "platform/sys/RegularFile.h"
#include "platform/sys/ReplacementFile.h"

struct Registry::Changes {
    std::mutex lock;
    std::map<std::string, std::u16string, std::less<>> written;
    std::vector<std::string> removed;

    bool empty() const { return written.empty() && removed.empty(); }
};

namespace {

QString keyText(std::string_view key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

std::string settingsPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QFile::encodeName(folder + QStringLiteral("/Corvane/VX-Editor.ini")).toStdString();
}

constexpr const char* kDefaultsUsed = "the defaults are used and no setting is saved";
constexpr const char* kNotSaved = "no setting is saved";
// The name other programs' settings objects lock the file by, beside it.
constexpr const char* kLockSuffix = ".lock";
// Far longer than any program holds the lock to write the file; a lock held longer is
// empty, or stale where it cannot be removed, and would be waited for in vain.
constexpr std::chrono::seconds kLockWait{2};

std::string withCause(const char* what, int error)
{
    return std::string(what) + " (" + std::strerror(error) + ")";
}

// Why the file under path must not be opened, or empty when it may. A missing file is
// made on the first write; a link is followed, but one to nothing is refused, since
// writing through it would make a file wherever it points. A file that cannot be read
// is refused too: its settings would be lost to the defaults unnoticed.
std::string refusal(const std::string& path)
{
    struct stat info{};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return "is not a regular file";
        // Not blocking, in case a FIFO took the file's place since the look.
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return withCause("cannot be read", errno);
        ::close(descriptor);
        return {};
    }
    const int error = errno;
    if (error != ENOENT)
        return withCause("cannot be used", error);
    struct stat link{};
    return ::lstat(path.c_str(), &link) == 0 ? "is a link to nothing" : std::string();
}

// Why a write of the file under path failed, or would fail. The file is replaced through
// a new file beside it, so its folder must take one; a missing folder is made, so its
// nearest folder that exists must take that. error: the failure's errno, when known.
std::string writeFailure(const std::string& path, int error = 0)
{
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        return withCause("cannot be written", errno);
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    while (!folder.empty() && folder != folder.root_path() && !std::filesystem::exists(folder, ignored))
        folder = folder.parent_path();
    if (!folder.empty() && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return std::string("cannot be written (") + folder.string() + ": " + std::strerror(errno) + ")";
    return error != 0 ? withCause("cannot be written", error) : "cannot be written";
}

// Why the lock at lockPath cannot be taken, or empty once lock holds it. The wait is
// short, and once it ran out the process does not wait for that lock again.
std::string takeLock(QLockFile& lock, const std::string& lockPath)
{
    // To judge a lock stale, QLockFile reads it and removes it: a FIFO would hold it in
    // the open, a folder or a link to nothing would keep it trying for good.
    struct stat info{};
    if (::lstat(lockPath.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return "is locked by " + lockPath + ", which is not a regular file";
    static std::mutex guard;
    static std::set<std::string> waitedInVain;
    bool waited = false;
    {
        const std::scoped_lock hold(guard);
        waited = waitedInVain.contains(lockPath);
    }
    const std::chrono::milliseconds wait = waited ? std::chrono::milliseconds(0) : kLockWait;
    if (lock.tryLock(int(wait.count())))
        return {};
    switch (lock.error()) {
    case QLockFile::LockFailedError: {
        const std::scoped_lock hold(guard);
        waitedInVain.insert(lockPath);
        return "is locked by " + lockPath + ", which was not given up within " + std::to_string(kLockWait.count())
               + " seconds";
    }
    case QLockFile::PermissionError:
        return "cannot be written (" + lockPath + ": " + std::strerror(EACCES) + ")";
    default:
        return "cannot be written (" + lockPath + " cannot be made)";
    }
}

// Reads the regular file under path, links followed, into bytes (nothing for a missing
// file): 0, or the errno of the failure.
int readBytes(const std::string& path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const RegularFile file(path);
    if (!file.IsOpen())
        return file.Error() == ENOENT ? 0 : file.Error();
    bytes.resize(std::size_t(file.Size()));
    return file.Read(bytes.data(), bytes.size()) == bytes.size() ? 0 : EIO;
}

// Whether key is group or lies below it.
bool covers(std::string_view group, std::string_view key)
{
    return key.starts_with(group) && (key.size() == group.size() || key[group.size()] == '/');
}

// The changes of this process per settings file that is used, as QSettings shares a
// file's between its objects.
std::shared_ptr<Registry::Changes> sharedChanges(const std::string& path)
{
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<Registry::Changes>> files;
    const std::scoped_lock hold(guard);
    std::shared_ptr<Registry::Changes>& changes = files[path];
    if (!changes)
        changes = std::make_shared<Registry::Changes>();
    return changes;
}

// Once per file and process: every program makes several settings objects.
void report(const std::string& path, const std::string& reason, const char* consequence)
{
    static std::mutex lock;
    static std::set<std::string> reported;
    const std::scoped_lock guard(lock);
    if (!reported.insert(path).second)
        return;
    std::fprintf(stderr, "%s: the settings file %s %s; %s.\n", program_invocation_short_name, path.c_str(),
                 reason.c_str(), consequence);
}

} // namespace

Registry::Registry() : m_path(settingsPath())
{
    // QSettings reads its file as it is made, so the check comes first.
    if (const std::string reason = refusal(m_path); !reason.empty()) {
        report(m_path, reason, kDefaultsUsed);
        m_changes = std::make_shared<Changes>();
        return;
    }
    // Only read through it: a settings object with changes writes them under its own lock,
    // which it waits for without end, whenever it or another one of the file is made,
    // destroyed or idle.
    m_settings = std::make_unique<QSettings>(QFile::decodeName(m_path.c_str()), QSettings::IniFormat);
    m_changes = sharedChanges(m_path);
}

Registry::~Registry()
{
    // What was written and not synced is saved, as a settings object saves it when it goes.
    bool pending = false;
    {
        const std::scoped_lock hold(m_changes->lock);
        pending = !m_changes->empty();
    }
    if (pending)
        (void)sync();
}

std::optional<std::u16string> Registry::readString(std::string_view key) const
{
    {
        const std::scoped_lock hold(m_changes->lock);
        if (const auto written = m_changes->written.find(key); written != m_changes->written.end())
            return written->second;
        if (std::ranges::any_of(m_changes->removed, [key](const std::string& removed) { return covers(removed, key); }))
            return std::nullopt;
    }
    if (!m_settings)
        return std::nullopt;
    QVariant value = m_settings->value(keyText(key));
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toStdU16String();
}

std::optional<int64_t> Registry::readInteger(std::string_view key) const
{
    const std::optional<std::u16string> text = readString(key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qlonglong number = QString::fromStdU16String(*text).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return int64_t(number);
}

void Registry::writeString(std::string_view key, std::u16string_view value)
{
    store(key, std::u16string(value));
}

void Registry::writeInteger(std::string_view key, int64_t value)
{
    store(key, QString::number(qlonglong(value)).toStdU16String());
}

void Registry::store(std::string_view key, std::u16string text)
{
    const std::scoped_lock hold(m_changes->lock);
    m_changes->written.insert_or_assign(std::string(key), std::move(text));
}

void Registry::remove(std::string_view key)
{
    const std::scoped_lock hold(m_changes->lock);
    std::erase_if(m_changes->written, [key](const auto& entry) { return covers(key, entry.first); });
    std::erase_if(m_changes->removed, [key](const std::string& removed) { return covers(key, removed); });
    m_changes->removed.emplace_back(key);
}

int Registry::sync()
{
    if (!m_settings)
        return 1;
    // The file may have been replaced since it was read; a FIFO would stop the write's read.
    if (const std::string reason = refusal(m_path); !reason.empty()) {
        report(m_path, reason, kNotSaved);
        return 1;
    }
    {
        // Held through the write, so that no change comes between it and the clearing.
        const std::scoped_lock hold(m_changes->lock);
        if (!m_changes->empty()) {
            if (const std::string reason = save(*m_changes); !reason.empty()) {
                report(m_path, reason, kNotSaved);
                return 1;
            }
            m_changes->written.clear();
            m_changes->removed.clear();
        }
    }
    // Reads what the file holds now, without a lock: the file is only ever replaced whole.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError ? 0 : 1;
}

std::string Registry::save(const Changes& changes) const
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(m_path).parent_path();
    std::error_code made;
    fs::create_directories(folder, made);
    // The lock and the new file are made in the folder, and a stale lock is removed there:
    // a folder that takes none stops the write before any wait.
    if (made || ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0
        || (::faccessat(AT_FDCWD, m_path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT))
        return writeFailure(m_path);
    const std::string lockPath = m_path + kLockSuffix;
    QLockFile lock(QFile::decodeName(lockPath.c_str()));
    if (std::string reason = takeLock(lock, lockPath); !reason.empty())
        return reason;

    // Read again under the lock, so that what other programs saved meanwhile stays, and
    // changed by a settings object of its own over a copy in a folder of its own, whose
    // lock nobody else takes.
    std::vector<uint8_t> bytes;
    if (const int error = readBytes(m_path, bytes))
        return withCause("cannot be read", error);
    const std::string name = fs::path(m_path).filename().string();
    const QTemporaryDir scratch(QFile::decodeName((folder / ("." + name + "-XXXXXX")).c_str()));
    if (!scratch.isValid())
        return writeFailure(m_path);
    const QString copy = scratch.filePath(QFile::decodeName(name.c_str()));
    QFile copyFile(copy);
    if (!copyFile.open(QIODevice::WriteOnly)
        || copyFile.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
        return writeFailure(m_path);
    copyFile.close();
    {
        QSettings changed(copy, QSettings::IniFormat);
        for (const std::string& removed : changes.removed)
            changed.remove(keyText(removed));
        for (const auto& [key, value] : changes.written)
            changed.setValue(keyText(key), QString::fromStdU16String(value));
        changed.sync();
        // A file QSettings found malformed is written all the same, as it writes its own.
        if (changed.status() == QSettings::AccessError)
            return writeFailure(m_path);
    }
    if (const int error = readBytes(QFile::encodeName(copy).toStdString(), bytes))
        return writeFailure(m_path, error);

    FileDestination destination;
    if (const int looked = FileDestination::Resolve(m_path, destination))
        return withCause("cannot be written", looked);
    ReplacementFile replacement;
    int error = replacement.Create(destination.path);
    if (error == 0)
        error = replacement.Write(bytes);
    if (error == 0)
        error = replacement.Commit(destination.path, ReplacementFile::Durability::Synced);
    return error == 0 ? std::string() : writeFailure(m_path, error);
}

std::string Registry::filePath() const
{
    return m_path;
}
