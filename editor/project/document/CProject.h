#pragma once
// The one open project: its settings, its pages in order, its tags, and the state the
// drivers keep around it (modified and stale marks, the running download). Reading a
// document, or importing one into the open project, is staged: nothing of the project
// changes until the whole document has been read, so a failing import changes nothing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/document/CNameIndex.h"
#include "editor/document/CTagsModel.h"
#include "editor/project/document/CProjectSettings.h"
#include "editor/project/page/CPage.h"
#include "editor/project/page/CPageDirectory.h"
#include "editor/project/page/CPageUndoState.h"
#include "editor/project/page/CProjectFolder.h"
#include "foundation/CSerialNumber.h"
#include "platform/sys/FileIdentity.h"

class CProjectOutput;
class CProjectPrompts;
class DXMLElement;

enum class ProjectReading { Load, Import };
// What a new page size does to the objects of the pages.
enum class PageObjects { Kept, Scaled };

enum class ProjectReadStatus {
    Ok,
    NoProjectElement,   // the document's root is not "project"
    ImportDeclined,     // the user would not adjust to the imported page size
    PageRefused,        // a page or one of its objects could not be read (see PageStatus)
};

struct ProjectReadResult {
    ProjectReadStatus status = ProjectReadStatus::Ok;
    PageReadStatus pageStatus = PageReadStatus::Ok;
    bool ok() const { return status == ProjectReadStatus::Ok; }
};

class CProject : public CPageDirectory, private CTagsModelListener {
public:
    static constexpr std::u16string_view kRootName = u"project";
    static constexpr std::u16string_view kPageElement = u"page";
    static constexpr std::u16string_view kDefaultPageBase = u"Page";

    // Both interfaces outlive the project.
    CProject(CProjectPrompts& prompts, CProjectOutput& output);
    ~CProject() override;
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    CProjectSettings& Settings() { return m_settings; }
    const CProjectSettings& Settings() const { return m_settings; }
    // A setting changed: the project is modified and its target stale; the tags follow
    // the memory size and encoding.
    void SettingsChanged();
    CPageSize GetPageSize() const { return m_settings.GetPageSize(); }

    CTagsModel& Tags() { return m_tags; }
    const CTagsModel& Tags() const { return m_tags; }
    CProjectPrompts& Prompts() { return m_prompts; }
    CProjectOutput& Output() { return m_output; }

    int32_t GetPageCount() const { return int32_t(m_pages.size()); }
    CPage& GetPage(int32_t index) const { return *m_pages[std::size_t(index)]; }
    std::span<const std::unique_ptr<CPage>> GetPages() const { return m_pages; }
    // A new page of that type named "Page n", appended.
    CPage& AddPage(int32_t pageType = int32_t(target::PageType::Normal));
    // Appends a page as it is, but that it takes no name another page has or an action or
    // a window still refers to: a name taken is made unique (named "Page n" without one),
    // and an original name taken becomes the page's name.
    CPage& AppendPage(std::unique_ptr<CPage> page);
    // The same at position (clamped to 0..count).
    CPage& InsertPage(int32_t position, std::unique_ptr<CPage> page);
    // A copy of source (CPage::CopyFrom) named after it, appended.
    CPage& AppendCopy(const CPage& source);
    // Takes the page out of the project; none when the project does not hold it.
    std::unique_ptr<CPage> RemovePage(const CPage& page);
    void ForEachPage(const std::function<void(CPage&)>& operation) const;
    // The page at from takes position to, the pages between shift by one; the project is
    // modified. Nothing for an index out of range.
    void MovePage(int32_t from, int32_t to);

    // Appends the "project" element: the settings, the tags, then the pages. Refused
    // (false, with the message) while a download runs.
    bool WriteXml(DXMLElement& document);
    // Reads the "project" child of document, or imports it into this project.
    ProjectReadResult ReadXml(const DXMLElement& document, ProjectReading reading);
    // The formatVersion of the last document read (0 for one that names none).
    int32_t GetReadFormatVersion() const { return m_readFormatVersion; }

    // CPageDirectory. The unique name is also none that an action or a window refers to.
    int32_t FindPage(std::u16string_view text, PageName by) const override;
    std::u16string MakeUniquePageName(std::u16string_view name) const override;
    // The same over the names given, none of which the result is.
    static std::u16string UniquePageName(std::u16string_view name, CNameIndex& taken);
    int32_t FindPage(std::u16string_view text, PageName by, int32_t start) const;
    int32_t FindPageOfType(int32_t pageType) const;
    // A current name to its page's original name (ResolvePageName) and back; empty when
    // no page has it. True when the text changed.
    bool ResolvePageName(std::u16string& text) const;
    bool ResolvePageOriginalName(std::u16string& text) const;

