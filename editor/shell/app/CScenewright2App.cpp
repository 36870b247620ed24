/*
 * Brings the editor up and down around the Qt event loop. The constructor builds the settings,
 * recent-file and command objects over one registry. InitInstance shows the splash, reads the
 * three folder settings, then builds the start-up, the main frame and the file commands in that
 * order, starts the background worker and hooks OnIdle; if the frame cannot be created it undoes
 * those steps. Run wraps the event loop in the crash guard. ExitInstance writes the folders back,
 * stops the worker before the start-up releases its resources, and records each step in the
 * shutdown trace; the destructor then detaches the project and frees the file commands before the
 * frame.
 */
#include "editor/shell/app/CScenewright2App.h"

#include <QApplication>
#include <QMetaObject>
#include <QStandardPaths>
#include <array>
#include <cstdlib>
#include <ctime>

#include "editor/document/CCompileReport.h"
#include "editor/objects/CProgramFolder.h"
#include "editor/objects/CStyles.h"
#include "editor/project/compile/CCompileStartup.h"
#include "editor/project/compile/CompileMessages.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectOutput.h"
#include "editor/project/document/ProjectMessages.h"
#include "editor/shell/CPathSettings.h"
#include "editor/shell/CRecentFileList.h"
#include "editor/shell/CSplashScreenEx.h"
#include "editor/shell/file/CFileCommands.h"
#include "editor/shell/frame/CFrameConnection.h"
#include "editor/shell/frame/CMainFrame.h"
#include "foundation/worker/CBkgWorker.h"
#include "platform/sys/Registry.h"
#include "platform/ui/IdleHook.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/ribbon/CRibbonBar.h"

namespace {

// Set by the constructor and cleared by the destructor only while it still points at the object
// being destroyed, so Get answers null before and after the application's life.
CScenewright2App* g_application = nullptr;

// The start-up's release steps, in the order of CCompileStartup::Released.
constexpr std::array<ShutdownStep, 3> kReleasedSteps{ShutdownStep::ImageLibraryReleased,
                                                     ShutdownStep::CompressionMemoryFreed, ShutdownStep::FontsCleared};

} // namespace

// An empty programFolder falls back to CProgramFolder::Path(). The path settings and the
// recent-file list take the registry by reference, so m_registry must be declared, and therefore
// built, before them.
CScenewright2App::CScenewright2App(std::filesystem::path programFolder)
    : m_programFolder(programFolder.empty() ? CProgramFolder::Path() : std::move(programFolder)),
      m_connection(std::make_unique<CFrameConnection>()),
      m_registry(std::make_unique<Registry>()),
      m_pathSettings(std::make_unique<CPathSettings>(*m_registry)),
      m_recentFiles(std::make_unique<CRecentFileList>(*m_registry)),
      m_commands(std::make_unique<CommandTable>())
{
    g_application = this;
    // A command that runs out of memory ends with the class library's message; the
    // program and its project stay.
    m_commands->setOutOfMemoryReport([this] {
        // The frame pointer is read when the report runs, so a report before InitInstance, or
        // after the frame is gone, passes null as the parent.
        const std::u16string_view text = ProjectMessages::kOutOfMemory;
        Prompts::message(m_mainFrame.get(), {QString::fromLatin1(CMainFrame::kTitle),
                                             QString::fromUtf16(text.data(), qsizetype(text.size())),
                                             Prompts::Icon::Error, Prompts::Buttons::Ok});
    });
    // Only configured here: OnIdle starts the timer while a project downloads and PollDownload
    // stops it.
    m_downloadTimer.setInterval(kDownloadPollMs);
    connect(&m_downloadTimer, &QTimer::timeout, this, &CScenewright2App::PollDownload);
}

CScenewright2App::~CScenewright2App()
{
    // The idle hook goes first, so no idle pass reaches the frame or the project while they are
    // torn down.
    m_idle.reset();
    if (m_splash)
        m_splash->deleteLater();
    // The file commands' target is unhooked from the command table before the file commands are
    // freed, so no command is dispatched to it.
    m_commands->setActive(CommandLevel::Application, nullptr);
    // Open pages give their objects back before the project goes with the file commands.
    if (m_mainFrame)
        m_mainFrame->AttachProject(nullptr);
    m_fileCommands.reset();
    m_mainFrame.reset();
    if (g_application == this)
        g_application = nullptr;
}

CScenewright2App* CScenewright2App::Get() { return g_application; }

