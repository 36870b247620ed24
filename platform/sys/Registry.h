#pragma once
// The editor's settings: the user's key of the company "Corvane" and the program
// "VX-Editor", kept as an INI file under $XDG_CONFIG_HOME. Keys are paths whose parts
// are separated by "/" ("FontCache/descriptor00000000/absPath").
//
// A name that is no regular file (a FIFO, a device, a folder, a link to nothing), or a file
// that cannot be read, is never opened or written: every program then runs on the
// defaults, keeps what it writes in memory for its own run, and says so once on standard
// error. A file that is read but cannot be written (nor its folder) says so at the first
// write that fails. A link to a regular file is followed.
//
// Writes are kept in memory until an object of the file syncs or ends. That takes the lock
// beside the file ("VX-Editor.ini.lock", as other programs' settings objects take it) for
// a short time at most: a lock that is no regular file, or that is not given up, saves
// nothing and says so, instead of holding the program.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QSettings;

class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Nothing when the value is missing; readInteger also when it is not a number.
    std::optional<std::u16string> readString(std::string_view key) const;
    std::optional<int64_t> readInteger(std::string_view key) const;

    void writeString(std::string_view key, std::u16string_view value);
    void writeInteger(std::string_view key, int64_t value);

    // Removes a value, or a key with everything below it.
    void remove(std::string_view key);

    // Writes pending changes to the file; non-zero when that failed or the file is not used.
    // Changes that were not written stay for this run.
    [[nodiscard]] int sync();

    // The INI file the settings live in.
    std::string filePath() const;
    // Whether that file is read and written (false: the run keeps its settings in memory).
    bool usesFile() const { return m_settings != nullptr; }

    // The changes not written yet, numbers as their decimal text: values, and the keys
    // removed with everything below them. A value is newer than any removal that covers
    // it, since a removal drops the values it covers. Every settings object of a file that
    // is used shares them, and the sync of any one writes them; one whose file is not used
    // keeps its own.
    struct Changes;

private:
    void store(std::string_view key, std::u16string text);
    // Writes the file with changes under its lock; why it could not, or empty.
    std::string save(const Changes& changes) const;

    std::string m_path;
    // What the file held when it was last read or written; null when it is not used.
    std::unique_ptr<QSettings> m_settings;
    std::shared_ptr<Changes> m_changes;
};
