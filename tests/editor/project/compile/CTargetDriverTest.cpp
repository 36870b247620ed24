// The drivers' policy: errors refuse delivery, warnings warn, nothing is written that
// is not whole, and one transfer at a time.

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include "editor/document/CTagsModel.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectNames.h"
#include "editor/project/CFileAccess.h"
#include "editor/project/compile/CProjectCompiler.h"
#include "editor/project/compile/CRibbonFields.h"
#include "editor/project/compile/CTargetDriver.h"
#include "editor/project/compile/CompileMessages.h"
#include "editor/project/document/ProjectMessages.h"
#include "editor/project/download/CSerialZhProtocol.h"
#include "foundation/target/TargetProject.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/ProjectHarness.h"

namespace {

using vx::test::ProjectHarness;
using vx::test::SetValue;

// Builds a one-entry action script as JSON text, fired on entering the page; the command and
// params go in as they stand, and the tests pass only text without quotes or backslashes.
std::u16string oneAction(std::u16string_view command, std::u16string_view params)
{
    return u"[{\"command\":\"" + std::u16string(command) + u"\",\"params\":\"" + std::u16string(params)
        + u"\",\"trigger\":\"On entering page\",\"triggerParams\":\"\"}]";
}

// Reads a little-endian 32-bit word of the compiled project header; the caller must pass bytes
// that reach at least 28 + offset.
uint32_t headerWord(std::span<const uint8_t> bytes, uint32_t offset)
{
    // Offset 0 lands on byte 24: the 12-byte "RIFF" header and the 12-byte "proj" chunk header
    // come first.
    const std::size_t at = 12 + 12 + offset;   // "RIFF" header, then the "proj" chunk header
    // Byte 24 is the lowest: bytes 0C 00 00 00 give 12, and F9 FF FF FF give 0xFFFFFFF9, the word
    // that uint32_t(-7) compares to.
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
}

// Each test gets its own temporary folder and harness, so targets, listings and prompts never
// carry over between tests.
struct Driver : ::testing::Test {
    // Putting the project's path in the test's folder makes the project file and p.ddd siblings,
    // which the directory count in the unwritable-target test relies on.
    void SetUp() override { harness.project->SetPath(folder / "p.vxp"); }
    std::filesystem::path Target() const { return folder / "p.ddd"; }

