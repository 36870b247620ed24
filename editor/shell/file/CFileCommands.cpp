/*
 * Runs the file menu for the editor: new, open, import, save, save as, close and about, plus the
 * preset and controller-tag preset items. Each command is registered with an update that enables
 * it only when it applies. The project object is owned here: PublishProject hands it to the host
 * and rebuilds the tree, and DeleteProject detaches it from the host before freeing it. Opening
 * reads the whole document into a fresh project, or into the open one for an import, before the
 * open project is closed, so a failed read changes nothing. Closing always passes through
 * QuerySaveProject, which saves through SaveProjectFile; that method encodes the document and
 * writes it with the replaceable writer.
 */
#include "editor/shell/file/CFileCommands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <system_error>

#include "editor/document/CCompileReport.h"
#include "editor/project/CFileAccess.h"
#include "editor/project/document/CProjectFile.h"
#include "editor/project/document/CProjectOutput.h"
#include "editor/project/document/CProjectSettings.h"
#include "editor/project/document/ProjectMessages.h"
#include "editor/project/tags/CPreset.h"
#include "editor/project/tags/CProjectTags.h"
#include "editor/project/wrapper/CProjectFileWrapper.h"
#include "editor/shell/CAboutDlg.h"
#include "editor/shell/file/CFileCommandsHost.h"
#include "editor/shell/file/CProjectFileWriter.h"
#include "editor/shell/file/FileMessages.h"
#include "editor/shell/ribbon/CPresetList.h"
#include "editor/views/CEditorHost.h"
#include "foundation/TextHelpers.h"
#include "foundation/xml/DXMLElement.h"
#include "foundation/xml/DXMLParser.h"

