// Text rendering: glyphs per second from a warm and a cold glyph cache (16 px,
// anti-aliased), strings laid out and rendered per second, and font enumeration at
// start-up with an empty and a filled registry cache.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "foundation/TextHelpers.h"
#include "foundation/text/DFontCatalogue.h"
#include "foundation/text/DRendererBitmap.h"
#include "foundation/text/DTextRenderer.h"
#include "platform/sys/Registry.h"
#include "bench/SansFont.h"

namespace {

using bench::OneFile;
using bench::QuietStdout;
using bench::sans16;

// The settings the enumeration benchmarks write go to a folder of their own.
const bool g_privateSettings = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "vx-bench-text").string();
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    return true;
}();

void renderPrintable(benchmark::State& state, DTextRenderer& renderer)
{
    DTextTexture texture;
    for (uint32_t code = 32; code < 127; ++code)
        benchmark::DoNotOptimize(renderer.getGlyphTexture(code, texture));
    state.SetItemsProcessed(state.items_processed() + 95);
}

void BM_GlyphsWarm(benchmark::State& state)
{
    QuietStdout quiet;
    DTextRenderer renderer(std::make_unique<OneFile>());
    renderer.enumFonts();
    DTextDescriptor descriptor = sans16(renderer);
    (void)renderer.setupScaler(descriptor);
    for (auto _ : state)
        renderPrintable(state, renderer);
}
BENCHMARK(BM_GlyphsWarm);

void BM_GlyphsCold(benchmark::State& state)
{
    QuietStdout quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto renderer = std::make_unique<DTextRenderer>(std::make_unique<OneFile>());
        renderer->enumFonts();
        DTextDescriptor descriptor = sans16(*renderer);
        state.ResumeTiming();
        (void)renderer->setupScaler(descriptor);
        renderPrintable(state, *renderer);
        state.PauseTiming();
        renderer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GlyphsCold);

// A renderer over the one file and a wrapped 16 px request for a panel-like string.
struct StringSetup {
    StringSetup() : bitmaps(std::make_unique<OneFile>()), renderer(bitmaps.textRenderer())
    {
        renderer.enumFonts();
        descriptor = sans16(renderer);
        descriptor.wrap = 1;
    }
    foundation::DRendererBitmap bitmaps;
    DTextRenderer& renderer;
    DTextDescriptor descriptor;
    const DString text{u"Tank 3 level 42 % - pump running"};
};

void BM_StringsLaidOut(benchmark::State& state)
{
    QuietStdout quiet;
    StringSetup setup;
    foundation::DRendererBitmap::Glyphs glyphs;
    std::vector<foundation::DRendererBitmap::Line> lines;
    for (auto _ : state) {
        foundation::DRect rect{0, 0, 159, 59};
        benchmark::DoNotOptimize(
            foundation::DRendererBitmap::layoutText(setup.text, setup.renderer, rect, glyphs, lines, setup.descriptor));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StringsLaidOut);

void BM_StringsRendered(benchmark::State& state)
{
    QuietStdout quiet;
    StringSetup setup;
    for (auto _ : state) {
        foundation::DBitmap* bitmap =
            setup.bitmaps.renderText({160, 60}, setup.text, setup.renderer, {0, 0, 159, 59}, setup.descriptor,
                                     foundation::DRendererBitmap::AlphaMode::CopyAlpha);
        benchmark::DoNotOptimize(bitmap);
        setup.bitmaps.release(bitmap);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StringsRendered);

void forgetCache()
{
    Registry registry;
    registry.remove("FontCache");
    (void)registry.sync();
}

// Start-up with an empty cache: every installed file is opened.
void BM_EnumerateFontsCold(benchmark::State& state)
{
    QuietStdout quiet;
    for (auto _ : state) {
        state.PauseTiming();
        forgetCache();
        DTextRenderer renderer;
        state.ResumeTiming();
        renderer.enumFonts();
        benchmark::DoNotOptimize(renderer.faces().size());
    }
}
BENCHMARK(BM_EnumerateFontsCold)->Unit(benchmark::kMillisecond);

// Start-up after an earlier run saved its cache: the files are known already.
void BM_EnumerateFontsWarm(benchmark::State& state)
{
    QuietStdout quiet;
    forgetCache();
    {
        DTextRenderer renderer;
        renderer.enumFonts();
        (void)renderer.clear();
    }
    for (auto _ : state) {
        DTextRenderer renderer;
        renderer.enumFonts();
        benchmark::DoNotOptimize(renderer.faces().size());
    }
}
BENCHMARK(BM_EnumerateFontsWarm)->Unit(benchmark::kMillisecond);

} // namespace
