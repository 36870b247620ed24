#include "editor/project/document/CProject.h"

#include <algorithm>
#include <iterator>

#include "diagram/CDiagramEntityContainer.h"
#include "editor/document/CActionCompiler.h"
#include "editor/document/CDocumentHost.h"
#include "editor/document/CNameIndex.h"
#include "editor/project/document/CImportedPages.h"
#include "editor/project/document/CProjectOutput.h"
#include "editor/project/document/CProjectPrompts.h"
#include "editor/project/document/CScriptRewriter.h"
#include "editor/project/document/CTagRenames.h"
#include "editor/project/document/ProjectMessages.h"
#include "editor/project/page/CPageReferences.h"
#include "editor/project/tags/CProjectTags.h"
#include "editor/document/CPropertyValue.h"
#include "foundation/TextHelpers.h"
#include "foundation/xml/DXMLElement.h"

namespace {

bool isUniqueType(int32_t type)
{
    return type == int32_t(target::PageType::Initial) || type == int32_t(target::PageType::Global)
        || type == int32_t(target::PageType::ScreenSaver);
}

// The "Normal (...)" type a second special page of type becomes.
constexpr int32_t kDemotedTypeStep = 5;

bool matches(const CPage& page, std::u16string_view text, PageName by)
{
    const bool current = page.GetName() == text;
    const bool original = page.GetOriginalName() == text;
    switch (by) {
    case PageName::Current:
        return current;
    case PageName::Original:
        return original;
    case PageName::Either:
        return current || original;
    }
    return false;
}

// The three names of a page (name, original name, pending name) in names.
void indexPageNames(CNameIndex& names, const CPage& page)
{
    names.Add(page.GetName());
    names.Add(page.GetOriginalName());
    names.Add(page.GetPendingName());
}

// "<base> <n>": the base is name up to its first space (when that is not its first
// character) and n starts at 2; without a name "Page" from 1.
std::u16string uniqueName(std::u16string_view name, CNameIndex& taken)
{
    std::u16string base(CProject::kDefaultPageBase);
    int first = 1;
    if (!name.empty()) {
        const std::size_t space = name.find(u' ');
        base = std::u16string(space != std::u16string_view::npos && space > 0 ? name.substr(0, space) : name);
        first = 2;
    }
    return taken.FirstFree(base + u" ", first);
}

// Every object of a page: the open editor's when it has one, else its own.
void forEachObject(CPage& page, const std::function<void(CEditorObject&)>& operation)
{
    if (const CDiagramEntityContainer* editor = page.GetOwnerEditor()) {
        for (int32_t i = 0; i < editor->GetSize(); ++i)
            if (auto* object = dynamic_cast<CEditorObject*>(editor->GetAt(i)))
                operation(*object);
        return;
    }
    for (const auto& object : page.GetObjects())
        operation(*object);
}

} // namespace

// What a read has gathered before anything of the project changes.
struct CProject::Staging {
    ProjectReading reading = ProjectReading::Load;
    int32_t formatVersion = 0;
    CProjectSettings settings;
    bool scale = false;
    CPageSize importedSize;
    bool hasTags = false;
    std::vector<CTagRow> tagRows;   // as they join the project
    CTagRenames tagRenames;         // imported original names that joined or became others
    std::vector<std::unique_ptr<CPage>> pages;
    // Each staged page's name as the document holds it (an import may have changed it).
    std::vector<std::u16string> storedNames;

    bool importing() const { return reading == ProjectReading::Import; }
    // Older editors reached a page by its name when no page had that original name.
    bool older() const { return formatVersion < CProjectSettings::kFormatVersion; }
};

// The pages of the document read so far. A loaded page takes no name, nor original name,
// of a page before it; an imported one keeps both until the whole document is read, and
// is then placed among the project's pages (CImportedPages).
class CProject::StagingDirectory : public CPageDirectory {
public:
    explicit StagingDirectory(const Staging& staging) : m_staging(staging) {}