bool CScenewright2App::InitInstance()
{
    // The splash comes first so every later status text can show on it; CreateSplash also records
    // the first status.
    CreateSplash();
    m_projectsFolder = GetPathSetting(CPathSettings::kProjectsPath);
    m_downloadsFolder = GetPathSetting(CPathSettings::kDownloadsPath);
    m_imagesFolder = GetPathSetting(CPathSettings::kImagesPath);
    // Seeds std::rand from the wall clock, once per run.
    std::srand(unsigned(std::time(nullptr)));

    // The frame's style gallery shows the themes; the fonts follow once it is up.
    m_startup = std::make_unique<CCompileStartup>(m_programFolder / "Styles", CCompileStartup::Fonts::Later);
    // Built after the start-up and before the file commands, which take the frame for both of
    // their constructor's parameters.
    m_mainFrame = std::make_unique<CMainFrame>(*this);
    m_connection->SetFrame(m_mainFrame.get());
    m_fileCommands = std::make_unique<CFileCommands>(*m_mainFrame, *m_mainFrame);
    m_commands->setActive(CommandLevel::Application, &m_fileCommands->GetCommandTarget());
    // A frame that fails to create is undone in reverse: the command target is unhooked, then the
    // file commands, the frame and the start-up go, and the splash closes. The worker and idle
    // hook were not started yet.
    if (!m_mainFrame->OnCreate()) {
        m_commands->setActive(CommandLevel::Application, nullptr);
        m_fileCommands.reset();
        m_mainFrame.reset();
        m_startup.reset();
        CloseSplash();
        return false;
    }
    m_mainFrame->show();
    ShowLeftOutStyles();

    SetSplashStatus(QString::fromLatin1(kStatusEnumeratingFonts));
    // Fonts are enumerated only after the frame is shown, since the start-up was made with
    // Fonts::Later.
    m_startup->EnumerateFonts();

    // Pictures the worker finished are repainted on this thread.
    CBkgWorker& worker = CBkgWorker::Get();
    // The worker hands each finished call to this poster, which queues it on the application
    // object so it runs on the GUI thread; with no application instance the call is dropped.
    worker.SetPost([](std::function<void()> call) {
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::move(call), Qt::QueuedConnection);
    });
    worker.Start();
    // Recorded so ExitInstance stops only a worker this object started.
    m_workerStarted = true;

    // OnIdle is hooked only once everything above is up.
    m_idle = std::make_unique<IdleHook>();
    m_idle->add([this] { OnIdle(); });
    SetSplashStatus(QString::fromLatin1(kStatusReady));
    return true;
}

void CScenewright2App::ShowLeftOutStyles()
{
    CProjectOutput& output = m_mainFrame->GetOutput();
    // Each left-out theme becomes two output calls: its text in the message colour, then a line
    // end.
    for (const std::string& line : CStyles::Get().LeftOut()) {
        const std::u16string text = QString::fromStdString(line).toStdU16String();
        output.AppendLine(text, CCompileReport::kMessageColor, nullptr, nullptr);
        output.AppendLine(CompileMessages::kLineEnd, CCompileReport::kMessageColor, nullptr, nullptr);
    }
}

CrashReportInfo CScenewright2App::CrashReport()
{
    CrashReportInfo info;
    info.applicationName = kReportApplication;
    info.version = kVersion;
    info.subject = kReportSubject;
    info.text = kReportText;
    info.folder = std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString());
    // AppLocalDataLocation can come back empty; the temporary folder is used then.
    if (info.folder.empty())
        info.folder = GetTempFolder();
    return info;
}

int CScenewright2App::Run()
{
    // The guard is installed before the loop starts; on failure its last error, cut to 256
    // characters, is shown and the loop never runs.
    if (!CrashGuard::install(CrashReport())) {
        Prompts::message(m_mainFrame.get(), {QStringLiteral("crInstall error"),
                                             QString::fromStdString(CrashGuard::lastError()).left(256),
                                             Prompts::Icon::Error, Prompts::Buttons::Ok});
        return 1;
    }
    const int code = QApplication::exec();
    // Uninstalled only after exec returns, so the guard covers the whole loop.
    CrashGuard::uninstall();
    return code;
}

