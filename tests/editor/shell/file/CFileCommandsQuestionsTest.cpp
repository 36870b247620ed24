/*
 * Parameterized tests check which questions File New, Open and Close ask before they replace the
 * open project, the buttons each question offers, and what each answer leads to. Prepare puts the
 * project into a start state, with a page renamed to Renamed as the marker change. Check then
 * compares the buttons asked, whether the open project is still the old one (by serial), and
 * whether the old file now holds the marker. Further tests cover an answer already given by the
 * main window, Save without a path, Save As inside and outside the projects folder, Import, and
 * saving after an import.
 */
#include "tests/editor/shell/file/FileCommandsFixture.h"

namespace vx::test {
namespace {

using Prompts::Answer;
using Prompts::Buttons;

// NoProject opens nothing. Unmodified opens the small project, Modified also renames page 1, and
// ModifiedWithoutPath also clears the project's path.
enum class Start { NoProject, Unmodified, Modified, ModifiedWithoutPath };
enum class Expect { Replaced, Kept };

struct QuestionCase {
    const char* name;
    Start start;
    std::vector<Answer> answers;
    // The questions' buttons, in order.
    std::vector<Buttons> asked;
    Expect project;
    // saved is checked only when Prepare opened a file, so NoProject cases ignore it.
    bool saved; // the old project's file holds its change
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const QuestionCase& test, std::ostream* out)
{
    *out << test.name;
}

class QuestionMatrix : public FileCommandsTest {
protected:
    // m_path stays empty for NoProject. ModifiedWithoutPath clears only the project's path, so its
    // file is still checked for the marker.
    std::filesystem::path m_path;
    CProject* m_old = nullptr;
    // The open project is told from its successor by its serial number: the successor
    // may be made where the old one was freed.
    uint64_t m_oldSerial = 0;
    std::string m_change;

    void Prepare(Start start)
    {
        if (start == Start::NoProject)
            return;
        m_path = OpenSmall();
        m_old = commands.GetProject();
        m_oldSerial = m_old->GetSerial();
        if (start == Start::Unmodified)
            return;
        // Check looks for this name in the saved file to tell whether the change was written.
        m_old->GetPage(1).SetName(u"Renamed");
        m_old->SetModified(true);
        if (start == Start::ModifiedWithoutPath)
            m_old->SetPath({});
    }

