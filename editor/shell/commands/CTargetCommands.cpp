/*
 * Carries out the three target commands for the editor's open project. Each command stores the
 * action script, gets a driver tied to that project, applies the compile switches for its build
 * kind, and runs the driver's work with input held so the window is pumped after each compiled
 * page. Driver builds a serial protocol from the download settings file, together with a driver,
 * on first use. It rebuilds both whenever the project's serial number changes and marks the target
 * stale. Play builds into a temporary folder, writes the tags file beside the target and starts
 * the engine with the page size and tag memory. Failures go to the output pane.
 */
#include "editor/shell/commands/CTargetCommands.h"

#include "editor/objects/CProgramFolder.h"
#include "editor/project/compile/CRibbonFields.h"
#include "editor/project/compile/CTargetDriver.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectOutput.h"
#include "editor/project/download/CDownloadSettings.h"
#include "editor/project/download/CSerialZhProtocol.h"
#include "editor/project/tags/CProjectTags.h"
#include "editor/shell/commands/CMainFrameCommandsHost.h"
#include "editor/shell/commands/CTargetCommandTexts.h"
#include "editor/views/CEditorHost.h"
#include "platform/sys/FileIdentity.h"
#include "platform/sys/Launch.h"
#include "platform/ui/CInputHold.h"
#include "platform/ui/Prompts.h"

namespace {

// The project's own file as it is on the disk now (a save gives it a new identity), which
// no build may replace.
void noteProjectFile(CProject& project)
{
    project.SetFileIdentity(FileIdentity::OfPath(project.GetFullPath()));
}

} // namespace

// The layer position as the ribbon's two edits hold it when the target is built.
class CTargetCommands::RibbonFields final : public CRibbonFields {
public:
    explicit RibbonFields(CMainFrameCommandsHost& frame) : m_frame(frame) {}
    // Both edits are read on each call, so a build sees the text as it stands when the driver
    // asks, not as it stood when this object was made.
    std::u16string LayerHorzPositionText() const override { return m_frame.GetRibbonText(CommandId::PositionHorizontal); }
    std::u16string LayerVertPositionText() const override { return m_frame.GetRibbonText(CommandId::PositionVertical); }

private:
    CMainFrameCommandsHost& m_frame;
};

CTargetCommands::CTargetCommands(CEditorHost& editor, CMainFrameCommandsHost& frame)
    : m_editor(editor), m_frame(frame), m_ribbonFields(std::make_unique<RibbonFields>(frame))
{
}

CTargetCommands::~CTargetCommands()
{
    // Releases the driver and its protocol the same way a project change does.
    ForgetProject();
}

CProject* CTargetCommands::Project() const
{
    return m_editor.GetProject();
}

void CTargetCommands::ForgetProject()
{
    // The driver stops a running transfer before the line it sends on goes.
    m_driver.reset();
    m_protocol.reset();
    // Zero matches no project, so the next Driver call always rebuilds.
    m_driverProject = 0;
    // The switch state is reset along with the driver.
    m_switches.Reset();
}

CTargetDriver& CTargetCommands::Driver(CProject& project)
{
    // The driver is reused only while it was made for this same project serial; a different
    // project, or no driver yet, rebuilds protocol and driver from scratch.
    if (m_driver && m_driverProject == project.GetSerial())
        return *m_driver;
    ForgetProject();
    // The settings file is read once per driver, so changes to it take effect only when a driver
    // is rebuilt.
    m_protocol = std::make_unique<CSerialZhProtocol>(
        CDownloadSettings::Read(ProgramFolder() / std::filesystem::path(CDownloadSettings::kFileName)));
    m_driver = std::make_unique<CTargetDriver>(project, m_protocol.get());
    // m_hold is set only inside WithInputHeld, so outside a build this callback does nothing.
    m_driver->SetPageDone([this] {
        if (m_hold)
            m_hold->Pump();
    });
    m_driverProject = project.GetSerial();
    // A new driver holds no binary yet.
    project.MarkTargetStale();
    return *m_driver;
}

std::filesystem::path CTargetCommands::ProgramFolder() const
{
    // A folder set by SetProgramFolder wins; empty means the program's own folder.
    return m_programFolder.empty() ? CProgramFolder::Path() : m_programFolder;
}

std::filesystem::path CTargetCommands::TemporaryFolder()
{
    // An override is returned as it is; otherwise a private temporary folder is asked for on each
    // call, since the result is not stored.
    if (!m_temporaryFolder.empty())
        return m_temporaryFolder;
    std::string error;
    std::filesystem::path folder = Launch::privateTempFolder(error);
    // The failure is reported here, so callers only need to stop on an empty path.
    if (folder.empty())
        ReportFailure(CTargetCommandTexts::FailureLine(CTargetCommandTexts::kNoTemporaryFolder, error));
    return folder;
}

void CTargetCommands::ReportFailure(std::u16string_view text)
{
    m_editor.GetOutput().AppendLine(text, CTargetCommandTexts::kFailureColor, nullptr, nullptr);
}

