#include "platform/sys/Registry.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <sys/stat.h>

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

// Why the file under path must not be opened, or empty when it may. A missing file is
// made on the first write; a link is followed, but one to nothing is refused, since
// writing through it would make a file wherever it points.
std::string refusal(const std::string& path)
{
    struct stat info{};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISREG(info.st_mode) ? std::string() : "is not a regular file";
    const int error = errno;
    if (error != ENOENT)
        return std::string("cannot be used (") + std::strerror(error) + ")";
    struct stat link{};
    return ::lstat(path.c_str(), &link) == 0 ? "is a link to nothing" : std::string();
}

// Once per file and process: every program makes several settings objects.
void reportRefusal(const std::string& path, const std::string& reason)
{
    static std::mutex lock;
    static std::set<std::string> reported;
    const std::scoped_lock guard(lock);
    if (!reported.insert(path).second)
        return;
    std::fprintf(stderr, "%s: the settings file %s %s; the defaults are used and no setting is saved.\n",
                 program_invocation_short_name, path.c_str(), reason.c_str());
}

} // namespace

Registry::Registry() : m_path(settingsPath())
{
    // QSettings reads its file as it is made, so the check comes first.
    if (const std::string reason = refusal(m_path); !reason.empty()) {
        reportRefusal(m_path, reason);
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
        reportRefusal(m_path, reason);
        return 1;
    }
    m_settings->sync();
    return m_settings->status() == QSettings::NoError ? 0 : 1;
}

std::string Registry::filePath() const
{
    return m_path;
}
