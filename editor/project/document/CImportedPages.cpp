/*
 * Settles the names of the pages an import has read against an index of the project's taken names.
 * Gather records every name and page reference of each imported page into m_fresh, m_originals and
 * m_references. Place then decides, page by page, whether the name or original name is taken, and
 * records in m_renames which imported original names now lead to another page. RenameReferences
 * rewrites the action scripts and page properties through Rename, which reads m_renames and may
 * add to it. Place must follow every Gather, because its checks read the indexes that Gather
 * fills.
 */
#include "editor/project/document/CImportedPages.h"

#include "editor/document/CActionCompiler.h"
#include "editor/document/CPropertyBase.h"
#include "editor/document/CPropertyValue.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectSettings.h"
#include "editor/project/document/CScriptRewriter.h"
#include "editor/project/document/CTagRenames.h"
#include "editor/project/page/CPage.h"
#include "editor/project/page/CPageReferences.h"

// m_fresh starts as a copy of the taken names, so new names avoid those as well as the names of
// the import.
CImportedPages::CImportedPages(CNameIndex taken) : m_taken(std::move(taken)), m_fresh(m_taken) {}

void CImportedPages::Gather(const CPage& page)
{
    // Both names go into m_fresh, so NewName never makes a name that an imported page still holds.
    for (const std::u16string* name : {&page.GetName(), &page.GetOriginalName()})
        m_fresh.Add(*name);
    m_originals.Add(page.GetOriginalName());
    GatherReferences(page);
    for (const auto& object : page.GetObjects())
        GatherReferences(*object);
}

void CImportedPages::GatherReferences(const CSelectable& owner)
{
    // The scripts were stored in the current form while they were read.
    CPageReferences::Collect(owner, CProjectSettings::kFormatVersion, m_fresh);
    // m_references is kept apart from m_fresh so that Place can tell which names the imported
    // pages refer to.
    CPageReferences::Collect(owner, CProjectSettings::kFormatVersion, m_references);
}

std::u16string CImportedPages::NewName(std::u16string_view name)
{
    std::u16string made = CProject::UniquePageName(name, m_fresh);
    // Adding the result keeps two calls from returning the same name.
    m_fresh.Add(made);
    return made;
}

void CImportedPages::Place(std::span<const std::unique_ptr<CPage>> pages)
{
    CNameIndex placedNames;
    CNameIndex placedOriginals;
    CNameIndex seenOriginals;
    for (const auto& page : pages) {
        const std::u16string name = page->GetName();
        const std::u16string original = page->GetOriginalName();
        // References to an original name reach the first page that has it.
        const bool first = !seenOriginals.Contains(original);
        seenOriginals.Add(original);
        // Example: an imported page named "Menu" has the original name "Main", and "Main" is in
        // m_taken, so originalTaken is true. If another imported page has "Menu" as its original
        // name, nameTaken forces a new name, and "Main" then maps to that new name in m_renames.
        const bool originalTaken = m_taken.Contains(original) || placedOriginals.Contains(original);
        // A taken original name becomes the page's name, which must then be free as one.
        const bool nameTaken = m_taken.Contains(name) || placedNames.Contains(name)
            || (originalTaken && (m_originals.Contains(name) || m_references.Contains(name)));
        if (nameTaken)
            page->SetName(NewName(name));
        if (originalTaken) {
            // Only the first page with a repeated original name gets the entry, since that is the
            // page its references reached.
            if (first)
                m_renames.emplace(original, page->GetName());
            page->SetOriginalName(page->GetName());
        }
        placedNames.Add(page->GetName());
        placedOriginals.Add(page->GetOriginalName());
    }
}

bool CImportedPages::Rename(std::u16string& reference)
{
    const std::u16string_view text = CActionCompiler::TrimArgument(reference);
    // An empty or blank argument is left unchanged.
    if (text.empty())
        return false;
    auto found = m_renames.find(text);
    if (found == m_renames.end()) {
        // A reference to a page gone from the imported project must not reach one here.
        if (m_originals.Contains(text) || !m_taken.Contains(text))
            return false;
        // A name the project holds, which the import neither renamed nor had as an original name,
        // gets a fresh name. It is recorded so that every later reference to it agrees.
        found = m_renames.emplace(std::u16string(text), NewName(text)).first;
    }
    reference = found->second;
    return true;
}

void CImportedPages::RenameReferences(CPage& page)
{
    // The cast selects the overload for the page's own properties; the page's objects follow.
    RenameReferences(static_cast<CSelectable&>(page));
    for (const auto& object : page.GetObjects())
        RenameReferences(*object);
}

void CImportedPages::RenameReferences(CSelectable& owner)
{
    const auto rename = [this](std::u16string& name) { return Rename(name); };
    if (CPropertyBase* script = owner.FindProperty(CTagRenames::kBehavior, CTagRenames::kActionScript)) {
        std::u16string text = script->GetValueText();
        // The script is written back only when the rewriter reports a change.
        if (CScriptRewriter::Rewrite(text, CProjectSettings::kFormatVersion, {{}, rename}))
            script->SetValue(CPropertyValue(text));
    }
    for (CPropertyBase* property : CPageReferences::PageProperties(owner))
        if (std::u16string name = property->GetListValue(); Rename(name))
            property->SetValue(CPropertyValue(name));
}
