/*
 * Brings up and takes down the shared services that a compile relies on. The constructor starts
 * every thread, loads the styles, initialises the image library and its decoder listener, and
 * enumerates the fonts when asked to. The destructor releases the image library, the shared
 * compression memory and the fonts in that fixed order, reports each step to the observer, and
 * clears the styles last.
 */
#include "editor/project/compile/CCompileStartup.h"

#include <FreeImage.h>

#include "editor/project/compile/CParallelRun.h"
#include "editor/objects/CObjectFonts.h"
#include "editor/objects/CProgramFolder.h"
#include "editor/objects/CStyles.h"
#include "foundation/CCompressedBuffer.h"
#include "foundation/image/CWinFreeImage.h"
#include "foundation/text/DRendererBitmap.h"

CCompileStartup::CCompileStartup(const std::filesystem::path& stylesFolder, Fonts fonts)
    : m_threads(std::make_unique<CParallelRun>(0))
{
    m_threads->StartEveryThread();
    // Connections a program without views needs are installed here, before anything
    // can reach the document.
    CStyles::Get().Reload(stylesFolder.empty() ? CProgramFolder::Styles() : stylesFolder);
    FreeImage_Initialise(FALSE);
    CWinFreeImage::ListenToDecoders();
    if (fonts == Fonts::Now)
        EnumerateFonts();
}

CCompileStartup::~CCompileStartup()
{
    const auto released = [this](Released step) {
        // The observer is optional; without one, the steps pass unreported.
        if (m_observer)
            m_observer(step);
    };
    FreeImage_DeInitialise();
    released(Released::ImageLibrary);
    CCompressedBuffer::FreeShared();
    released(Released::CompressionMemory);
    if (m_renderer) {
        // The objects are detached from the renderer before it is cleared and destroyed, so the
        // font helper no longer refers to it.
        CObjectFonts::Use(nullptr);
        (void)m_renderer->textRenderer().clear();
        m_renderer.reset();
    }
    // Reported even when the fonts were never enumerated.
    released(Released::Fonts);
    CStyles::Get().Clear();
}

void CCompileStartup::EnumerateFonts()
{
    // A second call does nothing, so callers using Fonts::Later may call it again without harm.
    if (m_renderer)
        return;
    m_renderer = std::make_unique<foundation::DRendererBitmap>();
    m_renderer->textRenderer().enumFonts();
    CObjectFonts::Use(m_renderer.get());
}