    // After page became Initial, Global or ScreenSaver, every other page of that type
    // becomes Normal. The snapshot the edit took on the page's open editor notes them,
    // so that its undo gives them their type back.
    void EnforceUniquePageType(const CPage& page);
    // An undo or redo on page's editor puts back what state's step changed of the page:
    // the pages that the step made Normal regain their type when no page has it now, and
    // a page given back a special type takes it from the page holding it, as an edit
    // does; counterpart (the snapshot of the opposite step, none without one) notes those.
    void RestorePageState(CPage& page, CPageUndoState& state, CPageUndoState* counterpart);
    // Size becomes the page size, every page's objects rescaled to it or left as they
    // are; nothing when it is the page size already. Every open page's paper takes it,
    // and its undo and redo are dropped.
    void ApplyPageSize(const CPageSize& size, PageObjects objects);
    static void ScalePage(CPage& page, const CPageSize& from, const CPageSize& to);

    void SetModified(bool modified);
    // The project's mark, or any open page editor's (which then marks the project).
    bool IsModified();
    bool IsTargetStale() const { return m_targetStale; }
    void MarkTargetStale() { m_targetStale = true; }
    void ClearTargetStale() { m_targetStale = false; }
    // Another project was imported and the result not saved yet.
    bool IsImportedNotSaved() const { return m_importedNotSaved; }

    // Set by the download driver while a transfer runs.
    bool IsDownloading() const { return m_downloading; }
    void SetDownloading(bool downloading) { m_downloading = downloading; }

    // The folder follows: the pages and their objects take their file references from it.
    void SetPath(const std::filesystem::path& path);
    const std::filesystem::path& GetFullPath() const { return m_path; }
    // The file the project was read from, which no target may replace.
    const FileIdentity& GetFileIdentity() const { return m_fileIdentity; }
    void SetFileIdentity(const FileIdentity& identity) { m_fileIdentity = identity; }
    // Absolute; empty while the project has no file.
    std::filesystem::path GetFolder() const { return m_folder->Get(); }
    std::u16string GetDisplayName() const;
    // No other project of this run has it: who must tell this project from the next one
    // (opened where this one was freed) keeps the number.
    uint64_t GetSerial() const { return m_serial.Get(); }

private:
    struct Staging;
    class StagingDirectory;
    class NamingDirectory;
    class ReadingHost;

    // Every name a page holds (name, original, pending) and every page name an action or
    // a window of the project refers to: what a new page may not be named.
    CNameIndex TakenPageNames() const;
    CPage& InsertPage(int32_t position, std::unique_ptr<CPage> page, CNameIndex& taken);
    // The imported pages take names and original names no other page has, and their
    // references follow them.
    void PlaceImportedPages(Staging& staging) const;

    // CTagsModelListener: an edit of the tags modifies the project; pages and objects
    // follow merged tags.
    void OnTagsEdited() override { Changed(); }
    void OnTagsMerged(std::span<const CTagMerge> merges) override;
    // Stages the tags of root, deciding how each joins the project.
    void StageTags(const DXMLElement& root, Staging& staging);
    void Commit(Staging& staging);
    // Every other page of page's type made Normal, when only one page may have it; which
    // they were.
    std::vector<CPageUndoState::Demotion> DemoteOthers(const CPage& page);
    // page's claim to type goes: every step of an open page (and every page's claim)
    // that took the type from page gives it, when undone or redone, to the candidates
    // of that type instead, the pages page had taken it from.
    void HandDemotionsOn(const CPage& page, int32_t type, std::span<const CPageUndoState::Demotion> candidates);
    // The pages page took type from when it last came to hold it; forgotten.
    std::vector<CPageUndoState::Demotion> TakeClaim(const CPage& page, int32_t type);
    // The project's page with that serial number; none when it holds none.
    CPage* FindPageBySerial(uint64_t serial) const;
    // The page whose name of kind from is text gives its name of kind to.
    bool ResolveBetween(std::u16string& text, PageName from, PageName to) const;
    void Changed();

    CSerialNumber m_serial;
    CProjectPrompts& m_prompts;
    CProjectOutput& m_output;
    CProjectSettings m_settings;
    CTagsModel m_tags;
    std::vector<std::unique_ptr<CPage>> m_pages;
    // By page serial: the pages each page took its special type from when it last came
    // to hold it (kept while another page holds the type meanwhile).
    std::unordered_map<uint64_t, std::vector<CPageUndoState::Demotion>> m_typeClaims;
    uint64_t m_demotions = 0;
    std::filesystem::path m_path;
    // Shared with the pages, which outlive the project in undo records.
    std::shared_ptr<CProjectFolder> m_folder = std::make_shared<CProjectFolder>();
    FileIdentity m_fileIdentity;
    int32_t m_readFormatVersion = CProjectSettings::kFormatVersion;
    bool m_modified = false;
    bool m_targetStale = true;
    bool m_importedNotSaved = false;
    bool m_downloading = false;
};