    int32_t FindPage(std::u16string_view text, PageName by) const override
    {
        for (std::size_t i = 0; i < m_staging.pages.size(); ++i)
            if (matches(*m_staging.pages[i], text, by))
                return int32_t(i);
        return -1;
    }

    std::u16string MakeUniquePageName(std::u16string_view name) const override
    {
        IndexNames();
        return uniqueName(name, m_names);
    }

    bool IsNameTaken(std::u16string_view name) const override
    {
        return !m_staging.importing() && FindPage(name, PageName::Current) >= 0;
    }
    bool IsOriginalNameTaken(std::u16string_view name) const override
    {
        return !m_staging.importing() && FindPage(name, PageName::Original) >= 0;
    }

private:
    // Every name the pages hold, kept up with the staged pages as they are added, so a
    // document of many equal names is read in good time.
    void IndexNames() const
    {
        for (; m_stagedIndexed < m_staging.pages.size(); ++m_stagedIndexed)
            indexPageNames(m_names, *m_staging.pages[m_stagedIndexed]);
    }

    const Staging& m_staging;
    mutable CNameIndex m_names;
    mutable std::size_t m_stagedIndexed = 0;
};

// A directory over the project whose new names come from names taken already gathered.
class CProject::NamingDirectory : public CPageDirectory {
public:
    NamingDirectory(const CProject& project, CNameIndex& taken) : m_project(project), m_taken(taken) {}

    int32_t FindPage(std::u16string_view text, PageName by) const override { return m_project.FindPage(text, by); }
    std::u16string MakeUniquePageName(std::u16string_view name) const override { return uniqueName(name, m_taken); }

private:
    const CProject& m_project;
    CNameIndex& m_taken;
};

// While the objects are read: imported "Data" values and scripts follow the renamed tags,
// and older scripts take the current action names and reach pages by original name.
class CProject::ReadingHost : public CDocumentHost {
public:
    explicit ReadingHost(const Staging& staging) : m_previous(CDocumentHost::Get()), m_staging(staging)
    {
        CDocumentHost::Set(this);
    }
    ~ReadingHost() override { CDocumentHost::Set(&m_previous); }
    ReadingHost(const ReadingHost&) = delete;
    ReadingHost& operator=(const ReadingHost&) = delete;

    void SetProjectModified() override { m_previous.SetProjectModified(); }
    void RefreshFrameState() override { m_previous.RefreshFrameState(); }
    bool IsImporting() const override { return m_staging.importing(); }
    bool RenameImportedTags(std::u16string& value) override { return m_staging.tagRenames.Rename(value); }
    bool RenameScriptReferences(std::u16string& script) override
    {
        CReferenceRenames renames;
        if (m_staging.importing())
            renames.tag = [this](std::u16string& name) { return m_staging.tagRenames.Rename(name); };
        if (m_staging.older())
            renames.page = [this](std::u16string& name) { return SettleOlderPageReference(name); };
        return CScriptRewriter::Rewrite(script, m_staging.formatVersion, renames);
    }

    // The pages the objects of page name in their properties (a window's "Referenced
    // page") follow as the scripts' page references do.
    void RenamePageProperties(const CPage& page) const
    {
        if (!m_staging.older())
            return;
        for (const auto& object : page.GetObjects())
            for (CPropertyBase* property : CPageReferences::PageProperties(*object))
                if (std::u16string name = property->GetListValue(); SettleOlderPageReference(name))
                    property->SetValue(CPropertyValue(name));
    }

private:
    // A reference of an older document that names no page's original name but a page's
    // name is to that page, which is from now on reached by its original name only.
    bool SettleOlderPageReference(std::u16string& name) const
    {
        const std::u16string_view text = CActionCompiler::TrimArgument(name);
        const auto& pages = m_staging.pages;
        if (std::any_of(pages.begin(), pages.end(), [text](const auto& page) { return page->GetOriginalName() == text; }))
            return false;
        const auto& stored = m_staging.storedNames;
        const auto found = std::find(stored.begin(), stored.end(), text);
        if (found == stored.end())
            return false;
        name = pages[std::size_t(found - stored.begin())]->GetOriginalName();
        return true;
    }