bool CScenewright2App::OnIdle()
{
    // The first idle pass after start-up closes the splash screen.
    if (m_splash)
        CloseSplash();
    if (m_mainFrame) {
        m_mainFrame->RefreshBars();
        // Every ribbon control takes its enabled, checked and text state from the handlers.
        if (CRibbonBar* ribbon = m_mainFrame->Ribbon())
            ribbon->UpdateControls();
    }
    m_commands->updateActions();
    CProject* project = GetProject();
    // Without a project there is no download to poll, and false asks for no more idle passes.
    if (!project)
        return false;
    // The poll runs from a timer while the transfer lasts, so the progress moves without input.
    if (project->IsDownloading() && m_downloadPoll && !m_downloadTimer.isActive())
        m_downloadTimer.start();
    // True while the poll timer runs, so idle work stays wanted for the length of a download.
    return m_downloadTimer.isActive();
}

void CScenewright2App::PollDownload()
{
    // A missing poll or a false answer stops the timer; OnIdle may start it again on a later pass
    // while the project still downloads.
    if (!m_downloadPoll || !m_downloadPoll())
        m_downloadTimer.stop();
}

int CScenewright2App::ExitInstance()
{
    // The timer and the idle hook stop first, so no poll or idle pass runs during the shutdown.
    m_downloadTimer.stop();
    m_idle.reset();
    SetPathSetting(CPathSettings::kProjectsPath, m_projectsFolder);
    SetPathSetting(CPathSettings::kDownloadsPath, m_downloadsFolder);
    SetPathSetting(CPathSettings::kImagesPath, m_imagesFolder);
    m_shutdownTrace.push_back(ShutdownStep::FoldersWritten);
    // The worker may still be drawing with the image library, the fonts and the
    // compression memory: it stops before any of them goes.
    if (m_workerStarted) {
        (void)CBkgWorker::Get().Stop();
        m_workerStarted = false;
    }
    m_shutdownTrace.push_back(ShutdownStep::WorkerStopped);
    if (m_startup) {
        // Set just before the reset, so each release reported while the start-up is destroyed is
        // mapped through kReleasedSteps into the trace after WorkerStopped.
        m_startup->SetReleaseObserver([this](CCompileStartup::Released step) {
            m_shutdownTrace.push_back(kReleasedSteps[std::size_t(step)]);
        });
        m_startup.reset();
    }
    (void)m_registry->sync();
    return 0;
}

void CScenewright2App::OpenDocumentFile(const std::filesystem::path& path)
{
    // Ignored before the file commands exist. The open runs guarded, so running out of memory ends
    // in the out-of-memory message; its result is dropped.
    if (m_fileCommands)
        m_commands->runGuarded([this, &path] { (void)m_fileCommands->OpenRecentFile(path); });
}

CProject* CScenewright2App::GetProject() const { return m_fileCommands ? m_fileCommands->GetProject() : nullptr; }

std::filesystem::path CScenewright2App::GetTempFolder()
{
    // Computed on the first call and kept for the rest of the process.
    static const std::filesystem::path folder = std::filesystem::temp_directory_path();
    return folder;
}

// Only parent_path: a bare file name gives an empty path.
std::filesystem::path CScenewright2App::GetFolderOfPath(const std::filesystem::path& path) { return path.parent_path(); }

std::u16string CScenewright2App::GetPathSetting(std::string_view key) const { return m_pathSettings->GetPathSetting(key); }

void CScenewright2App::SetPathSetting(std::string_view key, std::u16string_view value)
{
    m_pathSettings->SetPathSetting(key, value);
}

void CScenewright2App::SetSplashStatus(const QString& text)
{
    m_splashHistory.push_back(text);
    // The history records every text, even while no splash window exists.
    if (m_splash)
        m_splash->SetText(text);
}

void CScenewright2App::CreateSplash()
{
    auto* splash = new CSplashScreenEx;
    // A window that cannot be created is deleted and start-up goes on without a splash;
    // SetSplashStatus still records texts.
    if (!splash->Create(nullptr)) {
        delete splash;
        return;
    }
    m_splash = splash;
    // Its window deletes itself when it closes.
    connect(m_splash, &QObject::destroyed, this, [this] { m_splash = nullptr; });
    m_splash->SetBitmap(QString::fromStdString((m_programFolder / "art" / "splash.png").string()));
    m_splash->SetTextFont(kVersionRect, QStringLiteral("version ") + QString::fromLatin1(kVersion));
    m_splash->m_textRect = kStatusRect;
    m_splash->m_format = CSplashScreenEx::kFormatCentred;
    m_splash->Show();
    SetSplashStatus(QString::fromLatin1(kStatusInitializing));
}

void CScenewright2App::CloseSplash()
{
    if (!m_splash)
        return;
    // m_splash is cleared before Close, so OnIdle and the destructor see no splash even while
    // Close deletes the window.
    CSplashScreenEx* splash = m_splash;
    m_splash = nullptr;
    splash->Close();
}
