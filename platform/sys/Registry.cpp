#include "platform/sys/Registry.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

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

// Why a write of the file under path failed. The file is replaced through a new file
// beside it, so its folder must take one; a missing folder is made, so its nearest
// folder that exists must take that.
std::string writeFailure(const std::string& path)
{
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        return withCause("cannot be written", errno);
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    while (!folder.empty() && folder != folder.root_path() && !std::filesystem::exists(folder, ignored))
        folder = folder.parent_path();
    if (!folder.empty() && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return std::string("cannot be written (") + folder.string() + ": " + std::strerror(errno) + ")";
    return "cannot be written";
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
        return;
    }
    m_settings = std::make_unique<QSettings>(QFile::decodeName(m_path.c_str()), QSettings::IniFormat);
}

Registry::~Registry() = default;

std::optional<std::u16string> Registry::readString(std::string_view key) const
{
    if (!m_settings) {
        const auto found = m_unsaved.find(key);
        return found == m_unsaved.end() ? std::nullopt : std::optional(found->second);
    }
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
    if (m_settings)
        m_settings->setValue(keyText(key), QString::fromStdU16String(text));
    else
        m_unsaved.insert_or_assign(std::string(key), std::move(text));
}

void Registry::remove(std::string_view key)
{
    if (m_settings) {
        m_settings->remove(keyText(key));
        return;
    }
    const std::string below = std::string(key) + "/";
    std::erase_if(m_unsaved, [&](const auto& entry) { return entry.first == key || entry.first.starts_with(below); });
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
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        return 0;
    if (m_settings->status() == QSettings::AccessError)
        report(m_path, writeFailure(m_path), kNotSaved);
    return 1;
}

std::string Registry::filePath() const
{
    return m_path;
}
