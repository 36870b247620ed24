// A chunk with a 20 MB body written in 64 KB writes and closed (the size patch and the
// CRC read back in blocks): what a compile pays for its largest chunks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "foundation/DMemoryStream.h"
#include "foundation/DRIFFFile.h"
#include "foundation/target/TargetFormat.h"

namespace {

constexpr std::size_t kBodyBytes = 20u << 20;
constexpr std::size_t kWriteBytes = 64u << 10;

void BM_RiffWriteAndClose20MB(benchmark::State& state)
{
    std::vector<uint8_t> body(kBodyBytes);
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = uint8_t(i * 17 + (i >> 12));
    for (auto _ : state) {
        DMemoryStream stream;
        DRIFFFile root(stream, target::kChunkRiff, target::kFormProject);
        DRIFFFile chunk(root, target::kChunkFont);
        for (std::size_t at = 0; at < body.size(); at += kWriteBytes)
            chunk.write(body.data() + at, std::min(kWriteBytes, body.size() - at));
        const uint64_t start = chunk.close();
        benchmark::DoNotOptimize(start);
        benchmark::DoNotOptimize(root.close());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.size()));
}

} // namespace

BENCHMARK(BM_RiffWriteAndClose20MB)->Unit(benchmark::kMillisecond)->UseRealTime();
