/*
 * Covers the file commands' presets: project presets (.dpst) and controller tag lists (.dctags)
 * kept in a presets folder beside the program. They are listed by name and picked by a 1-based
 * number, and the working preset and tags can be saved there. The last test covers which file and
 * preset commands a command table enables as a project is created, opened, modified and emptied.
 * Tests fill the presets folder directly and then call RefreshPresetNames, because the lists are
 * read only at that point.
 */
#include "editor/project/tags/CPreset.h"
#include "editor/project/tags/CProjectTags.h"
#include "editor/shell/ribbon/CPresetList.h"
#include "platform/ui/CommandTable.h"
#include "tests/editor/shell/file/FileCommandsFixture.h"

namespace vx::test {
namespace {

class Presets : public FileCommandsTest {
protected:
    std::filesystem::path PresetsFolder() const { return host.programFolder / "presets"; }

    // Writes a readable preset with PresetBytes, unlike the "x" placeholders the listing tests
    // use, so LoadPreset can really open it; every preset written here has a 320x240 page size.
    void WritePreset(const std::string& name, int colorBits)
    {
        CTargetSettings settings;
        settings.colorBits = colorBits;
        settings.pageSize = u"320x240";
        writeFile(PresetsFolder() / (name + ".dpst"), CPreset::PresetBytes(settings));
    }
};

// Only the exact name working is left out. The extension match ignores case, so d.DPST lists as d.
// A folder named folder.dpst and notes.txt are skipped, and the names come back sorted without
// extensions.
TEST_F(Presets, AreListedByNameWithoutTheWorkingOne)
{
    // c.dctags goes to the controller-tag list, while working.dctags is dropped like working.dpst.
    for (const char* name : {"working.dpst", "b.dpst", "a.dpst", "c.dctags", "working.dctags", "notes.txt", "d.DPST"})
        writeFile(PresetsFolder() / name, "x");
    std::filesystem::create_directories(PresetsFolder() / "folder.dpst");
    commands.RefreshPresetNames();
    EXPECT_EQ(commands.GetPresetNames(PresetKind::Project), (std::vector<std::u16string>{u"a", u"b", u"d"}));
    EXPECT_EQ(commands.GetPresetNames(PresetKind::ControllerTags), std::vector<std::u16string>{u"c"});
}

// 35 files named p100 to p134; the list keeps the first kMaxNames by name, so it ends at p129, the
// 30th.
TEST_F(Presets, AtMostThirtyAreKept)
{
    for (int i = 0; i < 35; ++i)
        writeFile(PresetsFolder() / std::string(1, 'p').append(std::to_string(100 + i)).append(".dpst"), "x");
    commands.RefreshPresetNames();
    ASSERT_EQ(commands.GetPresetNames(PresetKind::Project).size(), CPresetList::kMaxNames);
    EXPECT_EQ(commands.GetPresetNames(PresetKind::Project).back(), u"p129");
}

// The working files come from the open project, so ReadPreset returning an empty string means
// success and the read values match it: colour depth 16 and the small project's size and single
// tag T1.
TEST_F(Presets, TheWorkingPresetAndTagListAreWrittenBesideTheProgram)
{
    OpenSmall();
    commands.GetProject()->Settings().target.colorBits = 16;
    commands.SaveWorkingPreset();
    commands.SaveWorkingTags();
    CTargetSettings read;
    EXPECT_EQ(CPreset::ReadPreset(PresetsFolder() / "working.dpst", read), u"");
    EXPECT_EQ(read.colorBits, 16);
    EXPECT_EQ(read.pageSize, u"320x240");
    CTagsModel tags;
    EXPECT_EQ(CProjectTags::LoadTagsFile(PresetsFolder() / "working.dctags", TagsPath::Exact, tags, TagsReading::Load,
                                         IdenticalTags::Keep),
              u"");
    ASSERT_EQ(tags.RowCount(), 1);
    EXPECT_EQ(tags.Row(0).name, u"T1");
    // Both working files now exist, yet neither shows up in the project list, and nothing was
    // shown to the user.
    commands.RefreshPresetNames();
    EXPECT_TRUE(commands.GetPresetNames(PresetKind::Project).empty());
    EXPECT_TRUE(Shown().empty());
}

// The sorted list is large, small, so number 2 loads small with 16 colour bits; a new project from
// a preset has one page and starts unmodified.
TEST_F(Presets, APresetStartsANewProjectWithItsSettings)
{
    WritePreset("small", 16);
    WritePreset("large", 24);
    commands.RefreshPresetNames();
    commands.LoadPreset(2);
    ASSERT_NE(commands.GetProject(), nullptr);
    EXPECT_EQ(commands.GetProject()->Settings().target.colorBits, 16);
    EXPECT_EQ(commands.GetProject()->GetPageSize(), CPageSize::Parse(u"320x240"));
    EXPECT_EQ(commands.GetProject()->GetPageCount(), 1);
    EXPECT_FALSE(commands.GetProject()->IsModified());

    // A cancelled save question ends the command with the open project as it was.
    commands.GetProject()->SetModified(true);
    prompts.answers = {Prompts::Answer::Cancel};
    commands.LoadPreset(1);
    EXPECT_EQ(commands.GetProject()->Settings().target.colorBits, 16);
    // A number past the list does nothing.
    commands.LoadPreset(3);
    // The one message is the save question from the cancelled load, so the out-of-range load of
    // number 3 asked nothing.
    EXPECT_EQ(prompts.messages.size(), 1u);

    // The names the ribbon listed for its buttons are the ones the numbers take.
    commands.SetPresetNames(PresetKind::Project, {u"large"});
    // With the list replaced by {large}, number 1 now means large, and answering No discards the
    // change before loading it, giving 24 bits.
    prompts.answers = {Prompts::Answer::No};
    commands.LoadPreset(1);
    EXPECT_EQ(commands.GetProject()->Settings().target.colorBits, 24);
}

// Builds a one-tag list, Speed at fixed address 0x40, 4 bytes, and writes it as a tags file
// without a memory check.
TEST_F(Presets, AControllerTagListReplacesTheProjectsTags)
{
    OpenSmall();
    CTagsModel tags;
    CTagRow row;
    row.name = row.originalName = u"Speed";
    row.type = u"integer";
    row.address = CTagAddress::Fixed(0x40);
    row.size = 4;
    (void)tags.AddTag(row, IdenticalTags::Keep);
    writeFile(PresetsFolder() / "drive.dctags", CProjectTags::TagsFileBytes(tags, 11, CProjectTags::MemoryCheck::None));
    commands.RefreshPresetNames();
    // Loading replaces the project's tags rather than adding to them: the small project's own tag
    // is gone and only Speed is left, and the project is marked modified.
    commands.LoadControllerTags(1);
    EXPECT_EQ(host.firstTagRow, 1);
    ASSERT_EQ(commands.GetProject()->Tags().RowCount(), 1);
    EXPECT_EQ(commands.GetProject()->Tags().Row(0).name, u"Speed");
    EXPECT_TRUE(commands.GetProject()->IsModified());
}

// With no project open, only the commands that need no project are enabled; the commands that save
// or change a project, and the tag presets, stay disabled.
TEST_F(FileCommandsTest, CommandsAreEnabledAsTheProjectAllows)
{
    CommandTable table;
    table.setActive(CommandLevel::Application, &commands.GetCommandTarget());
    const auto enabled = [&](CommandId id) { return table.state(ToInt(id)).enabled; };
    for (const CommandId id : {CommandId::FileNew, CommandId::FileOpen, CommandId::AppAbout, CommandId::PresetFirst})
        EXPECT_TRUE(enabled(id)) << ToInt(id);
    for (const CommandId id : {CommandId::Import, CommandId::FileSave, CommandId::FileSaveAs, CommandId::FileClose,
                               CommandId::SaveWorkingPreset, CommandId::SaveWorkingTags, CommandId::TagPresetFirst})
        EXPECT_FALSE(enabled(id)) << ToInt(id);
    // Only ten presets of each kind have commands.
    EXPECT_TRUE(table.route(ToInt(CommandId::PresetLast)));
    EXPECT_FALSE(table.route(ToInt(CommandId::PresetLast) + 1));
    EXPECT_TRUE(table.route(ToInt(CommandId::TagPresetLast)));
    EXPECT_FALSE(table.route(ToInt(CommandId::TagPresetLast) + 1));

    // Running FileNew through the table creates a project, which enables Import, Save As and the
    // tag presets.
    EXPECT_TRUE(table.execute(ToInt(CommandId::FileNew)));
    EXPECT_TRUE(enabled(CommandId::Import));
    EXPECT_TRUE(enabled(CommandId::FileSaveAs));
    EXPECT_TRUE(enabled(CommandId::TagPresetFirst));
    // A new project has no path: Save waits for Save As.
    commands.GetProject()->SetModified(true);
    EXPECT_FALSE(enabled(CommandId::FileSave));

    // An opened project has a path, so Save follows only the modified flag.
    OpenSmall();
    EXPECT_FALSE(enabled(CommandId::FileSave));
    commands.GetProject()->SetModified(true);
    EXPECT_TRUE(enabled(CommandId::FileSave));

    // Without pages there is nothing to import beside.
    prompts.answers = {Prompts::Answer::No};
    ASSERT_EQ(commands.CreateProject(SaveQuestion::AllowCancel), CloseOutcome::Closed);
    EXPECT_EQ(commands.GetProject()->GetPageCount(), 0);
    EXPECT_FALSE(enabled(CommandId::Import));
}

} // namespace
} // namespace vx::test
