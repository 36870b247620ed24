// vx-sample-target and vx-compile as separate processes in a sticky folder (mode 1777, as
// /tmp), run as a user without root: there only a file's owner (or the folder's, or the
// superuser) may replace it, whatever its write permission. vx-sample-target refuses before
// it writes either file; vx-compile refuses a target it cannot replace before compiling,
// and writes its target without the listing it cannot replace.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/CompanionFiles.h"
#include "tests/support/OtherUser.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"

namespace {

namespace fs = std::filesystem;

// Set-user, set-group and sticky bits are not all here: only the sticky bit with read, write and
// search for all, so the unprivileged run may create files in the folder but may replace only
// files it owns.
constexpr fs::perms kSticky = fs::perms(01777);
// Each laid file is writable by everyone, so any refusal in these cases comes from the sticky rule
// and never from a missing write permission.
constexpr fs::perms kWritableByAll = fs::perms(0666);
// The companion's contents before the run; a TargetOnly case checks that the companion still holds
// exactly this.
constexpr const char* kOlderCompanion = "an older companion";

// User hands the file over with giveToOtherUser; Root leaves it with the owner of the test
// process, which the test requires to be the superuser.
enum class Owner { User, Root };
// What the folder holds after the run: Neither is the folder as laid, Both is exactly the two
// files of the reference run, TargetOnly is the reference target beside the unchanged companion.
enum class Written { Neither, Both, TargetOnly };

struct StickyCase {
    const char* what;
    const char* program;
    const char* target;
    const char* companion;
    Owner targetOwner;
    Owner companionOwner;
    // When false the program runs as kNobody; when true it runs with the test's own superuser
    // rights.
    bool runAsRoot;
    // Expected exit status: vx-sample-target gives 1 on a refusal, vx-compile gives 2 for a
    // refused target and 0 when only its listing is refused.
    int status;
    // Lines standard error holds; "{T}" and "{C}" stand for the target's and the companion's path.
    std::vector<std::string> messages;
    Written written;
};

const StickyCase kCases[] = {
    {"vx-sample-target, the tags file another's", "vx-sample-target", "p.ddd", "p.dtags", Owner::User, Owner::Root,
     false, 1, {"vx-sample-target: Access to {C} was denied.\n"}, Written::Neither},
    {"vx-sample-target, the target another's", "vx-sample-target", "p.ddd", "p.dtags", Owner::Root, Owner::User,
     false, 1, {"vx-sample-target: Access to {T} was denied.\n"}, Written::Neither},
    {"vx-sample-target, both the user's", "vx-sample-target", "p.ddd", "p.dtags", Owner::User, Owner::User, false, 0,
     {}, Written::Both},
    {"vx-sample-target as the superuser, both another's", "vx-sample-target", "p.ddd", "p.dtags", Owner::User,
     Owner::User, true, 0, {}, Written::Both},
    {"vx-compile, the listing another's", "vx-compile", "t.ddd", "t.ddd.tags", Owner::User, Owner::Root, false, 0,
     {"Access to {C} was denied.", "{C} could not be removed; it does not describe this target."}, Written::TargetOnly},
    {"vx-compile, the target another's", "vx-compile", "t.ddd", "t.ddd.tags", Owner::Root, Owner::User, false, 2,
     {"Access to {T} was denied."}, Written::Neither},
};

// vx-compile takes the project before the target, so it gets the shared fixture as its first
// argument; vx-sample-target takes the target alone.
std::vector<std::string> leadingArguments(const std::string& program)
{
    if (program == "vx-compile")
        return {vx::test::fixturePath("project/every_object.xml").string()};
    return {};
}

// The target is the only path passed; the program finds or makes the companion beside it, which is
// why lay puts both files into the same folder.
vx::test::ToolRun run(const StickyCase& entry, const fs::path& folder, const fs::path& logs)
{
    std::vector<std::string> arguments = leadingArguments(entry.program);
    arguments.push_back((folder / entry.target).string());
    vx::test::ToolLimits limits;
    if (!entry.runAsRoot)
        limits.user = vx::test::kNobody;
    return vx::test::runTool(entry.program, arguments, logs, limits);
}

// What the program writes into a folder of its own.
std::map<std::string, std::string> reference(const StickyCase& entry, const fs::path& logs)
{
    // A fresh folder without the sticky bit and a run without a user limit, so the files here show
    // what a successful write produces for comparison.
    const vx::test::TempDir folder;
    std::vector<std::string> arguments = leadingArguments(entry.program);
    arguments.push_back((folder / entry.target).string());
    const vx::test::ToolRun plain = vx::test::runTool(entry.program, arguments, logs);
    EXPECT_EQ(plain.status, 0) << plain.err;
    return vx::test::folderState(folder.path());
}

// Writes bytes, opens them to all, then gives the file away only for Owner::User; the order
// matters because the superuser must still own the file while it sets its mode.
void lay(const fs::path& path, const std::string& bytes, Owner owner)
{
    vx::test::writeFile(path, bytes);
    fs::permissions(path, kWritableByAll);
    if (owner == Owner::User) {
        ASSERT_TRUE(vx::test::giveToOtherUser(path));
    }
}

// Replaces each "{T}" and "{C}" with the full path; 3 is the marker's length, so "Access to {C}
// was denied." becomes "Access to <folder>/p.dtags was denied."
std::string withPaths(std::string text, const fs::path& target, const fs::path& companion)
{
    for (const auto& [mark, path] : {std::pair{"{T}", target}, std::pair{"{C}", companion}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, 3, path.string());
    return text;
}

} // namespace

// Before, vx-sample-target checked write permission only: in a sticky folder it replaced its
// target, was then refused the tags file, and left a new target beside an old tags file.
TEST(StickyFolder, ReplacingAnothersFileIsRefusedBeforeAnythingIsWritten)
{
    // Only the superuser can create files owned by another user, so without it no case can be
    // laid.
    if (!vx::test::runningAsRoot())
        GTEST_SKIP() << "files of another owner are laid by root only";
    vx::test::reachableByOthers();
    const vx::test::TempDir logs;
    std::map<std::string, std::map<std::string, std::string>> references;
    for (const StickyCase& entry : kCases) {
        SCOPED_TRACE(entry.what);
        // Each program's reference run happens once, at its first case, and is reused for its
        // later cases.
        if (!references.contains(entry.program))
            references[entry.program] = reference(entry, logs.path());
        const std::map<std::string, std::string>& expected = references[entry.program];
        // Two entries, the target and its companion; the Both and TargetOnly checks look both up
        // by name.
        ASSERT_EQ(expected.size(), 2u);

        const vx::test::TempDir dir;
        const fs::path folder = dir.path();
        const fs::path target = folder / entry.target;
        const fs::path companion = folder / entry.companion;
        // Set after the folder is made, so the sticky rule governs the run without stopping the
        // files being laid.
        fs::permissions(folder, kSticky);
        lay(target, std::string(vx::test::kOlderTarget), entry.targetOwner);
        lay(companion, kOlderCompanion, entry.companionOwner);
        // Taken after laying both files; Neither compares against this, so any extra or temporary
        // file fails the case.
        const std::map<std::string, std::string> before = vx::test::folderState(folder);

        const vx::test::ToolRun ran = run(entry, folder, logs.path());
        ASSERT_TRUE(ran.finished);
        EXPECT_EQ(ran.status, entry.status) << ran.err;
        for (const std::string& message : entry.messages)
            EXPECT_NE(ran.err.find(withPaths(message, target, companion)), std::string::npos) << ran.err;

        const std::map<std::string, std::string> after = vx::test::folderState(folder);
        switch (entry.written) {
        case Written::Neither:
            // Equality of the whole map also proves that no temporary file was left beside the
            // two.
            EXPECT_TRUE(after == before) << "nothing written, nothing left";
            if (std::string(entry.program) == "vx-compile") {
                EXPECT_EQ(ran.out.find("Compiling project..."), std::string::npos) << "refused before compiling";
            }
            break;
        // Comparing the whole map against exactly two entries rejects both wrong contents and any
        // extra file.
        case Written::Both: {
            std::map<std::string, std::string> wanted;
            wanted[entry.target] = expected.at(entry.target);
            wanted[entry.companion] = expected.at(entry.companion);
            EXPECT_TRUE(after == wanted) << "both files written, nothing left";
            break;
        }
        case Written::TargetOnly:
            EXPECT_TRUE(after.at(entry.target) == expected.at(entry.target));
            EXPECT_EQ(after.at(entry.companion), kOlderCompanion);
            // Size two, together with the lookups above, means only the target and companion
            // remain.
            EXPECT_EQ(after.size(), 2u) << "nothing left beside them";
            break;
        }
    }
}
