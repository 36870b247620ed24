#pragma once
// The two folders a project's "relFile" values are taken from. Compiles carry them in
// their context; an object's preview asks its page, which asks its project.

#include <filesystem>

struct CFileFolders {
    // The folder of the project file, absolute; empty for a project not saved yet, whose
    // relative values then name no file.
    std::filesystem::path project;
    // The folder "%name" values lie in: the placeholders beside the program.
    std::filesystem::path placeholders;
};
