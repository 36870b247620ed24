#pragma once
// Picture files an object's properties name that did not load while its pictures were
// collected, kept for the compile that follows: each becomes one warning "Picture file
// cannot be read (object property <caption> <path>)". A file whose header declares a size
// the engine cannot hold is not kept: it has a warning of its own.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CEditorObject;
struct CObjectCompileContext;

class CUnreadablePictures {
public:
    void Clear() { m_files.clear(); }
    // Keeps path, which the property caption names and which did not load; an empty
    // path names no file and is not kept.
    void Keep(std::u16string_view caption, const std::filesystem::path& path);
    // One warning for each file kept, in the order they were kept.
    void Warn(const CEditorObject& object, CObjectCompileContext& context) const;

private:
    struct File {
        std::u16string caption;
        std::filesystem::path path;
    };
    std::vector<File> m_files;
};
