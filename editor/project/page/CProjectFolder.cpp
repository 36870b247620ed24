#include "editor/project/page/CProjectFolder.h"

#include <system_error>

void CProjectFolder::SetFromPath(const std::filesystem::path& path)
{
    std::filesystem::path folder;
    if (!path.empty()) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        const std::filesystem::path spelled = error ? path : absolute;
        // The folder the kernel opened the file in: a linked folder is followed before a
        // ".." after it is taken, which the spelling alone cannot tell.
        folder = std::filesystem::weakly_canonical(spelled.parent_path(), error);
        if (error)
            folder = spelled.lexically_normal().parent_path();
    }
    std::scoped_lock hold(m_lock);
    m_folder = std::move(folder);
}

std::filesystem::path CProjectFolder::Get() const
{
    std::scoped_lock hold(m_lock);
    return m_folder;
}
