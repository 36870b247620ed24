// Memory of a text object holding 1 MiB of text: the peak of the bytes allocated while
// its picture is laid out and drawn (the text itself made beforehand), per character the
// object's rectangle shows. The global allocation functions are replaced to count.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>
#include <vector>

#include "bench/SansFont.h"
#include "foundation/DString.h"
#include "foundation/text/DRendererBitmap.h"

namespace {

std::atomic<int64_t> g_current{0};
std::atomic<int64_t> g_peak{0};

void* counted(void* memory)
{
    if (!memory)
        throw std::bad_alloc();
    const int64_t now = g_current.fetch_add(int64_t(malloc_usable_size(memory))) + int64_t(malloc_usable_size(memory));
    int64_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return memory;
}

void release(void* memory)
{
    if (memory) {
        g_current.fetch_sub(int64_t(malloc_usable_size(memory)));
        std::free(memory);
    }
}

} // namespace

void* operator new(std::size_t size) { return counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size) { return counted(std::malloc(size ? size : 1)); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }

namespace {

// The text of a panel's text object, 1 MiB of UTF-16 code units of words, in the
// object's 300 x 220 rectangle, wrapped.
void BM_TextObjectPeakBytesPerShownCharacter(benchmark::State& state)
{
    bench::QuietStdout quiet;
    foundation::DRendererBitmap bitmaps(std::make_unique<bench::OneFile>());
    DTextRenderer& renderer = bitmaps.textRenderer();
    renderer.enumFonts();
    DTextDescriptor descriptor = bench::sans16(renderer);
    descriptor.wrap = 1;
    std::u16string words;
    constexpr std::size_t kUnits = 1u << 20;
    while (words.size() < kUnits)
        words += u"lorem ipsum dolor sit amet ";
    words.resize(kUnits);
    const DString text(words.c_str());
    const foundation::DRect rect{0, 0, 299, 219};

    // What the rectangle shows: the code points of the lines laid out.
    int64_t shown = 0;
    {
        foundation::DRendererBitmap::Glyphs glyphs;
        std::vector<foundation::DRendererBitmap::Line> lines;
        foundation::DRect box = rect;
        (void)foundation::DRendererBitmap::layoutText(text, renderer, box, glyphs, lines, descriptor);
        int64_t start = 0;
        for (const auto& line : lines) {
            shown += std::max<int64_t>(0, int64_t(line.last) + 1 - start);
            start = std::max<int64_t>(start, int64_t(line.last) + 1);
        }
    }

    int64_t peakBytes = 0;
    for (auto _ : state) {
        const int64_t before = g_current.load();
        g_peak = before;
        foundation::DBitmap* bitmap =
            bitmaps.renderText({300, 220}, text, renderer, rect, descriptor, foundation::DRendererBitmap::AlphaMode::CopyAlpha);
        benchmark::DoNotOptimize(bitmap);
        bitmaps.release(bitmap);
        peakBytes = g_peak.load() - before;
    }
    state.counters["shown_characters"] = double(shown);
    state.counters["peak_bytes"] = double(peakBytes);
    state.counters["peak_bytes_per_shown_character"] = shown > 0 ? double(peakBytes) / double(shown) : 0.0;
}
BENCHMARK(BM_TextObjectPeakBytesPerShownCharacter)->Unit(benchmark::kMillisecond);

} // namespace
