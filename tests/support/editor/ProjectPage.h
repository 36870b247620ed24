#pragma once
// A page of a project saved in a folder, answering its objects as a project's page does
// (the object tests link no project): their previews take relative files from there.

#include <filesystem>
#include <utility>

#include "editor/document/CObjectTypeTable.h"
#include "editor/document/CSelectable.h"

namespace vx::test {

class ProjectPage : public CSelectable {
public:
    // An empty folder: a project not saved yet.
    explicit ProjectPage(std::filesystem::path folder = {}) : CSelectable(kPageObjectType), m_folder(std::move(folder)) {}

    std::filesystem::path GetProjectFolder() const override { return m_folder; }

private:
    std::filesystem::path m_folder;
};

} // namespace vx::test
