#pragma once
// The folder of the project file, shared by the project and its pages: the project
// changes it when it is opened or saved under another name, and the background worker
// reads it through a page while it draws an object's preview.

#include <filesystem>
#include <mutex>

class CProjectFolder {
public:
    // The folder of path as the kernel finds it (links followed, "." and ".." taken where
    // they lead), made absolute against the working folder of now, so that no later change
    // of that folder moves the project's files; empty for an empty path.
    void SetFromPath(const std::filesystem::path& path);
    std::filesystem::path Get() const;

private:
    mutable std::mutex m_lock;
    std::filesystem::path m_folder;
};