    CDocumentHost& m_previous;
    const Staging& m_staging;
};

CProject::CProject(CProjectPrompts& prompts, CProjectOutput& output) : m_prompts(prompts), m_output(output)
{
    m_tags.AddListener(*this);
    m_tags.SetTagMemorySize(uint32_t(std::max(m_settings.target.tagMemorySize, 0)));
    m_tags.SetNativeEncoding(m_settings.target.nativeEncoding);
}

CProject::~CProject()
{
    m_tags.RemoveListener(*this);
}

void CProject::SettingsChanged()
{
    m_tags.SetTagMemorySize(uint32_t(std::max(m_settings.target.tagMemorySize, 0)));
    m_tags.SetNativeEncoding(m_settings.target.nativeEncoding);
    Changed();
}

void CProject::Changed()
{
    m_modified = true;
    m_targetStale = true;
    CDocumentHost::Get().RefreshFrameState();
}

void CProject::MovePage(int32_t from, int32_t to)
{
    const int32_t count = GetPageCount();
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    const auto first = m_pages.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    Changed();
}

void CProject::SetPath(const std::filesystem::path& path)
{
    m_path = path;
    m_folder->SetFromPath(path);
}

CPage& CProject::AddPage(int32_t pageType)
{
    auto page = std::make_unique<CPage>();
    page->SetPageType(pageType);
    return AppendPage(std::move(page));
}

CPage& CProject::AppendCopy(const CPage& source)
{
    CNameIndex taken = TakenPageNames();
    auto copy = std::make_unique<CPage>();
    copy->CopyFrom(source, NamingDirectory(*this, taken));
    return InsertPage(GetPageCount(), std::move(copy), taken);
}

CPage& CProject::AppendPage(std::unique_ptr<CPage> page)
{
    return InsertPage(GetPageCount(), std::move(page));
}

CPage& CProject::InsertPage(int32_t position, std::unique_ptr<CPage> page)
{
    CNameIndex taken = TakenPageNames();
    return InsertPage(position, std::move(page), taken);
}

CPage& CProject::InsertPage(int32_t position, std::unique_ptr<CPage> page, CNameIndex& taken)
{
    // A reference to a page that is gone must not reach the new one.
    const bool originalTaken = taken.Contains(page->GetOriginalName());
    if (page->GetName().empty() || taken.Contains(page->GetName()))
        page->SetName(uniqueName(page->GetName(), taken));
    if (page->GetOriginalName().empty() || originalTaken)
        page->SetOriginalName(page->GetName());
    page->SetProjectFolder(m_folder);
    const auto at = m_pages.begin() + std::clamp<int32_t>(position, 0, GetPageCount());
    CPage& inserted = **m_pages.insert(at, std::move(page));
    Changed();
    return inserted;
}

std::unique_ptr<CPage> CProject::RemovePage(const CPage& page)
{
    const auto found = std::find_if(m_pages.begin(), m_pages.end(),
                                    [&page](const std::unique_ptr<CPage>& held) { return held.get() == &page; });
    if (found == m_pages.end())
        return nullptr;
    std::unique_ptr<CPage> removed = std::move(*found);
    m_pages.erase(found);
    Changed();
    return removed;
}

void CProject::ForEachPage(const std::function<void(CPage&)>& operation) const
{
    for (const auto& page : m_pages)
        operation(*page);
}

bool CProject::WriteXml(DXMLElement& document)
{
    if (m_downloading) {
        m_prompts.ShowMessage(ProjectMessages::kDownloadInProgress);
        return false;
    }
    m_output.Clear();
    m_output.AppendLine(ProjectMessages::kSavingProject, ProjectMessages::kSavingProjectColor, nullptr, nullptr);
    DXMLElement& root = *document.addChild(kRootName);
    m_settings.WriteAttributes(root);
    CProjectTags::WriteTags(root, m_tags, TagsForm::Project, m_settings.target.nativeEncoding);
    const uint64_t count = m_pages.size();
    for (uint64_t k = 1; k <= count; ++k) {
        m_pages[std::size_t(k - 1)]->WriteXml(root);
        m_output.ShowProgress(ProjectMessages::PercentText(ProjectMessages::Percent(k, count)));
    }
    m_output.AppendLine(ProjectMessages::kLineEnd, 0, nullptr, nullptr);
    return true;
}

