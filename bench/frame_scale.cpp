// The assembled editor (application, main frame, panes) on Qt's offscreen platform at
// scale: Select all and deselect on a page of 500 to 2,000 objects, an Undo there, a
// paste of as many copies of one object, each followed by the idle pass that brings the
// objects, properties and actions panes up to date; and Play on a project of 500 pages
// of 20 objects each, its compile included.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/OffscreenMain.h"
#include "diagram/CommandId.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectFile.h"
#include "editor/shell/app/CScenewright2App.h"
#include "editor/shell/commands/CMainFrameCommands.h"
#include "editor/shell/commands/CTargetCommands.h"
#include "editor/shell/file/CFileCommands.h"
#include "editor/shell/frame/CMainFrame.h"
#include "editor/views/page/CChildViewPage.h"
#include "platform/ui/Prompts.h"

namespace {

constexpr int kObjectsPerPlayedPage = 20;
constexpr int kPlayedPages = 500;

// Every question answered Ok, every file request with the one path given.
class Answers : public Prompts::Handler {
public:
    std::filesystem::path file;
    Answers() : m_previous(Prompts::setHandler(this)) {}
    ~Answers() override { Prompts::setHandler(m_previous); }
    Prompts::Answer message(QWidget*, const Prompts::MessageRequest&) override { return Prompts::Answer::Ok; }
    std::optional<QString> openFile(QWidget*, const Prompts::FileRequest&) override
    {
        return QString::fromStdString(file.string());
    }
    std::optional<QString> saveFile(QWidget*, const Prompts::FileRequest&) override
    {
        return QString::fromStdString(file.string());
    }

private:
    Prompts::Handler* m_previous;
};

// How the objects of a page are named: each its own, or one and its copies.
enum class ObjectNames { Own, Copies };

std::string objectName(int object, ObjectNames names)
{
    if (names == ObjectNames::Copies)
        return object == 0 ? "text-0" : "text-0-copy-" + std::to_string(object);
    return "text-" + std::to_string(object);
}

// pages pages of objects text objects each, in rows across an 800 x 480 page.
std::string projectDocument(int pages, int objects, ObjectNames names)
{
    std::string document = "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?>\n"
                           "<project formatVersion=\"2\" pageSize=\"800x480\" tagMemorySize=\"8192\">\n";
    for (int page = 0; page < pages; ++page) {
        document += "\t<page>\n\t\t<name>Page " + std::to_string(page) + "</name>\n\t\t<pageType>" +
                    (page == 0 ? "Initial" : "Normal") + "</pageType>\n";
        for (int object = 0; object < objects; ++object) {
            const int left = object % 40 * 20;
            const int top = object / 40 % 24 * 20;
            document += "\t\t<object>\n\t\t\t<type>text</type>\n\t\t\t<objectName>" + objectName(object, names) +
                        "</objectName>\n\t\t\t<posLeft>" + std::to_string(left) + "</posLeft>\n\t\t\t<posTop>" +
                        std::to_string(top) + "</posTop>\n\t\t\t<posRight>" + std::to_string(left + 18) +
                        "</posRight>\n\t\t\t<posBottom>" + std::to_string(top + 18) +
                        "</posBottom>\n\t\t</object>\n";
        }
        document += "\t</page>\n";
    }
    return document + "</project>\n";
}

// The editor over the built program folder with a project of pages x objects open and
// its first page in a view; Play starts a stand-in for the engine that only ends.
class Editor {
public:
    Editor(int pages, int objects, ObjectNames names = ObjectNames::Own)
    {
        m_folder = std::filesystem::temp_directory_path() / ("vx-bench-frame-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder / "settings");
        setenv("XDG_CONFIG_HOME", (m_folder / "settings").c_str(), 1);
        setenv("VX_STYLES_DIR", (std::filesystem::path(VX_BENCH_BIN_DIR) / "Styles").c_str(), 0);
        const std::filesystem::path engine = m_folder / std::string(CTargetCommands::kEngineProgram);
        std::ofstream(engine) << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
        m_answers.file = m_folder / "plant.vxp";
        std::ofstream(m_answers.file, std::ios::binary) << CProjectFile::Wrap(projectDocument(pages, objects, names));

        m_app = std::make_unique<CScenewright2App>(std::filesystem::path(VX_BENCH_BIN_DIR));
        if (!m_app->InitInstance())
            return;
        Frame().activateWindow();
        Frame().FrameCommands().Target().SetProgramFolder(m_folder);
        Frame().FrameCommands().Target().SetTemporaryFolder(m_folder);
        if (!Run(CommandId::FileOpen) || !m_app->GetProject() || m_app->GetProject()->GetPageCount() != pages)
            return;
        (void)Frame().OpenPage(m_app->GetProject()->GetPage(0));
        Idle();
        m_ready = View() && View()->GetContainer().GetSize() == objects;
    }
    ~Editor()
    {
        if (m_app) {
            if (CProject* project = m_app->GetProject())
                project->SetModified(false);
            (void)m_app->ExitInstance();
            m_app.reset();
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    bool Ready() const { return m_ready; }
    bool Run(CommandId id) { return m_app->Commands().execute(ToInt(id)); }
    // What the event loop does before it waits: queued work, then the idle pass.
    void Idle()
    {
        QCoreApplication::processEvents();
        m_app->OnIdle();
        QCoreApplication::processEvents();
    }
    CMainFrame& Frame() { return *m_app->GetMainFrame(); }
    CChildViewPage* View() { return Frame().GetActiveView(); }
    CProject& Project() { return *m_app->GetProject(); }

private:
    Answers m_answers;
    std::filesystem::path m_folder;
    std::unique_ptr<CScenewright2App> m_app;
    bool m_ready = false;
};

// The editor with a page of state.range(0) objects open; none (the benchmark skipped)
// when it did not come up.
std::unique_ptr<Editor> pageOfObjects(benchmark::State& state, ObjectNames names = ObjectNames::Own)
{
    auto editor = std::make_unique<Editor>(1, int(state.range(0)), names);
    if (editor->Ready())
        return editor;
    state.SkipWithError("the editor did not come up with the page open");
    return nullptr;
}

enum class Timed { SelectAll, Deselect };

// Select all then deselect, as Ctrl+A and a click beside the objects do, each with its
// idle pass; one of the two is timed.
void SelectionChange(benchmark::State& state, Timed timed)
{
    const std::unique_ptr<Editor> editor = pageOfObjects(state);
    if (!editor)
        return;
    DDiagramEditor& page = editor->View()->GetEditor();
    const auto change = [&](bool selectAll, bool measured) {
        if (!measured)
            state.PauseTiming();
        if (selectAll)
            page.SelectAll();
        else
            page.UnselectAll();
        editor->Idle();
        if (!measured)
            state.ResumeTiming();
    };
    for (auto _ : state) {
        change(true, timed == Timed::SelectAll);
        change(false, timed == Timed::Deselect);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(SelectionChange, SelectAll, Timed::SelectAll)
    ->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();
BENCHMARK_CAPTURE(SelectionChange, Deselect, Timed::Deselect)
    ->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();

// An Undo that puts back every object of the page (as after a move of all of them).
void UndoOnPage(benchmark::State& state)
{
    const std::unique_ptr<Editor> editor = pageOfObjects(state);
    if (!editor)
        return;
    CDiagramEntityContainer& objects = editor->View()->GetContainer();
    for (auto _ : state) {
        state.PauseTiming();
        objects.Snapshot(u"move");
        editor->Idle();
        state.ResumeTiming();
        editor->Run(CommandId::EditUndo);
        editor->Idle();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(UndoOnPage)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();

// Ctrl+V of every object of a page of one object and its copies, as Ctrl+A, Ctrl+C and
// Ctrl+V double a page: all pasted copies share one base name. An Undo after each.
void PasteCopiesOnPage(benchmark::State& state)
{
    const std::unique_ptr<Editor> editor = pageOfObjects(state, ObjectNames::Copies);
    if (!editor)
        return;
    CDiagramEntityContainer& objects = editor->View()->GetContainer();
    editor->View()->GetEditor().SelectAll();
    editor->Run(CommandId::Copy);
    editor->Idle();
    for (auto _ : state) {
        editor->Run(CommandId::Paste);
        editor->Idle();
        if (objects.GetSize() != 2 * state.range(0)) {
            state.SkipWithError("the paste added the wrong number of objects");
            break;
        }
        state.PauseTiming();
        editor->Run(CommandId::EditUndo);
        editor->Idle();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(PasteCopiesOnPage)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();

// Play with the target stale: the whole compile, the target written, the stand-in started.
void PlayProject(benchmark::State& state)
{
    Editor editor(kPlayedPages, kObjectsPerPlayedPage);
    if (!editor.Ready()) {
        state.SkipWithError("the editor did not come up with the page open");
        return;
    }
    for (auto _ : state) {
        editor.Project().MarkTargetStale();
        if (!editor.Run(CommandId::Play) || editor.Project().IsTargetStale()) {
            state.SkipWithError("Play compiled nothing");
            break;
        }
    }
    state.counters["objects"] = kPlayedPages * kObjectsPerPlayedPage;
}
BENCHMARK(PlayProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksOffscreen(argc, argv); }
