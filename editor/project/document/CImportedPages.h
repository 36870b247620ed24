#pragma once
// Where the pages of an import stand among the project's, once the whole document is
// read. Each keeps the name and the original name its document gives it unless a page
// of the project (or one before it in the import) has it, or the project refers to it:
// a taken name is made unique, and a taken original name gives way to the page's name,
// itself made unique when another imported page has it as original name or is referred
// to by it. The imported pages' references then follow their pages; one that reached no
// page of the imported project reaches none of this one either.
//
//   CImportedPages placing(project.TakenPageNames());
//   for each imported page: placing.Gather(page);
//   placing.Place(pages);
//   for each imported page: placing.RenameReferences(page);

#include <map>
#include <memory>
#include <span>
#include <string>

#include "editor/document/CNameIndex.h"

class CPage;
class CSelectable;

class CImportedPages {
public:
    // taken: every name the project's pages hold and every page name it refers to.
    explicit CImportedPages(CNameIndex taken);

    // The names of an imported page as its document holds them, and what it and its
    // objects refer to.
    void Gather(const CPage& page);
    // Settles the names of the imported pages, in order.
    void Place(std::span<const std::unique_ptr<CPage>> pages);
    // The "Go to page X" actions and page properties of the page and its objects follow
    // the pages placed.
    void RenameReferences(CPage& page);

    // A reference of an imported page renamed so that it reaches the page it reached in
    // its own project; true when it changed.
    bool Rename(std::u16string& reference);

private:
    void GatherReferences(const CSelectable& owner);
    void RenameReferences(CSelectable& owner);
    std::u16string NewName(std::u16string_view name);

    CNameIndex m_taken;
    // What a new name avoids: the project's names, and every name of the import.
    CNameIndex m_fresh;
    CNameIndex m_originals;
    CNameIndex m_references;
    // Imported original names that reach another page now.
    std::map<std::u16string, std::u16string, std::less<>> m_renames;
};