namespace {

// Both are relative to the program folder that the host gives.
constexpr std::string_view kPresetsFolder = "presets";
constexpr std::string_view kAboutPicture = "art/about.png";

QString toQString(std::u16string_view text)
{
    // The length is passed explicitly, so the view need not end in a null.
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

QString pathQString(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

std::filesystem::path toPath(const QString& text)
{
    return std::filesystem::path(text.toStdString());
}

std::u16string pathText(const std::filesystem::path& path)
{
    return utf8ToWide(path.string());
}

std::string lowerText(std::string text)
{
    // Only ASCII A to Z change and every other byte passes through, so ".PRJ" becomes ".prj".
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

bool hasExtension(const std::filesystem::path& path, std::string_view extension)
{
    // extension() keeps its dot, so extension must carry the dot and be lowercase to ever match.
    return lowerText(path.extension().string()) == extension;
}

// A folder as the projects folder setting holds it, so that the same folder compares equal.
std::string folderText(const std::filesystem::path& folder)
{
    std::string text = folder.lexically_normal().string();
    // "/home/a/./proj/" normalizes to "/home/a/proj/" and then loses its trailing slash; a lone
    // "/" is kept.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// Moves from to to, never replacing a file at to.
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // With RENAME_NOREPLACE the call fails with EEXIST instead of replacing an existing file.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Any error other than "not supported" is final and is returned as it is.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace move.
    std::error_code error;
    // A failed existence check is treated as an existing file, so nothing is moved when the answer
    // is unknown.
    if (std::filesystem::exists(to, error) || error)
        return EEXIST;
    std::filesystem::rename(from, to, error);
    // Zero on success, otherwise the error's value.
    return error.value();
}

} // namespace

CFileCommands::CFileCommands(CEditorHost& editor, CFileCommandsHost& host)
    : m_editor(editor), m_host(host), m_writer(std::make_unique<CProjectFileWriter>())
{
    // Commands are registered once, at construction.
    RegisterCommands();
}

CFileCommands::~CFileCommands() = default;

void CFileCommands::SetFileWriter(std::unique_ptr<CProjectFileWriter> writer)
{
    // A null writer restores the default one, so m_writer is never null.
    m_writer = writer ? std::move(writer) : std::make_unique<CProjectFileWriter>();
}

void CFileCommands::RegisterCommands()
{
    const auto whenOpen = [this](CommandState& state) { state.enabled = HasProject(); };
    const auto add = [this](CommandId id, CommandTarget::Handler handler, CommandTarget::Update update = {}) {
        m_target.add(ToInt(id), std::move(handler), std::move(update));
    };
    add(CommandId::FileNew, [this] { OnFileNew(); });
    add(CommandId::FileOpen, [this] { OnFileOpen(); });
    add(CommandId::Import, [this] { OnFileImport(); },
        [this](CommandState& state) { state.enabled = HasProject() && m_project->GetPageCount() > 0; });
    add(CommandId::FileSave, [this] { OnFileSave(); }, [this](CommandState& state) {
        // Save is enabled only for a modified project that already has a path; a project that was
        // never saved goes through Save As.
        state.enabled = HasProject() && m_project->IsModified() && !m_project->GetFullPath().empty();
    });
    add(CommandId::FileSaveAs, [this] { OnFileSaveAs(); }, whenOpen);
    add(CommandId::FileClose, [this] { OnFileClose(); }, whenOpen);
    add(CommandId::AppAbout, [this] { OnAppAbout(); });
    add(CommandId::SaveWorkingPreset, [this] { SaveWorkingPreset(); }, whenOpen);
    add(CommandId::SaveWorkingTags, [this] { SaveWorkingTags(); }, whenOpen);
    // The menu item that lists the controller presets; the presets themselves act.
    add(CommandId::Controller, [] {}, whenOpen);
    // Item n runs from 1 to kPresetCommands and maps to PresetFirst + n - 1, so n = 3 is
    // PresetFirst + 2. Project presets stay enabled with no project open, because loading one
    // makes a new project.
    for (int n = 1; n <= kPresetCommands; ++n) {
        m_target.add(ToInt(CommandId::PresetFirst) + n - 1, [this, n] { LoadPreset(n); });
        m_target.add(ToInt(CommandId::TagPresetFirst) + n - 1, [this, n] { LoadControllerTags(n); }, whenOpen);
    }
}

Prompts::Answer CFileCommands::Ask(std::u16string_view text, Prompts::Icon icon, Prompts::Buttons buttons)
{
    return Prompts::message(m_host.GetDialogParent(),
                            {toQString(FileMessages::kCaption), toQString(text), icon, buttons});
}

void CFileCommands::ShowError(std::u16string_view text)
{
    (void)Ask(text, Prompts::Icon::Error, Prompts::Buttons::Ok);
}

void CFileCommands::ShowFileError(const std::filesystem::path& path, std::u16string_view error)
{
    // A file error names its file already; a parse error says only what went wrong.
    ShowError(CFileAccess::NamingFile(path, error));
}

void CFileCommands::PublishProject(std::unique_ptr<CProject> project)
{
    // Callers have already closed any earlier project; this only installs the new one and tells
    // the host and the views.
    m_project = std::move(project);
    m_host.AttachProject(m_project.get());
    m_editor.RebuildProjectTree(nullptr);
    m_editor.UpdateTitle();
}

void CFileCommands::DeleteProject()
{
    // The host lets go of the pointer before the project is freed.
    m_host.AttachProject(nullptr);
    m_project.reset();
    m_editor.ForgetLastView();
    m_editor.UpdateTitle();
}

CloseOutcome CFileCommands::CreateProject(SaveQuestion question)
{
    // With no project open, nothing is asked.
    if (HasProject() && QuerySaveProject(question) == CloseOutcome::Cancelled)
        return CloseOutcome::Cancelled;
    PublishProject(std::make_unique<CProject>(m_editor.GetPrompts(), m_editor.GetOutput()));
    return CloseOutcome::Closed;
}

CloseOutcome CFileCommands::QuerySaveProject(SaveQuestion question)
{
    if (!HasProject())
        return CloseOutcome::Closed;
    // A script still in the actions pane is an edit: it counts before the question.
    m_editor.StoreActionScript();
    bool save = false;
    // When the host already holds an answer it is used without asking, and any answer but Yes
    // closes without saving.
    if (const std::optional<Prompts::Answer> answer = m_host.GetCloseAnswer()) {
        save = *answer == Prompts::Answer::Yes;
    } else if (m_project->IsModified()) {
        const Prompts::Answer answer =
            Ask(FileMessages::kSaveQuestion, Prompts::Icon::Question,
                question == SaveQuestion::AllowCancel ? Prompts::Buttons::YesNoCancel : Prompts::Buttons::YesNo);
        if (answer == Prompts::Answer::Cancel)
            return CloseOutcome::Cancelled;
        save = answer == Prompts::Answer::Yes;
    } else if (question == SaveQuestion::AllowCancel) {
        if (Ask(FileMessages::kLeaveQuestion, Prompts::Icon::Question, Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
            return CloseOutcome::Cancelled;
    }
    if (save) {
        // Declined (the import question answered No) still closes the project unsaved; only a
        // failed or cancelled save keeps it open.
        const SaveOutcome saved = SaveForClose();
        if (saved == SaveOutcome::Failed || saved == SaveOutcome::Cancelled)
            return CloseOutcome::Cancelled;
    }
    DeleteProject();
    return CloseOutcome::Closed;
}

bool CFileCommands::ConfirmSaveAfterImport()
{
    if (!m_project->IsImportedNotSaved())
        return true;
    // Any answer other than No goes ahead with the save.
    return Ask(FileMessages::kImportedNotSaved, Prompts::Icon::Question, Prompts::Buttons::YesNo)
        != Prompts::Answer::No;
}

SaveOutcome CFileCommands::SaveForClose()
{
    // With no path yet, Save As picks one and skips the import question.
    if (m_project->GetFullPath().empty())
        return SaveAs();
    if (!ConfirmSaveAfterImport())
        return SaveOutcome::Declined;
    return SaveProjectFile();
}

SaveOutcome CFileCommands::SaveProjectFile()
{
    if (!HasProject() || m_project->GetFullPath().empty())
        return SaveOutcome::Failed;
    // The project says why itself when it refuses to be written.
    const std::string text = CProjectFile::DocumentText(*m_project);
    if (text.empty())
        return SaveOutcome::Failed;
    // An empty encoding is treated as a compression failure.
    const std::vector<uint8_t> file = CProjectFileWrapper::Encode(text);
    if (file.empty()) {
        ReportNotSaved(FileMessages::kNotCompressed);
        return SaveOutcome::Failed;
    }
    // On any failure the modified flag stays set, so the project still reads as unsaved.
    if (const std::u16string error = m_writer->Write(m_project->GetFullPath(), file); !error.empty()) {
        ReportNotSaved(error);
        return SaveOutcome::Failed;
    }
    m_project->SetModified(false);
    m_editor.UpdateTitle();
    return SaveOutcome::Saved;
}

void CFileCommands::ReportNotSaved(std::u16string_view error)
{
    // The output pane's progress line ends at its percentage: the line after it says the
    // file was not written, so the pane never reads as a finished save.
    const std::u16string line = std::u16string(ProjectMessages::kNotSavedBefore)
                                + CFileAccess::PathText(m_project->GetFullPath())
                                + std::u16string(ProjectMessages::kNotSavedAfter);
    m_editor.GetOutput().AppendLine(line, CCompileReport::kMessageColor, nullptr, nullptr);
    ShowError(error);
}

SaveOutcome CFileCommands::SaveAs()
{
    Prompts::FileRequest request;
    request.title = QStringLiteral("Save As");
    request.filters = {toQString(FileMessages::kProjectFilter), toQString(FileMessages::kTemplateFilter)};
    request.folder = pathQString(m_host.GetProjectsFolder());
    // The suggestion is the current path's stem, which is empty for a project that was never
    // saved.
    request.suggestedName = pathQString(m_project->GetFullPath().stem());
    request.mustExist = false;
    request.askOverwrite = false;
    const std::optional<QString> chosen = Prompts::saveFile(m_host.GetDialogParent(), request);
    if (!chosen || chosen->isEmpty())
        return SaveOutcome::Cancelled;
    std::filesystem::path path = toPath(*chosen);
    // A name without an extension gets the default one; a name with any extension keeps it.
    if (!path.has_extension())
        path += FileMessages::kDefaultExtension;
    // The path is set before the folder question, so answering No leaves the project under the new
    // path but unsaved.
    m_project->SetPath(path);
    m_editor.UpdateTitle();
    // Both folders are compared in folderText form, so a trailing slash or a "/./" alone does not
    // raise the question.
    if (folderText(path.parent_path()) != folderText(m_host.GetProjectsFolder())
        && Ask(FileMessages::kPathChanged, Prompts::Icon::Question, Prompts::Buttons::YesNo)
            == Prompts::Answer::No)
        return SaveOutcome::Cancelled;
    const SaveOutcome saved = SaveProjectFile();
    if (saved == SaveOutcome::Saved) {
        // The recent list and the projects folder change only after a successful write.
        m_host.AddToRecentFileList(path);
        m_host.SetProjectsFolder(path.parent_path());
    }
    return saved;
}

bool CFileCommands::RenameOldProjectFile(const std::filesystem::path& path, int32_t version)
{
    std::filesystem::path renamed = path;
    // For version 5 of /p/a.prj the new name is /p/a.prj, then kOldSuffix, then "5".
    renamed += FileMessages::kOldSuffix;
    renamed += std::to_string(version);
    const std::u16string name = pathText(renamed);
    if (renameWithoutReplacing(path, renamed) == 0) {
        Ask(std::u16string(FileMessages::kRenamed) + name, Prompts::Icon::Information, Prompts::Buttons::Ok);
        return true;
    }
    const std::u16string question =
        std::u16string(FileMessages::kRenameFailedBefore) + name + std::u16string(FileMessages::kRenameFailedAfter);
    // If the move fails, Ok opens the file anyway where it is, and Cancel stops the open.
    return Ask(question, Prompts::Icon::Warning, Prompts::Buttons::OkCancel)
        == Prompts::Answer::Ok;
}

OpenOutcome CFileCommands::OpenProjectFile(const std::filesystem::path& path, ProjectReading reading)
{
    // Templates are merged into an open project; there is nothing to import into without one.
    if (HasProject() && reading == ProjectReading::Load && hasExtension(path, FileMessages::kTemplateExtension))
        reading = ProjectReading::Import;
    // With no project open, an import becomes a load.
    if (!HasProject())
        reading = ProjectReading::Load;

    std::string xml;
    // An empty message means there is nothing to show, but the open is still refused.
    if (const CProjectFile::OpenResult read = CProjectFile::ReadDocumentText(path, xml); !read.ok()) {
        if (!read.message.empty())
            ShowError(read.message);
        return OpenOutcome::Refused;
    }
    DXMLParser parser(xml.data(), xml.size());
    (void)parser.parse();
    const DXMLElement* root = parser.root().getChild(CProject::kRootName);
    if (!root) {
        ShowError(CProjectFile::kParseFailed);
        return OpenOutcome::Refused;
    }
    const int32_t version = CProjectSettings::ReadFormatVersion(*root);

    // The whole document is read before anything else changes: a reading that fails
    // leaves the open project as it was.
    std::unique_ptr<CProject> fresh;
    CProject* target = m_project.get();
    // A load reads into a new project, while an import reads straight into the open one.
    if (reading == ProjectReading::Load) {
        fresh = std::make_unique<CProject>(m_editor.GetPrompts(), m_editor.GetOutput());
        target = fresh.get();
    } else {
        // An import renames references in the open project's items: what the actions
        // pane holds back goes in first and follows.
        m_editor.StoreActionScript();
    }
    // Only PageRefused shows the parse error from here; other failures refuse without a message
    // from this method.
    if (const ProjectReadResult result = target->ReadXml(parser.root(), reading); !result.ok()) {
        if (result.status == ProjectReadStatus::PageRefused)
            ShowError(CProjectFile::kParseFailed);
        return OpenOutcome::Refused;
    }
    const auto warnIfEndedEarly = [&] {
        if (parser.EndedEarly())
            m_editor.GetOutput().AppendLine(CProjectFile::EndedEarlyMessage(path), CCompileReport::kMessageColor,
                                            nullptr, nullptr);
    };
    // An import keeps the open project, with no save question and no move of the old file.
    if (reading == ProjectReading::Import) {
        FinishOpen(path, reading, *root);
        warnIfEndedEarly();
        return OpenOutcome::Opened;
    }

    // The question comes only after a successful read, and Cancel drops the fresh project.
    if (HasProject() && QuerySaveProject(SaveQuestion::YesNoOnly) == CloseOutcome::Cancelled)
        return OpenOutcome::Cancelled;
    // If kUpgradedFormatVersion were 3, a file of version 2 would be moved aside before it is
    // opened.
    const bool upgrade = version < kUpgradedFormatVersion;
    if (upgrade && !RenameOldProjectFile(path, version))
        return OpenOutcome::Cancelled;
    // The path still names the original file, now moved aside, so the first save writes it anew.
    fresh->SetPath(path);
    fresh->SetModified(false);
    PublishProject(std::move(fresh));
    try {
        FinishOpen(path, reading, *root);
        warnIfEndedEarly();
    } catch (const std::bad_alloc&) {
        // The open ends there: the project made for it goes, and the command says why.
        DeleteProject();
        throw;
    }
    // Its old form was moved aside: the project is written again in the current one.
    if (upgrade && ConfirmSaveAfterImport() && SaveProjectFile() != SaveOutcome::Saved)
        m_project->SetModified(true);
    m_editor.UpdateTitle();
    return OpenOutcome::Opened;
}

void CFileCommands::FinishOpen(const std::filesystem::path& path, ProjectReading reading, const DXMLElement& root)
{
    m_host.ShowProjectSettings();
    m_editor.RebuildProjectTree(nullptr);
    m_editor.ForgetLastView();
    if (reading == ProjectReading::Import) {
        // An import counts as an edit and skips the tags file, the recent list and the projects
        // folder.
        m_project->SetModified(true);
        m_editor.RefreshTagsGrid();
        m_editor.UpdateTitle();
        return;
    }
    // Older projects kept their tags in a file beside them; a document with tags of its
    // own is never overwritten by one.
    std::error_code error;
    std::filesystem::path beside = path;
    beside.replace_extension(".dtags");
    // The tags file has the project's name with the .dtags extension, and a failed status check
    // counts as no file.
    if (!root.getChild(u"tags") && std::filesystem::is_regular_file(beside, error)) {
        if (const std::u16string message = CProjectTags::LoadTagsFile(path, TagsPath::BesideTarget, m_project->Tags(),
                                                                      TagsReading::Load, IdenticalTags::Keep);
            !message.empty())
            ShowError(message);
    }
    m_editor.RefreshTagsGrid();
    // Cleared after the tags load, so the loaded tags leave the newly opened project unmodified.
    m_project->SetModified(false);
    m_host.SelectFirstPage();
    m_host.AddToRecentFileList(path);
    m_host.SetProjectsFolder(path.parent_path());
}

OpenOutcome CFileCommands::OpenRecentFile(const std::filesystem::path& path)
{
    return OpenProjectFile(path, ProjectReading::Load);
}

void CFileCommands::ChooseAndOpen(ProjectReading reading)
{
    Prompts::FileRequest request;
    request.title = reading == ProjectReading::Import ? QStringLiteral("Import") : QStringLiteral("Open");
    request.filters = {toQString(FileMessages::kProjectFilter), toQString(FileMessages::kTemplateFilter)};
    request.folder = pathQString(m_host.GetProjectsFolder());
    // Unlike Save As, the chosen file must already exist.
    request.mustExist = true;
    const std::optional<QString> chosen = Prompts::openFile(m_host.GetDialogParent(), request);
    if (!chosen || chosen->isEmpty())
        return;
    std::filesystem::path path = toPath(*chosen);
    // The same default-extension rule as Save As applies.
    if (!path.has_extension())
        path += FileMessages::kDefaultExtension;
    (void)OpenProjectFile(path, reading);
}

CloseOutcome CFileCommands::NewProject()
{
    if (CreateProject(SaveQuestion::AllowCancel) == CloseOutcome::Cancelled)
        return CloseOutcome::Cancelled;
    // A new project starts with one page, yet reads as unmodified.
    m_host.NewPage(CommandId::InsertPageFirst);
    m_project->SetModified(false);
    m_host.SelectFirstPage();
    m_host.ShowProjectSettings();
    m_editor.RequestPropertiesRefill(PropertiesRefill::Full);
    m_editor.UpdateTitle();
    return CloseOutcome::Closed;
}

void CFileCommands::OnFileNew()
{
    (void)NewProject();
}

void CFileCommands::OnFileOpen()
{
    ChooseAndOpen(ProjectReading::Load);
}

void CFileCommands::OnFileImport()
{
    if (HasProject())
        ChooseAndOpen(ProjectReading::Import);
}

void CFileCommands::OnFileSave()
{
    if (!HasProject())
        return;
    // What is typed into the actions pane is part of what is saved.
    m_editor.StoreActionScript();
    if (m_project->GetFullPath().empty()) {
        (void)SaveAs();
        return;
    }
    if (ConfirmSaveAfterImport())
        (void)SaveProjectFile();
}

void CFileCommands::OnFileSaveAs()
{
    if (!HasProject())
        return;
    m_editor.StoreActionScript();
    (void)SaveAs();
}

void CFileCommands::OnFileClose()
{
    (void)QuerySaveProject(SaveQuestion::YesNoOnly);
}

void CFileCommands::OnAppAbout()
{
    CAboutDlg about(pathQString(m_host.GetProgramFolder() / kAboutPicture), m_host.GetDialogParent());
    about.exec();
}

std::filesystem::path CFileCommands::GetPresetsFolder() const
{
    return m_host.GetProgramFolder() / kPresetsFolder;
}

void CFileCommands::RefreshPresetNames()
{
    SetPresetNames(PresetKind::Project, CPresetList::List(GetPresetsFolder(), CPresetList::kPresetExtension));
    SetPresetNames(PresetKind::ControllerTags,
                   CPresetList::List(GetPresetsFolder(), CPresetList::kTagPresetExtension));
}

void CFileCommands::SetPresetNames(PresetKind kind, std::vector<std::u16string> names)
{
    m_presetNames[std::size_t(kind)] = std::move(names);
}

const std::vector<std::u16string>& CFileCommands::GetPresetNames(PresetKind kind) const
{
    return m_presetNames[std::size_t(kind)];
}

std::filesystem::path CFileCommands::PresetPath(std::u16string_view name, std::string_view extension) const
{
    std::filesystem::path path = GetPresetsFolder() / wideToUtf8(name);
    path += extension;
    return path;
}

std::filesystem::path CFileCommands::WorkingFile(std::string_view extension) const
{
    std::error_code ignored;
    // Errors while making the folder are ignored; the write that follows shows any failure.
    std::filesystem::create_directories(GetPresetsFolder(), ignored);
    return PresetPath(CPresetList::kWorkingName, extension);
}

const std::u16string* CFileCommands::PresetName(PresetKind kind, int n) const
{
    const auto& names = GetPresetNames(kind);
    // n is 1-based: n = 1 gives names[0], while 0, a negative n or one past the end gives null.
    return n >= 1 && std::size_t(n) <= names.size() ? &names[std::size_t(n - 1)] : nullptr;
}

void CFileCommands::SaveWorkingPreset()
{
    if (!HasProject())
        return;
    if (const std::u16string error = CPreset::WritePreset(WorkingFile(CPresetList::kPresetExtension), m_project->Settings().target);
        !error.empty())
        ShowError(error);
}

void CFileCommands::SaveWorkingTags()
{
    if (!HasProject())
        return;
    if (const std::u16string error = CProjectTags::WriteTagsFile(WorkingFile(CPresetList::kTagPresetExtension), m_project->Tags(),
                                                                 m_project->Settings().target.nativeEncoding);
        !error.empty())
        ShowError(error);
}

void CFileCommands::LoadPreset(int n)
{
    const std::u16string* name = PresetName(PresetKind::Project, n);
    if (!name)
        return;
    const std::filesystem::path path = PresetPath(*name, CPresetList::kPresetExtension);
    // A cancelled save question ends the command: the project still open is not the new one.
    if (NewProject() == CloseOutcome::Cancelled)
        return;
    // Settings are read into the new project; on failure it stays a blank new project.
    if (const std::u16string error = CPreset::ReadPreset(path, m_project->Settings().target); !error.empty()) {
        ShowFileError(path, error);
        return;
    }
    m_project->SettingsChanged();
    // A preset load leaves the new project unmodified, while loaded controller tags below mark it
    // modified.
    m_project->SetModified(false);
    m_host.ShowProjectSettings();
    m_editor.UpdateTitle();
}

void CFileCommands::LoadControllerTags(int n)
{
    const std::u16string* name = PresetName(PresetKind::ControllerTags, n);
    if (!HasProject() || !name)
        return;
    m_host.SelectFirstTagRow();
    const std::filesystem::path path = PresetPath(*name, CPresetList::kTagPresetExtension);
    // A file that does not read leaves the grid as it was.
    if (const std::u16string error =
            CProjectTags::LoadTagsFile(path, TagsPath::Exact, m_project->Tags(), TagsReading::Load, IdenticalTags::Keep);
        !error.empty()) {
        ShowFileError(path, error);
        return;
    }
    m_editor.RefreshTagsGrid();
    // Only a successful read reaches here and refreshes the grid.
    m_editor.MarkProjectModified();
}
