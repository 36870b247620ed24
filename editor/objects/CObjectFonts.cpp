/*
 * Holds the one bitmap renderer installed with Use in a file-level pointer and answers font
 * questions through its text renderer, taking that renderer's lock around each look at the faces.
 * Every query answers nothing while no renderer is installed.
 */
#include "editor/objects/CObjectFonts.h"

#include <mutex>

#include "editor/objects/CEditorObject.h"
#include "editor/objects/shared/CObjectRecordWriter.h"
#include "foundation/text/DRendererBitmap.h"

namespace {
foundation::DRendererBitmap* g_renderer = nullptr;
}

void CObjectFonts::Use(foundation::DRendererBitmap* renderer)
{
    g_renderer = renderer;
}

foundation::DRendererBitmap* CObjectFonts::Renderer()
{
    return g_renderer;
}

std::vector<const DFontFileDescriptor*> CObjectFonts::FacesOf(std::u16string_view family)
{
    std::vector<const DFontFileDescriptor*> found;
    if (!g_renderer || family.empty())
        return found;
    DTextRenderer& text = g_renderer->textRenderer();
    std::scoped_lock lock(text.renderLock());
    // Null entries in the face list are skipped; each face whose friendly name matches exactly is
    // returned, in list order.
    for (const auto& face : text.faces())
        if (face && face->friendlyName.view() == family)
            found.push_back(face.get());
    return found;
}

const DFontFileDescriptor* CObjectFonts::FindFace(const DTextDescriptor& descriptor)
{
    foundation::DRendererBitmap* renderer = Renderer();
    if (!renderer)
        return nullptr;
    DTextRenderer& fonts = renderer->textRenderer();
    std::scoped_lock lock(fonts.renderLock());
    return fonts.findFace(descriptor);
}

void CObjectFonts::WarnUnloadable(const CEditorObject& object, CObjectCompileContext& context)
{
    // Every program compiles with its fonts enumerated; a compile without text services
    // (a test of an object's words) has no font to name.
    if (!Renderer())
        return;
    const DTextDescriptor descriptor = object.GetTextDescriptor();
    // The warning names the descriptor's family, not a face, since no face was found.
    if (!FindFace(descriptor))
        CObjectRecordWriter::Warn(object, CompileDiagnostic::FontUnloadable, u"font", descriptor.family.view(), context);
}
