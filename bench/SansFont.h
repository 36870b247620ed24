#pragma once
// What the text benchmarks draw with: one font file and no registry, a 16 px request,
// and the renderer's trace lines kept out of the report.

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

#include "foundation/TextHelpers.h"
#include "foundation/text/DFontCatalogue.h"
#include "foundation/text/DTextRenderer.h"

namespace bench {

inline const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The renderer's trace lines would drown the report.
class QuietStdout {
public:
    QuietStdout()
    {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }

private:
    int m_saved = -1;
};

// One font file, no registry: what the glyph benchmarks draw with.
class OneFile final : public DFontSource {
public:
    void enumFonts(FT_Library library, DFontFaceList& faces) override
    {
        FT_Face face = nullptr;
        if (FT_New_Face(library, kSans.c_str(), 0, &face))
            return;
        auto descriptor = std::make_unique<DFontFileDescriptor>();
        descriptor->absPath = DString(utf8ToWide(kSans));
        descriptor->friendlyName = DString(u"Sans");
        descriptor->describe(face);
        descriptor->fileExists = 1;
        FT_Done_Face(face);
        faces.push_back(std::move(descriptor));
    }
    const DFontFileDescriptor* findFace(const DTextDescriptor&, const DFontFaceList& faces) override
    {
        return faces.empty() ? nullptr : faces.front().get();
    }
    void saveFaces(const DFontFaceList&) override {}
};

inline DTextDescriptor sans16(DTextRenderer& renderer)
{
    DTextDescriptor descriptor;
    descriptor.size = 16;
    descriptor.colour = 0xFF000000u;
    descriptor.face = renderer.findFace(descriptor);
    return descriptor;
}

} // namespace bench