void CProject::StageTags(const DXMLElement& root, Staging& staging)
{
    staging.hasTags = root.getChild(u"tags") != nullptr;
    if (!staging.hasTags)
        return;
    CTagsModel read;
    CProjectTags::ReadTags(root, read, TagsReading::Load, IdenticalTags::Keep);
    if (!staging.importing()) {
        staging.tagRows.assign(read.Rows().begin(), read.Rows().end());
        return;
    }
    const IdenticalTags identical = m_prompts.AskYesNo(CProjectTags::kMergeQuestion) == PromptAnswer::Yes
        ? IdenticalTags::Merge
        : IdenticalTags::Keep;
    // The rows as they will stand, so each imported row meets the ones before it.
    CTagsModel joined;
    for (const CTagRow& row : m_tags.Rows())
        (void)joined.AddTag(row, IdenticalTags::Keep);
    for (CTagRow row : read.Rows()) {
        const int before = joined.RowCount();
        const std::u16string imported = row.originalName;
        if (identical == IdenticalTags::Merge) {
            const int at = joined.AddTag(row, IdenticalTags::Merge);
            if (at < before) {
                staging.tagRenames.Add(imported, joined.Row(at).originalName);
                continue;
            }
            joined.DeleteTags(std::span<const int>(&at, 1));
        }
        // Another tag keeps this original name: references of the imported project
        // must not reach it.
        if (joined.FindByOriginalName(row.originalName) >= 0) {
            row.originalName = joined.MakeUnique(row.originalName, TagColumn::OriginalName, -1);
            staging.tagRenames.Add(imported, row.originalName);
        }
        (void)joined.AddTag(row, IdenticalTags::Keep);
        staging.tagRows.push_back(std::move(row));
    }
}

ProjectReadResult CProject::ReadXml(const DXMLElement& document, ProjectReading reading)
{
    ProjectReadResult result;
    const DXMLElement* root = document.getChild(kRootName);
    if (!root) {
        result.status = ProjectReadStatus::NoProjectElement;
        return result;
    }
    Staging staging;
    staging.reading = reading;
    staging.formatVersion = CProjectSettings::ReadFormatVersion(*root);
    staging.settings = m_settings;
    if (!staging.importing()) {
        staging.settings.ReadAttributes(*root);
    } else if (root->findAttribute(u"pageSize") >= 0) {
        staging.importedSize = CPageSize::Parse(root->getAttribute(u"pageSize"));
        if (staging.importedSize != GetPageSize()) {
            if (m_prompts.AskYesNo(ProjectMessages::kAdjustPageSize) == PromptAnswer::No) {
                result.status = ProjectReadStatus::ImportDeclined;
                return result;
            }
            staging.scale = true;
        }
    }

    StageTags(*root, staging);

    const StagingDirectory directory(staging);
    for (const auto& child : root->children()) {
        if (child->name() != kPageElement)
            continue;
        auto page = std::make_unique<CPage>();
        if (const PageReadStatus status = page->ReadXml(*child, directory); status != PageReadStatus::Ok) {
            result = {ProjectReadStatus::PageRefused, status};
            return result;
        }
        staging.storedNames.push_back(child->getChild(CPage::kNameChild)->getText());
        staging.pages.push_back(std::move(page));
    }

    {
        const ReadingHost host(staging);
        for (std::size_t i = 0; i < staging.pages.size(); ++i) {
            CPage& page = *staging.pages[i];
            if (const PageReadStatus status = page.ReadObjects(staging.formatVersion); status != PageReadStatus::Ok) {
                result = {ProjectReadStatus::PageRefused, status};
                return result;
            }
            host.RenamePageProperties(page);
            if (staging.scale)
                ScalePage(page, staging.importedSize, GetPageSize());
            const int32_t type = page.GetPageType();
            const bool taken = (staging.importing() && FindPageOfType(type) >= 0)
                || std::any_of(staging.pages.begin(), staging.pages.begin() + std::ptrdiff_t(i),
                               [type](const auto& earlier) { return earlier->GetPageType() == type; });
            if (isUniqueType(type) && taken)
                page.SetPageType(type + kDemotedTypeStep);
        }
    }
    if (staging.importing())
        PlaceImportedPages(staging);
    Commit(staging);
    return result;
}