    void Check(const QuestionCase& test)
    {
        std::vector<Buttons> asked;
        for (const auto& message : prompts.messages)
            asked.push_back(message.buttons);
        EXPECT_EQ(asked, test.asked);
        if (test.start == Start::NoProject)
            return;
        // A null project reads as serial 0.
        const uint64_t open = commands.GetProject() ? commands.GetProject()->GetSerial() : 0;
        if (test.project == Expect::Kept) {
            EXPECT_EQ(open, m_oldSerial);
        } else {
            EXPECT_NE(open, m_oldSerial);
        }
        if (!m_path.empty()) {
            EXPECT_EQ(Inside(m_path).find("Renamed") != std::string::npos, test.saved);
        }
    }
};

class NewQuestions : public QuestionMatrix, public ::testing::WithParamInterface<QuestionCase> {};

// A new project has one page of type 1, no path, and is unmodified. The host was asked to insert a
// first page, and the editor was refilled once.
TEST_P(NewQuestions, CloseTheOpenProjectAsAnswered)
{
    Prepare(GetParam().start);
    prompts.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    commands.OnFileNew();
    Check(GetParam());
    if (GetParam().project == Expect::Replaced) {
        ASSERT_NE(commands.GetProject(), nullptr);
        EXPECT_EQ(commands.GetProject()->GetPageCount(), 1);
        EXPECT_EQ(commands.GetProject()->GetPage(0).GetPageType(), 1);
        EXPECT_FALSE(commands.GetProject()->IsModified());
        EXPECT_TRUE(commands.GetProject()->GetFullPath().empty());
        EXPECT_EQ(host.newPages, std::vector<CommandId>{CommandId::InsertPageFirst});
        EXPECT_EQ(editor.counts.refillFull, 1);
    }
}

// An unmodified project gets a Yes/No question to leave it, while a modified one gets
// Yes/No/Cancel, where Yes saves before replacing.
const QuestionCase kNewCases[] = {
    {"NoProject", Start::NoProject, {}, {}, Expect::Replaced, false},
    {"UnmodifiedLeave", Start::Unmodified, {Answer::Yes}, {Buttons::YesNo}, Expect::Replaced, false},
    {"UnmodifiedStay", Start::Unmodified, {Answer::No}, {Buttons::YesNo}, Expect::Kept, false},
    {"ModifiedSave", Start::Modified, {Answer::Yes}, {Buttons::YesNoCancel}, Expect::Replaced, true},
    {"ModifiedDiscard", Start::Modified, {Answer::No}, {Buttons::YesNoCancel}, Expect::Replaced, false},
    {"ModifiedCancel", Start::Modified, {Answer::Cancel}, {Buttons::YesNoCancel}, Expect::Kept, false},
};

INSTANTIATE_TEST_SUITE_P(Matrix, NewQuestions, ::testing::ValuesIn(kNewCases),
                         [](const auto& info) { return std::string(info.param.name); });

class OpenQuestions : public QuestionMatrix, public ::testing::WithParamInterface<QuestionCase> {};

// The open dialog comes before any question: the first file request must exist, while Save As
// requests do not. In the without-path case, Save As therefore finds no queued file.
TEST_P(OpenQuestions, OfferNoCancel)
{
    Prepare(GetParam().start);
    const std::filesystem::path other = WriteProject("other.vxp", kSmallProject);
    prompts.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    prompts.fileAnswers.push_back(QString::fromStdString(other.string()));
    commands.OnFileOpen();
    Check(GetParam());
    ASSERT_FALSE(prompts.fileRequests.empty());
    // The open dialog starts in the projects folder and offers project files and templates.
    EXPECT_EQ(prompts.fileRequests[0].filters, (QStringList{"VX projects (*.vxp)", "VX templates (*.vxt)"}));
    EXPECT_EQ(prompts.fileRequests[0].folder.toStdString(), dir.path().string());
    EXPECT_TRUE(prompts.fileRequests[0].mustExist);
    if (GetParam().project == Expect::Replaced) {
        EXPECT_EQ(commands.GetProject()->GetFullPath(), other);
    }
}

// Open asks only about a modified project, and its question never has Cancel.
const QuestionCase kOpenCases[] = {
    {"Unmodified", Start::Unmodified, {}, {}, Expect::Replaced, false},
    {"ModifiedSave", Start::Modified, {Answer::Yes}, {Buttons::YesNo}, Expect::Replaced, true},
    {"ModifiedDiscard", Start::Modified, {Answer::No}, {Buttons::YesNo}, Expect::Replaced, false},
    // Save As is offered; choosing no file cancels the open.
    {"WithoutPathSaveCancelled", Start::ModifiedWithoutPath, {Answer::Yes}, {Buttons::YesNo}, Expect::Kept, false},
};

INSTANTIATE_TEST_SUITE_P(Matrix, OpenQuestions, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CloseQuestions : public QuestionMatrix, public ::testing::WithParamInterface<QuestionCase> {};

// Closing leaves neither the commands nor the editor with a project, and stores the script once.
TEST_P(CloseQuestions, AskOnlyForAModifiedProject)
{
    Prepare(GetParam().start);
    prompts.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    commands.OnFileClose();
    Check(GetParam());
    if (GetParam().project == Expect::Replaced) {
        EXPECT_EQ(commands.GetProject(), nullptr);
        EXPECT_EQ(editor.project, nullptr);
        EXPECT_EQ(editor.counts.storeScript, 1);
    }
}

const QuestionCase kCloseCases[] = {
    {"Unmodified", Start::Unmodified, {}, {}, Expect::Replaced, false},
    {"ModifiedSave", Start::Modified, {Answer::Yes}, {Buttons::YesNo}, Expect::Replaced, true},
    {"ModifiedDiscard", Start::Modified, {Answer::No}, {Buttons::YesNo}, Expect::Replaced, false},
};

INSTANTIATE_TEST_SUITE_P(Matrix, CloseQuestions, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// When the main window has already answered, no question is shown and that answer decides whether
// the change is saved. The answer is reset after each pass, and Prepare opens the project afresh
// for the next one.
TEST_F(QuestionMatrix, TheMainWindowsAnswerIsTakenWithoutAskingAgain)
{
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        Prepare(Start::Modified);
        host.closeAnswer = answer;
        commands.OnFileClose();
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(commands.GetProject(), nullptr);
        EXPECT_EQ(Inside(m_path).find("Renamed") != std::string::npos, answer == Answer::Yes);
        host.closeAnswer.reset();
    }
}

TEST_F(QuestionMatrix, SaveWithoutAPathRunsSaveAs)
{
    Prepare(Start::ModifiedWithoutPath);
    // Save As gets a name without an extension and adds .vxp. Its dialog does not require an
    // existing file.
    const std::filesystem::path chosen = dir / "chosen";
    prompts.answers = {Answer::Yes};
    prompts.fileAnswers.push_back(QString::fromStdString(chosen.string()));
    commands.OnFileClose();
    EXPECT_EQ(commands.GetProject(), nullptr);
    // The default extension is added.
    EXPECT_NE(Inside(dir / "chosen.vxp").find("Renamed"), std::string::npos);
    EXPECT_EQ(prompts.fileRequests.at(0).mustExist, false);
}

TEST_F(QuestionMatrix, SaveAsIntoAnotherFolderAsksAndNoWritesNothingButKeepsThePath)
{
    // The project-path question answered No writes nothing, but the project takes the new path and
    // stays modified. The remembered projects folder keeps the old folder.
    Prepare(Start::Modified);
    const std::filesystem::path elsewhere = dir / "elsewhere" / "moved.vxp";
    std::filesystem::create_directories(elsewhere.parent_path());
    prompts.fileAnswers.push_back(QString::fromStdString(elsewhere.string()));
    prompts.answers = {Answer::No};
    commands.OnFileSaveAs();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("You have changed project path."));
    EXPECT_EQ(prompts.fileRequests.at(0).suggestedName, "small");
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    EXPECT_EQ(commands.GetProject()->GetFullPath(), elsewhere);
    EXPECT_TRUE(commands.GetProject()->IsModified());
    EXPECT_EQ(host.projectsFolder, dir.path());

    // A later Save writes to the new path without asking again, so there is still only one
    // message.
    commands.OnFileSave();
    EXPECT_NE(Inside(elsewhere).find("Renamed"), std::string::npos);
    EXPECT_FALSE(commands.GetProject()->IsModified());
    EXPECT_EQ(prompts.messages.size(), 1u);
}

// A target inside the projects folder needs no question. The copy is written and added to the
// recent list, and the original file keeps its old content.
TEST_F(QuestionMatrix, SaveAsIntoTheProjectsFolderAsksNothingAndRemembersTheFile)
{
    Prepare(Start::Modified);
    const std::filesystem::path copy = dir / "copy.vxp";
    prompts.fileAnswers.push_back(QString::fromStdString(copy.string()));
    commands.OnFileSaveAs();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_NE(Inside(copy).find("Renamed"), std::string::npos);
    EXPECT_EQ(host.recent.back(), copy);
    // The file it came from is left as it was.
    EXPECT_EQ(Inside(m_path).find("Renamed"), std::string::npos);
}

// Import merges the file into the open project without replacing it: the serial and the path stay
// the same. A second copy of the small project doubles its pages to 4.
TEST_F(QuestionMatrix, ImportAsksForAFileAndMergesItWithoutAQuestion)
{
    Prepare(Start::Modified);
    prompts.fileAnswers.push_back(QString::fromStdString(WriteProject("parts.vxp", kSmallProject).string()));
    commands.OnFileImport();
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_NE(commands.GetProject(), nullptr);
    EXPECT_EQ(commands.GetProject()->GetSerial(), m_oldSerial);
    EXPECT_EQ(m_old->GetPageCount(), 4);
    EXPECT_EQ(m_old->GetFullPath(), m_path);
}

// Once a project has had an import, Save asks first. No leaves the file byte for byte as it was
// and the project still modified; Yes writes the full document and clears the imported flag.
TEST_F(QuestionMatrix, AProjectWithAnImportIsSavedOnlyWhenTheUserInsists)
{
    Prepare(Start::Unmodified);
    ASSERT_EQ(commands.OpenProjectFile(WriteProject("more.vxp", kSmallProject), ProjectReading::Import),
              OpenOutcome::Opened);
    const std::string before = readFile(m_path);
    prompts.answers = {Answer::No};
    commands.OnFileSave();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("Project is not yet saved after importing other project."));
    EXPECT_EQ(readFile(m_path), before);
    EXPECT_TRUE(commands.GetProject()->IsModified());

    prompts.answers = {Answer::Yes};
    commands.OnFileSave();
    EXPECT_EQ(Inside(m_path), Document());
    EXPECT_FALSE(commands.GetProject()->IsImportedNotSaved());
}

} // namespace
} // namespace vx::test