bool CTargetCommands::WithInputHeld(const std::function<bool()>& work)
{
    // The compile stays on this thread: it reads and writes the model the views paint
    // from and the worker locks, so it runs between events, never beside them.
    CInputHold hold;
    m_hold = &hold;
    // Release clears m_hold when work returns or throws, so the page callback never pumps a hold
    // that has gone out of scope.
    struct Release {
        CInputHold*& hold;
        ~Release() { hold = nullptr; }
    } release{m_hold};
    return work();
}

void CTargetCommands::OnBuildTarget()
{
    CProject* project = Project();
    if (!project)
        return;
    // What is typed into the actions pane is part of what is built.
    m_editor.StoreActionScript();
    Prompts::FileRequest request;
    request.title = QString::fromUtf16(CTargetCommandTexts::kSaveTitle);
    request.filters = CTargetCommandTexts::TargetFilters();
    // An empty downloads folder leaves the dialog's folder unset.
    const std::filesystem::path downloads = m_frame.GetDownloadsFolder();
    if (!downloads.empty())
        request.folder = QString::fromStdString(downloads.string());
    // The suggestion is the project file's stem: a project at /p/Line.prj suggests Line, and a
    // project with no path suggests nothing.
    request.suggestedName = QString::fromStdU16String(project->GetFullPath().stem().u16string());
    request.mustExist = false;
    request.askOverwrite = false;
    const std::optional<QString> chosen = Prompts::saveFile(nullptr, request);
    if (!chosen)
        return;
    const std::filesystem::path path = CTargetCommandTexts::WithTargetExtension(chosen->toStdString());
    // The dialog asks no overwrite question: the driver refuses the project's own file.
    noteProjectFile(*project);
    CTargetDriver& driver = Driver(*project);
    {
        // The Scope lives only within these braces, so it ends before the downloads folder is
        // stored.
        const CCompileSwitches::Scope scope = m_switches.Apply(*project, BuildKind::Panel);
        (void)WithInputHeld([&] { return driver.BuildTarget(path, *m_ribbonFields); });
    }
    // The folder is stored even when the build fails, because the result of WithInputHeld is
    // dropped.
    m_frame.SetDownloadsFolder(path.parent_path());
}

void CTargetCommands::OnSimulate()
{
    // Cleared first, so LastEnginePid is empty whenever this Play does not reach a started engine.
    m_lastEngine.reset();
    CProject* project = Project();
    if (!project)
        return;
    m_editor.StoreActionScript();
    const std::filesystem::path folder = TemporaryFolder();
    if (folder.empty())
        return;
    const std::filesystem::path targetPath = folder / kSimulationTarget;
    const std::filesystem::path tagsPath = folder / kSimulationTags;
    noteProjectFile(*project);
    CTargetDriver& driver = Driver(*project);
    {
        const CCompileSwitches::Scope scope = m_switches.Apply(*project, BuildKind::Simulation);
        // The driver has told the user why.
        if (!WithInputHeld([&] { return driver.BuildTarget(targetPath, *m_ribbonFields); }))
            return;
    }
    // The tags go into the same folder as the target, written in the project's native encoding.
    if (const std::u16string error = CProjectTags::WriteTagsFile(tagsPath, project->Tags(),
                                                                 project->Settings().target.nativeEncoding);
        !error.empty()) {
        ReportFailure(CTargetCommandTexts::FailureLine(error));
        return;
    }
    const std::filesystem::path engine = ProgramFolder() / kEngineProgram;
    const Launch::Result started = Launch::spawn(
        engine, EngineArguments(project->GetPageSize(), project->Settings().target.tagMemorySize, targetPath));
    if (!started.started()) {
        ReportFailure(CTargetCommandTexts::FailureLine(CTargetCommandTexts::kEngineFailed, started.error));
        return;
    }
    // Only a started engine's pid is kept.
    m_lastEngine = started.pid;
}

std::vector<std::string> CTargetCommands::EngineArguments(const CPageSize& size, int32_t tagMemorySize,
                                                             const std::filesystem::path& target)
{
    // For an 800 by 480 page, 4096 tag memory and /tmp/x/temp.ddd this gives -w 800 -h 480 -m 4096
    // /tmp/x/temp.ddd.
    return {"-w", std::to_string(size.width), "-h", std::to_string(size.height), "-m", std::to_string(tagMemorySize),
            target.string()};
}

void CTargetCommands::OnDownload()
{
    CProject* project = Project();
    if (!project)
        return;
    m_editor.StoreActionScript();
    // Download writes no target file, so unlike the two builds it does not refresh the project
    // file's identity.
    CTargetDriver& driver = Driver(*project);
    // This Scope lasts to the end of the method and so covers the whole download call.
    const CCompileSwitches::Scope scope = m_switches.Apply(*project, BuildKind::Panel);
    (void)WithInputHeld([&] { return driver.Download(); });
}

bool CTargetCommands::PollDownload()
{
    CProject* project = Project();
    // Only the driver made for the current project is polled; after a project change with no new
    // Driver call, this reports that no download runs.
    if (!project || !m_driver || m_driverProject != project->GetSerial())
        return false;
    return m_driver->PollDownload();
}

bool CTargetCommands::IsDownloading() const
{
    const CProject* project = Project();
    // Reads the project's own flag rather than the driver, so it answers even when no driver
    // exists.
    return project && project->IsDownloading();
}