    vx::test::TempDir folder;
    ProjectHarness harness;
};

// A harness project starts with no pages, so the compile fails: one "errors found" prompt, and
// neither the target nor its ".tags" listing is created.
TEST_F(Driver, AProjectWithoutPagesIsAnError)
{
    CTargetDriver driver(*harness.project);
    EXPECT_FALSE(driver.SaveTargetBinary(Target()));
    EXPECT_EQ(driver.Result() & kCompileError, uint32_t(kCompileError));
    EXPECT_TRUE(harness.output.Has(CompileMessages::kNoPages));
    EXPECT_EQ(harness.prompts.messages, (std::vector<std::u16string>{std::u16string(CompileMessages::kErrorsFound)}));
    EXPECT_FALSE(std::filesystem::exists(Target()));
    EXPECT_FALSE(std::filesystem::exists(folder / "p.ddd.tags"));
}

// A "Go to page X" whose argument names no page is an error, so the file already at the target
// path must keep its old bytes.
TEST_F(Driver, ErrorsRefuseTheTargetAndKeepTheOldFile)
{
    vx::test::writeFile(Target(), "old target");
    CPage& page = harness.project->AddPage();
    SetValue(page, u"Behavior", u"_Action script", oneAction(u"Go to page X", u"nowhere"));
    CTargetDriver driver(*harness.project);
    EXPECT_FALSE(driver.SaveTargetBinary(Target()));
    EXPECT_TRUE(harness.output.Has(u"Invalid page number"));
    EXPECT_EQ(vx::test::readFile(Target()), "old target");
    // Download goes through the same compile and is refused as well, without ever raising the
    // project's downloading flag.
    EXPECT_FALSE(driver.Download()) << "errors refuse the download as well";
    EXPECT_FALSE(harness.project->IsDownloading());
}

// A Sleep argument of "12ab" is only a warning: Result holds the warning bit and nothing else, and
// the target is still written.
TEST_F(Driver, WarningsOnlyWarnAndTheTargetIsSaved)
{
    CPage& page = harness.project->AddPage();
    SetValue(page, u"Behavior", u"_Action script", oneAction(u"Sleep", u"12ab"));
    CTargetDriver driver(*harness.project);
    EXPECT_TRUE(driver.SaveTargetBinary(Target()));
    EXPECT_EQ(driver.Result(), uint32_t(kCompileWarning));
    EXPECT_EQ(harness.prompts.messages, (std::vector<std::u16string>{std::u16string(CompileMessages::kWarningsFound)}));
    EXPECT_TRUE(std::filesystem::exists(Target()));
}

// Three 4-byte tags in 8 bytes: First and Second take bytes 0-7, so Third (row 2) is left without
// a place.
TEST_F(Driver, AMemoryTagThatDoesNotFitIsAnErrorOfItsOwnForEveryUser)
{
    // Three "integer" tags of 4 bytes in 8 bytes of tag memory: the third finds no place.
    CTagsModel& tags = harness.project->Tags();
    tags.SetTagMemorySize(8);
    for (const char16_t* name : {u"First", u"Second", u"Third"}) {
        const int row = tags.AddNumericTag();
        ASSERT_TRUE(tags.SetName(row, name));
        tags.SetAddress(row, u"memory");
    }
    CPage& page = harness.project->AddPage();
    // The unplaced tag is used twice, by a page action and by an object property, so the compile
    // must report it once for each user.
    SetValue(page, u"Behavior", u"_Action script", oneAction(u"Set tag", u"Third = 1"));
    // Object type 3 is named "Gauge" so its error line can be matched by name.
    CEditorObject& field = page.AddObject(CEditorObject::CreateObject(3, &page));
    CObjectNames::InitObjectName(field, u"Gauge");
    SetValue(field, u"Data", u"Value tag", u"Third");
    vx::test::writeFile(Target(), "old target");

    CTargetDriver driver(*harness.project);
    EXPECT_FALSE(driver.SaveTargetBinary(Target()));
    EXPECT_EQ(driver.Result() & kCompileError, uint32_t(kCompileError));
    const std::u16string shortage = u"Third (4 bytes, tag memory 8 bytes)";
    EXPECT_TRUE(harness.output.Has(u"\r\nError in page object: Tag does not fit in the tag memory (action argument "
                                   + shortage + u")"));
    EXPECT_TRUE(harness.output.Has(u"\r\nError in Gauge object: Tag does not fit in the tag memory (object property "
                                   + shortage + u")"));
    // A tag that exists but has no room must not also be reported as an unknown tag name.
    EXPECT_FALSE(harness.output.Has(u"Invalid tag name"));
    EXPECT_EQ(vx::test::readFile(Target()), "old target") << "nothing is written";
    // The tags pane keeps its own word on the row.
    EXPECT_EQ(tags.Row(2).warning, kOutOfMemoryWarning);
    EXPECT_TRUE(tags.Row(0).warning.empty());

    // Room for it, and the same project compiles.
    tags.SetTagMemorySize(12);
    // Marking the project modified keeps the driver from reusing its earlier compile, so the new
    // tag memory size is actually compiled.
    harness.project->SetModified(true);
    EXPECT_TRUE(driver.SaveTargetBinary(Target()));
    EXPECT_TRUE(tags.Row(2).warning.empty());
}

// A write that fails for a cause the system names says that cause, not "in use"; a
// destination that would be destroyed is refused before anything is compiled.
TEST_F(Driver, ATargetThatCannotBeWrittenSaysWhyAndNothingIsReportedSaved)
{
    // One page, so the compile itself would succeed and only the destination can fail.
    harness.project->AddPage();
    struct Case {
        const char* name;
        std::filesystem::path target;
        std::u16string message;
        bool compiled;
    };
    // A directory occupies the target path, so that path cannot take a regular file.
    std::filesystem::create_directory(Target());
    // The parent folder does not exist; this is found only when writing, after the compile.
    const std::filesystem::path missing = folder / "none" / "p.ddd";
    // The field compiled says whether the refusal comes before the compile (false) or from the
    // write after it (true).
    const Case cases[] = {
        {"folder", Target(), Target().u16string() + u" is not a regular file.", false},
        {"the project's own file", harness.project->GetFullPath(),
         harness.project->GetFullPath().u16string() + u" is the project being compiled.", false},
        {"missing folder", missing, missing.u16string() + u" was not found.", true},
    };
    // The project file is written and its identity recorded, so the driver can recognize a target
    // path that is the project itself.
    vx::test::writeFile(harness.project->GetFullPath(), "the project");
    harness.project->SetFileIdentity(FileIdentity::OfPath(harness.project->GetFullPath()));
    for (const Case& c : cases) {
        // Marked stale so that a compile from an earlier case is not taken as current and the
        // compile count reflects this case alone.
        harness.project->MarkTargetStale();
        // Output is cleared so the check for the "saved" line sees this case only.
        harness.output.lines.clear();
        CTargetDriver driver(*harness.project);
        EXPECT_FALSE(driver.SaveTargetBinary(c.target)) << c.name;
        ASSERT_FALSE(harness.prompts.messages.empty()) << c.name;
        EXPECT_EQ(harness.prompts.messages.back(), c.message) << c.name;
        // CompileCount is per driver, and a new driver is made for each case.
        EXPECT_EQ(driver.CompileCount(), c.compiled ? 1 : 0) << c.name;
        EXPECT_FALSE(harness.output.Has(CompileMessages::kSaved)) << c.name;
    }
    // The occupying directory and the project file are left exactly as they were.
    EXPECT_TRUE(std::filesystem::is_directory(Target()));
    EXPECT_EQ(vx::test::readFile(harness.project->GetFullPath()), "the project");
    // Two entries, p.vxp and the p.ddd directory: no temporary file or listing is left behind by
    // any failed save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              2)
        << "nothing but the project and the folder";
}

// A project with a "memory" tag, whose listing names the place it was given.
struct ListingDriver : Driver {
    // Adds one tag placed in tag memory, whose name must then show up in the listing, and one page
    // so the compile succeeds.
    void SetUp() override
    {
        Driver::SetUp();
        CTagsModel& tags = harness.project->Tags();
        const int row = tags.AddNumericTag();
        ASSERT_TRUE(tags.SetName(row, u"Counter"));
        tags.SetAddress(row, u"memory");
        harness.project->AddPage();
    }
    // Appends ".tags" to the whole file name, so p.ddd gives p.ddd.tags rather than p.tags.
    static std::filesystem::path ListingOf(const std::filesystem::path& target)
    {
        std::filesystem::path listing = target;
        listing += ".tags";
        return listing;
    }
    std::filesystem::path Listing() const { return ListingOf(Target()); }
};

TEST_F(ListingDriver, EveryTargetWrittenHasTheListingOfItsCompile)
{
    CTargetDriver driver(*harness.project);
    // The first save compiles once and writes the target together with its listing.
    ASSERT_TRUE(driver.SaveTargetBinary(Target()));
    const std::string listing = vx::test::readFile(Listing());
    EXPECT_NE(listing.find("Counter"), std::string::npos) << listing;

    // A second file with nothing changed between: no compile, the same listing beside it.
    const std::filesystem::path second = folder / "second.ddd";
    // Nothing changed since the first save, so the compiled bytes are reused: the count stays 1
    // and the same listing is written beside the second file.
    ASSERT_TRUE(driver.SaveTargetBinary(second));
    EXPECT_EQ(driver.CompileCount(), 1);
    EXPECT_EQ(vx::test::readFile(ListingOf(second)), listing);

    // A target whose write failed after its compile, then the same save again.
    harness.project->MarkTargetStale();
    const std::filesystem::path later = folder / "later" / "p.ddd";
    EXPECT_FALSE(driver.SaveTargetBinary(later));
    EXPECT_EQ(driver.CompileCount(), 2);
    EXPECT_FALSE(std::filesystem::exists(ListingOf(later)));
    // Once the folder exists, the same save succeeds from the compile kept from the failed
    // attempt: the count stays 2 and the output matches the first target.
    std::filesystem::create_directory(folder / "later");
    ASSERT_TRUE(driver.SaveTargetBinary(later));
    EXPECT_EQ(driver.CompileCount(), 2);
    EXPECT_EQ(vx::test::readFile(later), vx::test::readFile(Target()));
    EXPECT_EQ(vx::test::readFile(ListingOf(later)), listing);
}

// The target is written and its listing is not: an older listing under the name would
// describe another target, so it goes, and the message names the listing's file.
TEST_F(ListingDriver, AListingThatCannotBeWrittenLeavesNoOlderOneAndIsNamed)
{
    const std::string older = "another project's listing";
    const std::u16string listingText = Listing().u16string();
    // The bytes of every file but the target fail as on a full disk.
    const CFileAccess::WriteSome fullForListings = [](int descriptor, std::span<const uint8_t> bytes) -> ssize_t {
        if (bytes.size() < 4 || std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) != "RIFF") {
            errno = ENOSPC;
            return -1;
        }
        return CFileAccess::WriteToDescriptor(descriptor, bytes);
    };
    struct Case {
        const char* name;
        std::function<void(CTargetDriver&)> arrange;
        std::u16string message;
        bool folderStays;
    };
    // For a full disk the older listing is gone and nothing is left; for the folder case the
    // folder put there stays, since it is not the listing's to remove.
    const Case cases[] = {
        {"a full disk", [&](CTargetDriver& driver) { driver.SetWriteSome(fullForListings); },
         listingText + u"\nThere is not enough space on the disk.", false},
        // Made while the compile runs, after the destinations were looked at.
        {"a folder put in its place",
         [&](CTargetDriver& driver) {
             // The page-done hook runs inside the compile, after the destinations have been
             // checked, so the directory appears too late to be refused up front and the failure
             // shows only when the listing is written.
             driver.SetPageDone([&] {
                 std::filesystem::remove(Listing());
                 std::filesystem::create_directory(Listing());
             });
         },
         listingText + u" is not a regular file.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all, since the previous case may have left a directory at the listing's path.
        std::filesystem::remove_all(Listing());
        // An unrelated old target and listing pair: once the target is replaced, the old listing
        // would describe a different target.
        vx::test::writeFile(Target(), "another project's target");
        vx::test::writeFile(Listing(), older);
        harness.project->MarkTargetStale();
        harness.prompts.messages.clear();
        CTargetDriver driver(*harness.project);
        c.arrange(driver);
        // A failed listing does not fail the save, because the target itself was written.
        EXPECT_TRUE(driver.SaveTargetBinary(Target())) << "the target is written";
        EXPECT_EQ(vx::test::readFile(Target()).substr(0, 4), "RIFF");
        // Exactly one prompt, naming the listing's path and then the cause.
        EXPECT_EQ(harness.prompts.messages, std::vector<std::u16string>{c.message});
        EXPECT_EQ(std::filesystem::is_directory(Listing()), c.folderStays);
        EXPECT_EQ(std::filesystem::exists(Listing()), c.folderStays) << "no older listing beside the new target";
    }
}

// A target name the file system takes, with a listing name one too long for it: the
// target is written, no listing can be, and the message says which.
TEST_F(ListingDriver, AListingNameTooLongForTheFileSystemLeavesTheTargetWithoutOne)
{
    // 251 characters plus ".ddd" is 255 bytes, the usual file name limit on Linux file systems;
    // adding ".tags" makes 260, which cannot be created.
    const std::filesystem::path target = folder / (std::string(251, 'n') + ".ddd");
    CTargetDriver driver(*harness.project);
    ASSERT_TRUE(driver.SaveTargetBinary(target));
    EXPECT_EQ(vx::test::readFile(target).substr(0, 4), "RIFF");
    EXPECT_EQ(harness.prompts.messages,
              std::vector<std::u16string>{ListingOf(target).u16string() + u" contains an incorrect path."});
}

// A listing its owner made read-only is not replaced, and not taken away: nothing is
// written, so the old pair stays together.
TEST_F(ListingDriver, AProtectedListingRefusesTheSaveBeforeTheCompile)
{
    vx::test::writeFile(Target(), "old target");
    vx::test::writeFile(Listing(), "old listing");
    // Owner and group may read but not write, so the listing can be neither replaced nor removed.
    std::filesystem::permissions(Listing(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    CTargetDriver driver(*harness.project);
    EXPECT_FALSE(driver.SaveTargetBinary(Target()));
    // The refusal comes from checking the destinations, before any compile, so the count is 0.
    EXPECT_EQ(driver.CompileCount(), 0);
    EXPECT_EQ(harness.prompts.messages,
              std::vector<std::u16string>{u"Access to " + Listing().u16string() + u" was denied."});
    // Both old files stay as they were, so the target and the listing still belong together.
    EXPECT_EQ(vx::test::readFile(Target()), "old target");
    EXPECT_EQ(vx::test::readFile(Listing()), "old listing");
}

// Going by the cases, page type 2 counts as Initial and type 1 as Normal; the start page is looked
// up in that order of preference and written into the header.
TEST_F(Driver, StartPageIsSettledBeforeTheHeader)
{
    struct Case {
        std::vector<int32_t> types;
        int32_t start;
        bool forced;
    };
    // Page 1 is the only type 2 page; no type 2 page, so page 1 is the first type 1 page; neither
    // type is present, so page 0 is changed to type 1.
    const Case cases[] = {
        {{1, 2, 1}, 1, false},   // the first Initial page
        {{5, 1, 1}, 1, false},   // else the first Normal one
        {{5, 3, 6}, 0, true},    // else page 0, made Normal
    };
    for (const Case& c : cases) {
        // A separate harness per case, so the pages and prompts of one case do not affect the
        // next.
        ProjectHarness local;
        for (const int32_t type : c.types)
            local.project->AddPage(type);
        // Cleared before compiling, so the modified check below shows only what the compile
        // changed.
        local.project->SetModified(false);
        const CCompiledTarget compiled = CProjectCompiler::Compile(*local.project);
        ASSERT_FALSE(compiled.bytes.empty());
        EXPECT_EQ(headerWord(compiled.bytes, target::ProjectHeader::kStartPageOffset), uint32_t(c.start));
        // Page 0 ends as type 1 only if it already was or the compile forced it.
        EXPECT_EQ(local.project->GetPage(0).GetPageType() == 1, c.forced || c.types[0] == 1);
        // Forcing the start page is reported in a prompt and marks the project modified; choosing
        // among existing pages does neither.
        EXPECT_EQ(!local.prompts.messages.empty(), c.forced);
        EXPECT_EQ(local.project->IsModified(), c.forced);
    }
}

TEST_F(Driver, CompileWritesItsLinesInOrder)
{
    harness.project->AddPage().SetName(u"Alpha");
    CTargetDriver driver(*harness.project);
    ASSERT_TRUE(driver.SaveTargetBinary(Target()));
    std::vector<std::u16string> texts;
    for (const auto& line : harness.output.lines)
        texts.push_back(line.text);
    // The exact sequence for a one-page save, including the padding after the page name and the
    // CR-LF pairs.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Compiling project...", u"\r\nPage Alpha:       ", u"\r\nDone.\r\n",
                                                  u"Saving target binary...", u" 100 %\r\n"}));
    EXPECT_EQ(harness.output.lines.front().color, CompileMessages::kCompilingColor);
}

