/*
 * Records picture files that failed to load and later turns each one into a compile warning.
 */
#include "editor/objects/shared/CUnreadablePictures.h"

#include "editor/document/CompileDiagnostic.h"
#include "editor/objects/shared/CObjectRecordWriter.h"
#include "foundation/TextHelpers.h"
#include "foundation/image/CWinFreeImage.h"

void CUnreadablePictures::Keep(std::u16string_view caption, const std::filesystem::path& path)
{
    // A file whose declared size exceeds the engine's bounds is skipped, because that case is
    // reported separately.
    if (!path.empty() && !CWinFreeImage::ExceedsBounds(path))
        m_files.push_back({std::u16string(caption), path});
}

void CUnreadablePictures::Warn(const CEditorObject& object, CObjectCompileContext& context) const
{
    for (const File& file : m_files)
        CObjectRecordWriter::Warn(object, CompileDiagnostic::PictureUnreadable, u"object property",
                                  file.caption + u" " + utf8ToWide(file.path.string()), context);
}