void CProject::Commit(Staging& staging)
{
    if (!staging.importing()) {
        m_settings = staging.settings;
        m_pages.clear();
        m_tags.Clear();
        m_tags.SetTagMemorySize(uint32_t(std::max(m_settings.target.tagMemorySize, 0)));
        m_tags.SetNativeEncoding(m_settings.target.nativeEncoding);
    } else {
        ++m_settings.importCnt;
        m_importedNotSaved = true;
    }
    for (CTagRow& row : staging.tagRows)
        (void)m_tags.AddTag(std::move(row), IdenticalTags::Keep);
    for (auto& page : staging.pages) {
        page->CommitPendingName();
        page->SetProjectFolder(m_folder);
        m_pages.push_back(std::move(page));
    }
    m_readFormatVersion = staging.formatVersion;
    // A project just read is as its file holds it; an import is a change.
    m_modified = staging.importing();
    m_targetStale = true;
    CDocumentHost::Get().RefreshFrameState();
}

int32_t CProject::FindPage(std::u16string_view text, PageName by) const
{
    return FindPage(text, by, 0);
}

int32_t CProject::FindPage(std::u16string_view text, PageName by, int32_t start) const
{
    for (std::size_t i = std::size_t(std::max(start, 0)); i < m_pages.size(); ++i)
        if (matches(*m_pages[i], text, by))
            return int32_t(i);
    return -1;
}

int32_t CProject::FindPageOfType(int32_t pageType) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->GetPageType() == pageType)
            return int32_t(i);
    return -1;
}

std::u16string CProject::MakeUniquePageName(std::u16string_view name) const
{
    CNameIndex taken = TakenPageNames();
    return uniqueName(name, taken);
}

std::u16string CProject::UniquePageName(std::u16string_view name, CNameIndex& taken)
{
    return uniqueName(name, taken);
}

void CProject::PlaceImportedPages(Staging& staging) const
{
    CImportedPages placing(TakenPageNames());
    for (const auto& page : staging.pages)
        placing.Gather(*page);
    placing.Place(staging.pages);
    for (const auto& page : staging.pages)
        placing.RenameReferences(*page);
}

CNameIndex CProject::TakenPageNames() const
{
    CNameIndex taken;
    for (const auto& page : m_pages) {
        indexPageNames(taken, *page);
        CPageReferences::Collect(*page, CProjectSettings::kFormatVersion, taken);
        forEachObject(*page, [&taken](const CEditorObject& object) {
            CPageReferences::Collect(object, CProjectSettings::kFormatVersion, taken);
        });
    }
    return taken;
}

bool CProject::ResolvePageName(std::u16string& text) const
{
    return ResolveBetween(text, PageName::Current, PageName::Original);
}

bool CProject::ResolvePageOriginalName(std::u16string& text) const
{
    return ResolveBetween(text, PageName::Original, PageName::Current);
}

bool CProject::ResolveBetween(std::u16string& text, PageName from, PageName to) const
{
    const int32_t index = FindPage(text, from);
    std::u16string resolved;
    if (index >= 0) {
        const CPage& page = *m_pages[std::size_t(index)];
        resolved = to == PageName::Original ? page.GetOriginalName() : page.GetName();
    }
    const bool changed = resolved != text;
    text = std::move(resolved);
    return changed;
}