// Ribbon fields with fixed layer position texts, so no UI is needed to feed BuildTarget.
class Fields : public CRibbonFields {
public:
    std::u16string LayerHorzPositionText() const override { return u"12"; }
    std::u16string LayerVertPositionText() const override { return u"-7"; }
};

TEST_F(Driver, BuildTakesTheLayerPositionFromTheRibbon)
{
    harness.project->AddPage();
    CTargetDriver driver(*harness.project);
    ASSERT_TRUE(driver.SaveTargetBinary(Target()));
    // Taking the layer position from the ribbon changes what would be compiled, so BuildTarget
    // compiles again even though the save just before compiled the same project.
    ASSERT_TRUE(driver.BuildTarget(Target(), Fields()));
    EXPECT_EQ(driver.CompileCount(), 2) << "a changed setting makes the target stale";
    EXPECT_EQ(headerWord(driver.Binary(), target::ProjectHeader::kLayerXOffset), 12u);
    // The negative position is stored as its two's complement 32-bit word, 0xFFFFFFF9.
    EXPECT_EQ(headerWord(driver.Binary(), target::ProjectHeader::kLayerYOffset), uint32_t(-7));
}

TEST_F(Driver, OneTransferAtATime)
{
    harness.project->AddPage();
    CDownloadSettings settings;
    // With port 0 the protocol has nothing to open, so Download fails at opening the port.
    settings.port = 0;   // no port and no device: nothing to open
    CSerialZhProtocol protocol(settings);
    CTargetDriver driver(*harness.project, &protocol);
    EXPECT_FALSE(driver.Download());
    EXPECT_EQ(harness.prompts.messages.back(), CompileMessages::kPortNotOpened);
    // A download that never started leaves the flag down, and there is nothing to poll.
    EXPECT_FALSE(harness.project->IsDownloading());
    EXPECT_FALSE(driver.PollDownload());

    // While a transfer runs, neither another one nor a save is started.
    harness.project->SetDownloading(true);
    harness.prompts.messages.clear();
    EXPECT_FALSE(driver.Download());
    EXPECT_FALSE(driver.SaveTargetBinary(Target()));
    // Each refusal has its own message, in call order: the download first, then the save.
    EXPECT_EQ(harness.prompts.messages,
              (std::vector<std::u16string>{std::u16string(ProjectMessages::kDownloadAlreadyInProgress),
                                           std::u16string(ProjectMessages::kDownloadInProgress)}));
    EXPECT_FALSE(std::filesystem::exists(Target()));
    harness.project->SetDownloading(false);
}

} // namespace

