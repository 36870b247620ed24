/*
 * Tests Registry, whose settings file is found through XDG_CONFIG_HOME under
 * Corvane/VX-Editor.ini. The tests cover round trips through the file, removal of whole subtrees,
 * names that are not regular files, links, changes shared between objects of one file, and a lock
 * kept by someone else. The first three tests use the XDG_CONFIG_HOME the test environment sets.
 * Each later test creates a SettingsFolder before any Registry, so the Registry reads the fresh
 * folder. sync returns 0 only when the changes reached the file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/Registry.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/TestEnvironment.h"

namespace {

TEST(Registry, LivesInTheUsersConfigFolderUnderCompanyAndProgram)
{
    Registry registry;
    // The test environment must set this; without it, the ASSERT stops the test instead of
    // comparing against a null path.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(std::filesystem::path(registry.filePath()),
              std::filesystem::path(config) / "Corvane" / "VX-Editor.ini");
}

TEST(Registry, ValuesOutliveTheObjectThatWroteThem)
{
    {
        Registry registry;
        // Clearing the group first keeps values left by an earlier run from passing for this run's
        // writes.
        registry.remove("Test");
        registry.writeString("Test/Strings/plain", u"C:\\Projects\\Tank.vxp");
        registry.writeString("Test/Strings/wide", u"Füllstand \u2248 42 \U0001F600");
        registry.writeString("Test/Strings/empty", u"");
        registry.writeInteger("Test/Numbers/negative", -17);
        // 2^40 does not fit in 32 bits, so this checks that the full 64-bit value survives the
        // file.
        registry.writeInteger("Test/Numbers/large", int64_t(1) << 40);
        ASSERT_EQ(registry.sync(), 0);
    }
    // The writer was destroyed with its scope, so these values can only have come back through the
    // file.
    Registry registry;
    EXPECT_EQ(registry.readString("Test/Strings/plain"), std::optional<std::u16string>(u"C:\\Projects\\Tank.vxp"));
    EXPECT_EQ(registry.readString("Test/Strings/wide"), std::optional<std::u16string>(u"Füllstand \u2248 42 \U0001F600"));
    EXPECT_EQ(registry.readString("Test/Strings/empty"), std::optional<std::u16string>(u""));
    EXPECT_EQ(registry.readInteger("Test/Numbers/negative"), std::optional<int64_t>(-17));
    EXPECT_EQ(registry.readInteger("Test/Numbers/large"), std::optional<int64_t>(int64_t(1) << 40));
    // A string that does not parse as a number gives nullopt rather than 0.
    EXPECT_EQ(registry.readInteger("Test/Strings/plain"), std::nullopt); // not a number
    EXPECT_EQ(registry.readString("Test/Strings/missing"), std::nullopt);
    EXPECT_EQ(registry.readInteger("Test/Numbers/missing"), std::nullopt);

    std::string file = vx::test::readFile(registry.filePath());
    EXPECT_NE(file.find("[Test]"), std::string::npos);
    // In the file, a key's first level becomes the section and the rest is joined with a
    // backslash: "Test/Numbers/negative" appears under [Test] as Numbers\negative=-17.
    EXPECT_NE(file.find("Numbers\\negative=-17"), std::string::npos);
}

TEST(Registry, RemovingAKeyRemovesEverythingBelowIt)
{
    Registry registry;
    registry.writeString("Cache/descriptor00000000/absPath", u"/a");
    registry.writeString("Cache/descriptor00000001/absPath", u"/b");
    registry.writeString("Kept/value", u"stays");
    registry.remove("Cache");
    // Removing a key that does not exist is no error and touches nothing else.
    registry.remove("Kept/missing");
    ASSERT_EQ(registry.sync(), 0);
    Registry again;
    EXPECT_EQ(again.readString("Cache/descriptor00000000/absPath"), std::nullopt);
    EXPECT_EQ(again.readString("Cache/descriptor00000001/absPath"), std::nullopt);
    EXPECT_EQ(again.readString("Kept/value"), std::optional<std::u16string>(u"stays"));
}

} // namespace

namespace {

namespace fs = std::filesystem;

// Points the settings at a folder of its own while it lives.
class SettingsFolder {
public:
    // Corvane is made at once, so a test can lay a FIFO, folder or link at file() before any
    // Registry opens it.
    SettingsFolder() : m_previous(std::getenv("XDG_CONFIG_HOME"))
    {
        fs::create_directories(m_dir / "Corvane");
        setenv("XDG_CONFIG_HOME", m_dir.path().c_str(), 1);
    }
    // Puts the previous value back when the test's scope ends.
    ~SettingsFolder() { setenv("XDG_CONFIG_HOME", m_previous.c_str(), 1); }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    fs::path file() const { return m_dir / "Corvane" / "VX-Editor.ini"; }
    fs::path folder() const { return m_dir.path(); }

private:
    vx::test::TempDir m_dir;
    std::string m_previous;
};

enum class Kind { Fifo, Folder, DanglingLink };

struct RefusedCase {
    const char* name;
    Kind kind;
    // The words that follow the file's path in the expected notice.
    const char* reason;
};

} // namespace

// A name that is no regular file is neither opened (a FIFO would hold the program in open
// for good) nor written: the run takes the defaults, keeps its own writes and says so once.
TEST(Registry, ASettingsFileThatIsNoRegularFileIsNeitherOpenedNorWritten)
{
    const RefusedCase cases[] = {
        {"FIFO", Kind::Fifo, "is not a regular file"},
        {"folder", Kind::Folder, "is not a regular file"},
        {"link to nothing", Kind::DanglingLink, "is a link to nothing"},
    };
    for (const RefusedCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        const SettingsFolder settings;
        std::vector<fs::path> fifos;
        // Only the FIFO case gives the watchdog a path; the others hand it an empty list.
        if (entry.kind == Kind::Fifo)
            fifos.push_back(settings.file());
        // Past the limit the watchdog opens the FIFO's other end, so a hang fails here.
        const vx::test::FifoWatchdog watchdog(fifos, std::chrono::seconds(20));
        ASSERT_TRUE(watchdog.made());
        if (entry.kind == Kind::Folder)
            fs::create_directory(settings.file());
        if (entry.kind == Kind::DanglingLink)
            fs::create_symlink(settings.folder() / "elsewhere.ini", settings.file());

        // Capture covers both objects' whole lifetimes, so a notice printed at destruction is
        // counted too.
        testing::internal::CaptureStderr();
        {
            Registry registry;
            // The refused name leaves the object working from memory.
            EXPECT_FALSE(registry.usesFile());
            EXPECT_EQ(registry.readString("AppSettings/ProjectsPath"), std::nullopt);
            registry.writeString("Cache/descriptor00000000/absPath", u"/a");
            registry.writeInteger("Cache/descriptor00000000/faceIndex", 3);
            registry.writeString("Kept/value", u"stays");
            // What the run wrote, it reads back, numbers as the file would give them.
            EXPECT_EQ(registry.readInteger("Cache/descriptor00000000/faceIndex"), std::optional<int64_t>(3));
            // An integer written in memory reads back as the string "3", as a file would give it.
            EXPECT_EQ(registry.readString("Cache/descriptor00000000/faceIndex"), std::optional<std::u16string>(u"3"));
            registry.remove("Cache");
            EXPECT_EQ(registry.readString("Cache/descriptor00000000/absPath"), std::nullopt);
            EXPECT_EQ(registry.readString("Kept/value"), std::optional<std::u16string>(u"stays"));
            // Nothing can be saved, so sync reports failure.
            EXPECT_NE(registry.sync(), 0);
            Registry again;
            // Unlike objects of a usable file, a second object here does not see the first one's
            // memory-only writes.
            EXPECT_EQ(again.readString("Kept/value"), std::nullopt);
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        // Not fired means no open blocked on the FIFO.
        EXPECT_FALSE(watchdog.fired());
        // One line in total, although two objects were made and sync failed.
        EXPECT_EQ(errors, std::string("test_platform_sys: the settings file ") + settings.file().string() + " "
                              + entry.reason + "; the defaults are used and no setting is saved.\n");

        // symlink_status looks at the link itself rather than its missing target.
        const fs::file_status status = fs::symlink_status(settings.file());
        EXPECT_EQ(status.type(), entry.kind == Kind::Fifo     ? fs::file_type::fifo
                                 : entry.kind == Kind::Folder ? fs::file_type::directory
                                                              : fs::file_type::symlink);
        EXPECT_FALSE(fs::exists(settings.folder() / "elsewhere.ini"));
    }
}

// A link to a regular file (settings kept with a person's other configuration files) is
// read and written through; the link stays.
TEST(Registry, ALinkToARegularFileIsFollowed)
{
    const SettingsFolder settings;
    const fs::path kept = settings.folder() / "dotfiles" / "VX-Editor.ini";
    vx::test::writeFile(kept, "[AppSettings]\nProjectsPath=/projects\n");
    fs::create_symlink(kept, settings.file());

    Registry registry;
    EXPECT_TRUE(registry.usesFile());
    EXPECT_EQ(registry.readString("AppSettings/ProjectsPath"), std::optional<std::u16string>(u"/projects"));
    registry.writeString("AppSettings/ImagesPath", u"/images");
    ASSERT_EQ(registry.sync(), 0);
    // Saving writes the link's target and leaves the link in place.
    EXPECT_TRUE(fs::is_symlink(settings.file()));
    EXPECT_NE(vx::test::readFile(kept).find("ImagesPath=/images"), std::string::npos);
}

// As the settings objects of one file shared its changes: what one writes, the others
// read at once, and the sync of any one saves it.
TEST(Registry, EveryObjectOfTheFileSeesTheChangesAndAnyOnesSyncSavesThem)
{
    const SettingsFolder settings;
    vx::test::writeFile(settings.file(), "[AppSettings]\nProjectsPath=/kept\nImagesPath=/old\n");
    Registry writer;
    Registry reader;
    writer.writeString("AppSettings/DownloadsPath", u"/downloads");
    writer.remove("AppSettings/ImagesPath");
    EXPECT_EQ(reader.readString("AppSettings/DownloadsPath"), std::optional<std::u16string>(u"/downloads"));
    EXPECT_EQ(reader.readString("AppSettings/ImagesPath"), std::nullopt);
    // Before any sync, the change exists only in the shared state, not on disk.
    EXPECT_EQ(vx::test::readFile(settings.file()).find("/downloads"), std::string::npos) << "not saved before a sync";

    // The reader's sync saves the change that the writer made.
    ASSERT_EQ(reader.sync(), 0);
    const std::string saved = vx::test::readFile(settings.file());
    EXPECT_NE(saved.find("DownloadsPath=/downloads"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ProjectsPath=/kept"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("ImagesPath"), std::string::npos) << saved;
    // The writer still sees the unchanged value from the file it shares.
    EXPECT_EQ(writer.readString("AppSettings/ProjectsPath"), std::optional<std::u16string>(u"/kept"));
}

// A lock that was not given up keeps the changes for the run; once it is gone, the next
// sync saves them, and what another program saved meanwhile stays.
TEST(Registry, ChangesALockKeptFromTheFileAreSavedOnceItIsGone)
{
    const SettingsFolder settings;
    const fs::path lock = settings.folder() / "Corvane" / "VX-Editor.ini.lock";
    // An empty lock file that is never removed stands for a lock held by another program.
    vx::test::writeFile(lock, "");
    testing::internal::CaptureStderr();
    Registry registry;
    registry.writeString("AppSettings/ProjectsPath", u"/projects");
    EXPECT_NE(registry.sync(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("which was not given up within 2 seconds"),
              std::string::npos);
    // The failed save did not create the settings file.
    EXPECT_FALSE(fs::exists(settings.file()));

    fs::remove(lock);
    // Another program saves meanwhile; after the next sync both its section and this run's change
    // are present, so the save merges instead of overwriting.
    vx::test::writeFile(settings.file(), "[Other]\nvalue=theirs\n");
    ASSERT_EQ(registry.sync(), 0);
    const std::string saved = vx::test::readFile(settings.file());
    EXPECT_NE(saved.find("ProjectsPath=/projects"), std::string::npos) << saved;
    EXPECT_NE(saved.find("value=theirs"), std::string::npos) << saved;
}