std::vector<CPageUndoState::Demotion> CProject::DemoteOthers(const CPage& page)
{
    std::vector<CPageUndoState::Demotion> demoted;
    const int32_t type = page.GetPageType();
    if (!isUniqueType(type))
        return demoted;
    for (const auto& other : m_pages)
        if (other->GetSerial() != page.GetSerial() && other->GetPageType() == type) {
            other->SetPageTypeOutsideStep(int32_t(target::PageType::Normal));
            demoted.push_back({other->GetSerial(), type, ++m_demotions});
        }
    return demoted;
}

CPage* CProject::FindPageBySerial(uint64_t serial) const
{
    const auto found = std::find_if(m_pages.begin(), m_pages.end(),
                                    [serial](const auto& page) { return page->GetSerial() == serial; });
    return found != m_pages.end() ? found->get() : nullptr;
}

void CProject::EnforceUniquePageType(const CPage& page)
{
    if (!isUniqueType(page.GetPageType()))
        return;
    const std::vector<CPageUndoState::Demotion> demoted = DemoteOthers(page);
    m_typeClaims[page.GetSerial()] = demoted;
    // The edit's snapshot is the newest of the page's editor.
    if (CDiagramEntityContainer* editor = page.GetOwnerEditor())
        if (auto* state = dynamic_cast<CPageUndoState*>(editor->GetNewestUndoState()))
            state->demotions.insert(state->demotions.end(), demoted.begin(), demoted.end());
    Changed();
}

void CProject::RestorePageState(CPage& page, CPageUndoState& state, CPageUndoState* counterpart)
{
    const int32_t held = page.GetPageType();
    const std::optional<int32_t> taken = page.RestoreUndoState(state, counterpart);
    std::vector<CPageUndoState::Demotion> givenBack = state.demotions;
    if (taken && isUniqueType(*taken)) {
        // The pages the page took the type from when it last came to hold it, by an
        // edit, an undo or a redo: the step that takes it away gives it back to them.
        std::vector<CPageUndoState::Demotion> claim = TakeClaim(page, *taken);
        givenBack.insert(givenBack.end(), claim.begin(), claim.end());
        // The type the step gave the page went to another page's step since: the page's
        // claim goes, and that step, undone, gives the type to whom the page took it from.
        if (held != *taken) {
            HandDemotionsOn(page, *taken, givenBack);
            std::erase_if(givenBack, [&](const auto& demotion) { return demotion.pageType == *taken; });
        }
    }
    constexpr int32_t normal = int32_t(target::PageType::Normal);
    for (const CPageUndoState::Demotion& demotion : givenBack) {
        CPage* other = FindPageBySerial(demotion.pageSerial);
        // A page given another type since, or a type another page holds now, stays.
        if (other && other->GetPageType() == normal && FindPageOfType(demotion.pageType) < 0)
            other->SetPageTypeOutsideStep(demotion.pageType);
    }
    // A type the step gives back is taken from the page that holds it now, as an edit
    // takes it; the opposite step gives it back.
    if (taken) {
        const std::vector<CPageUndoState::Demotion> demoted = DemoteOthers(page);
        if (isUniqueType(page.GetPageType()))
            m_typeClaims[page.GetSerial()] = demoted;
        if (counterpart)
            counterpart->demotions.insert(counterpart->demotions.end(), demoted.begin(), demoted.end());
    }
    Changed();
}

std::vector<CPageUndoState::Demotion> CProject::TakeClaim(const CPage& page, int32_t type)
{
    std::vector<CPageUndoState::Demotion> claim;
    if (const auto found = m_typeClaims.find(page.GetSerial()); found != m_typeClaims.end()) {
        for (const CPageUndoState::Demotion& demotion : found->second)
            if (demotion.pageType == type)
                claim.push_back(demotion);
        m_typeClaims.erase(found);
    }
    return claim;
}