namespace {

// The warnings of a compile but those of styles no theme answers: no theme is installed
// for these compiles, and the objects keep their classes' style names.
std::vector<const vx::test::RecordingProjectOutput::Line*>
pictureWarnings(const vx::test::RecordingProjectOutput& output)
{
    // The result points into output.lines and is valid only while those lines are neither changed
    // nor cleared.
    std::vector<const vx::test::RecordingProjectOutput::Line*> warnings;
    for (const auto& line : output.lines)
        if (line.text.find(u"Warning") != std::u16string::npos
            && line.text.find(u"Style is not installed") == std::u16string::npos)
            warnings.push_back(&line);
    return warnings;
}

// Object type 17 is sized past the engine's picture limits; the limit on a side is 16384 pixels
// and the limit on size is 256 MiB.
TEST(OversizedPictures, AnObjectLargerThanTheEngineHoldsIsNamedInAWarning)
{
    struct Case {
        int width;
        int height;
        bool warned;
    };
    // At 4 bytes a pixel, 16384x16384 is 1 GiB, and 16384x4097 is 268,500,992 bytes, just past 256
    // MiB (268,435,456); 16384x4096 would be exactly the limit.
    const Case cases[] = {
        {16384, 100, false}, {16385, 100, true}, {100, 16385, true}, {16384, 16384, true},   // 1 GiB
        {16384, 4097, true},                                                                 // past 256 MiB
        {0, 100, false},                                                                     // no picture at all
        // The bound itself is the picture tests'; a whole compile of 256 MiB pictures would
        // only make the suite slow.
    };
    for (const Case& c : cases) {
        vx::test::ProjectHarness harness;
        CPage& page = harness.project->AddPage();
        auto object = CEditorObject::CreateObject(17, &page);
        CObjectNames::InitObjectName(*object, u"huge");
        object->SetRect(0, 0, c.width, c.height);
        const CEditorObject& added = page.AddObject(std::move(object));
        const CCompiledTarget compiled = CProjectCompiler::Compile(*harness.project);
        // There is always a warning here, about the style, which is why the picture warnings are
        // counted separately.
        EXPECT_TRUE(compiled.HasWarnings()) << "the button's style is installed nowhere here";
        EXPECT_EQ(pictureWarnings(harness.output).size(), c.warned ? 1u : 0u) << c.width << "x" << c.height;
        EXPECT_FALSE(compiled.HasErrors());
        const bool named = harness.output.Has(u"Warning in huge object: Picture larger than 16384 pixels");
        EXPECT_EQ(named, c.warned) << c.width << "x" << c.height;
        if (c.warned) {
            // The first line naming "huge" is the picture warning; this runs only for warned
            // cases, so the line exists. It must point back to the page and the exact object
            // added.
            const auto& line = *std::find_if(harness.output.lines.begin(), harness.output.lines.end(),
                                             [](const auto& l) { return l.text.find(u"huge") != std::u16string::npos; });
            EXPECT_EQ(line.page, &page);
            EXPECT_EQ(line.object, &added);
        }
    }
}

// Every picture a page or an object names is measured from its header: one too large
// to load is left out with the same warning, naming its property and file.
TEST(OversizedPictures, APictureFileTooLargeToLoadIsNamedInAWarning)
{
    struct Case {
        // The other values are object types, each with the picture property named by its category
        // and caption.
        int32_t type; // 0: the page's background
        const char16_t* category;
        const char16_t* caption;
    };
    const Case cases[] = {
        {0, u"Page", CPage::kBackgroundImage.data()},
        {1, u"Appearance", u"Image"},
        {9, u"Behavior", u"Images"},
        {12, u"Appearance", u"Bar fill image"},
        {16, u"Appearance", u"Image"},
        {17, u"Appearance", u"Icon"},
    };
    const std::filesystem::path huge = vx::test::fixturePath("images/huge-screen.gif");
    const std::u16string hugeText = utf8ToWide(huge.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        vx::test::ProjectHarness harness;
        CPage& page = harness.project->AddPage();
        const CSelectable* owner = &page;
        std::u16string value = hugeText;
        // "Images" holds a list separated by \x01; a good picture comes first, so the huge one
        // must still be caught when it is not first in the list.
        if (c.type == 9) // one good picture before the huge one
            value = utf8ToWide(vx::test::fixturePath("images/rgba.png").string()) + u"\x01" + hugeText + u"\x01";
        if (c.type == 0) {
            page.SetBackgroundImage(value);
        } else {
            auto object = CEditorObject::CreateObject(c.type, &page);
            CObjectNames::InitObjectName(*object, u"pic");
            object->SetRect(0, 0, 100, 60);
            // Looked up by category and caption; a null would mean this type has no such property,
            // so the case is stopped there.
            CPropertyBase* property = object->FindProperty(c.category, c.caption);
            ASSERT_NE(property, nullptr);
            property->SetValue(value);
            owner = &page.AddObject(std::move(object));
        }
        const CCompiledTarget compiled = CProjectCompiler::Compile(*harness.project);
        EXPECT_TRUE(compiled.HasWarnings());
        EXPECT_FALSE(compiled.HasErrors());
        EXPECT_FALSE(compiled.bytes.empty()) << "the compile goes on without the picture";
        // The page's background is reported as "page object", and objects under their given name,
        // followed by the property caption and the file path.
        const std::u16string wanted = std::u16string(u"\r\nWarning in ") + (c.type == 0 ? u"page" : u"pic") +
            u" object: Picture larger than 16384 pixels a side or 256 MiB left out (object property " + c.caption +
            u" " + hugeText + u")";
        const std::vector<const vx::test::RecordingProjectOutput::Line*> warnings = pictureWarnings(harness.output);
        // The huge file is left out with this warning alone; it must not also be reported as
        // unreadable.
        ASSERT_EQ(warnings.size(), 1u) << "one warning, not also \"cannot be read\"";
        EXPECT_EQ(warnings[0]->text, wanted);
        EXPECT_EQ(warnings[0]->page, &page);
        // A page-level warning carries no object.
        EXPECT_EQ(warnings[0]->object, c.type == 0 ? nullptr : owner);
    }
}

// A picture that fits, and an icon whose file is missing; a missing file may give other warnings,
// but not the oversize one.
TEST(OversizedPictures, PicturesThatFitOrDoNotExistAreNotCalledTooLarge)
{
    vx::test::ProjectHarness harness;
    CPage& page = harness.project->AddPage();
    page.SetBackgroundImage(utf8ToWide(vx::test::fixturePath("images/rgba.png").string()));
    auto icon = CEditorObject::CreateObject(17, &page);
    icon->FindProperty(u"Appearance", u"Icon")->SetValue(u"/nowhere/missing.png");
    icon->SetRect(0, 0, 100, 60);
    page.AddObject(std::move(icon));
    (void)CProjectCompiler::Compile(*harness.project);
    EXPECT_FALSE(harness.output.Has(u"Picture larger"));
}

} // namespace
