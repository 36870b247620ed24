// Editor start to first paint: a child process brings the editor up (splash screen,
// themes, ribbon, panes, fonts, worker) on Qt's offscreen platform and ends as soon as
// the main window paints for the first time; the parent times the child from fork to exit.
// Two figures, both over the tests' private fontconfig set-up: the warm start a person
// has every day (the font catalogue's registry cache written by an earlier start that
// ended normally) and the first start, with settings that hold no cache yet.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "editor/shell/app/CScenewright2App.h"
#include "editor/shell/frame/CMainFrame.h"

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == &m_window || m_window.isAncestorOf(static_cast<QWidget*>(watched))))
            std::_Exit(0);
        return false;
    }

private:
    QWidget& m_window;
};

// How the child ends: at the first paint, or through the editor's whole shut-down, which
// writes the settings and the font cache.
enum class Ending { AtFirstPaint, ShutDown };

[[noreturn]] void startEditor(const std::filesystem::path& settings, Ending ending)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    setenv("FONTCONFIG_FILE", VX_BENCH_FONTCONFIG, 1);
    int argc = 1;
    char name[] = "VX-Editor";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    CScenewright2App editor{std::filesystem::path(VX_BENCH_BIN_DIR)};
    if (!editor.InitInstance())
        std::_Exit(2);
    if (ending == Ending::ShutDown)
        std::_Exit(editor.ExitInstance() == 0 ? 0 : 4);
    FirstPaint watcher(*editor.GetMainFrame());
    application.installEventFilter(&watcher);
    QApplication::exec();
    std::_Exit(3);
}

bool runChild(const std::filesystem::path& settings, Ending ending)
{
    const pid_t child = fork();
    if (child == 0)
        startEditor(settings, ending);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SettingsFolder {
public:
    SettingsFolder()
    {
        char pattern[] = "/tmp/vx-editor-start-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            m_path = made;
    }
    ~SettingsFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The start a person has every day: an earlier start ended normally and left the cache.
void EditorWarmStartToFirstPaint(benchmark::State& state)
{
    const SettingsFolder settings;
    if (settings.path().empty() || !runChild(settings.path(), Ending::ShutDown)) {
        state.SkipWithError("the editor did not come up and end");
        return;
    }
    for (auto _ : state) {
        if (!runChild(settings.path(), Ending::AtFirstPaint)) {
            state.SkipWithError("the editor did not come up");
            break;
        }
    }
}
BENCHMARK(EditorWarmStartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The very first start: no settings, so every font file is opened.
void EditorFirstStartToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        const SettingsFolder settings;   // a folder made and removed: microseconds
        if (settings.path().empty() || !runChild(settings.path(), Ending::AtFirstPaint)) {
            state.SkipWithError("the editor did not come up");
            break;
        }
    }
}
BENCHMARK(EditorFirstStartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