void CProject::HandDemotionsOn(const CPage& page, int32_t type, std::span<const CPageUndoState::Demotion> candidates)
{
    std::vector<CPageUndoState::Demotion> handed;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(handed),
                 [type](const CPageUndoState::Demotion& demotion) { return demotion.pageType == type; });
    // Only the demotion that ended this claim: older ones ended earlier claims of page.
    uint64_t last = 0;
    const auto visit = [&](auto&& body) {
        for (auto& [serial, claim] : m_typeClaims)
            body(claim);
        for (const auto& open : m_pages)
            if (const CDiagramEntityContainer* editor = open->GetOwnerEditor())
                for (const auto* stack : {&editor->GetUndoStack(), &editor->GetRedoStack()})
                    for (const auto& item : *stack)
                        if (auto* other = dynamic_cast<CPageUndoState*>(item->ownerState.get()))
                            body(other->demotions);
    };
    visit([&](const std::vector<CPageUndoState::Demotion>& demotions) {
        for (const CPageUndoState::Demotion& demotion : demotions)
            if (demotion.pageSerial == page.GetSerial() && demotion.pageType == type)
                last = std::max(last, demotion.order);
    });
    if (last == 0)
        return;
    const auto notes = [&](const CPageUndoState::Demotion& demotion) {
        return demotion.pageSerial == page.GetSerial() && demotion.pageType == type && demotion.order == last;
    };
    const auto handOn = [&](std::vector<CPageUndoState::Demotion>& demotions) {
        if (std::none_of(demotions.begin(), demotions.end(), notes))
            return;
        std::erase_if(demotions, notes);
        demotions.insert(demotions.end(), handed.begin(), handed.end());
    };
    visit(handOn);
}

void CProject::ScalePage(CPage& page, const CPageSize& from, const CPageSize& to)
{
    if (from == to)
        return;
    CDiagramEntityContainer* editor = page.GetOwnerEditor();
    if (!editor) {
        page.ScaleObjects(from.width, from.height, to.width, to.height);
        return;
    }
    // An open page is scaled where it is edited.
    const double x = double(to.width) / from.width;
    const double y = double(to.height) / from.height;
    forEachObject(page, [&](CEditorObject& object) {
        object.SetRect(object.GetLeft() * x, object.GetTop() * y, object.GetRight() * x, object.GetBottom() * y);
    });
    // As the scaling of a whole page always ends: a snapshot of the old size would undo
    // it half-way, objects back at their old size on the new page.
    editor->ForgetHistory();
}

void CProject::ApplyPageSize(const CPageSize& size, PageObjects objects)
{
    const CPageSize current = GetPageSize();
    if (size == current)
        return;
    for (const auto& page : m_pages) {
        if (objects == PageObjects::Scaled)
            ScalePage(*page, current, size);
        page->PageSizeChanged(size.width, size.height);
    }
    m_settings.target.pageSize = CPropertyValue(size.width).Text() + u"x" + CPropertyValue(size.height).Text();
    Changed();
}

void CProject::SetModified(bool modified)
{
    m_modified = modified;
    if (!modified) {
        m_importedNotSaved = false;
        for (const auto& page : m_pages)
            if (CDiagramEntityContainer* editor = page->GetOwnerEditor())
                editor->SetModified(false);
    } else {
        m_targetStale = true;
    }
    CDocumentHost::Get().RefreshFrameState();
}

bool CProject::IsModified()
{
    if (m_modified)
        return true;
    for (const auto& page : m_pages) {
        if (const CDiagramEntityContainer* editor = page->GetOwnerEditor(); editor && editor->IsModified()) {
            Changed();
            return true;
        }
    }
    return false;
}

std::u16string CProject::GetDisplayName() const
{
    return utf8ToWide(m_path.filename().string());
}

void CProject::OnTagsMerged(std::span<const CTagMerge> merges)
{
    CTagRenames renames;
    for (const CTagMerge& merge : merges)
        renames.Add(merge.from, merge.to);
    bool changed = false;
    for (const auto& page : m_pages) {
        changed = renames.ApplyTo(*page, CProjectSettings::kFormatVersion) || changed;
        forEachObject(*page, [&](CEditorObject& object) {
            changed = renames.ApplyTo(object, CProjectSettings::kFormatVersion) || changed;
        });
    }
    if (changed)
        Changed();
}
