// The ".vxp"/".vxt" reader: header, check value and inflate over any bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "editor/project/document/CHeadlessConnection.h"
#include "editor/project/wrapper/CProjectFileWrapper.h"

// A program without views: the model's changes keep their marks on the project alone.
const CHeadlessConnection g_headlessConnection;

namespace {

void decodeAndRoundTrip(std::span<const uint8_t> file)
{
    const auto result = CProjectFileWrapper::Decode(file);
    // What reads back must write again into a file that reads back the same.
    if (result.status == CProjectFileWrapper::ReadStatus::Ok && !result.xml.empty()) {
        const auto again = CProjectFileWrapper::Decode(CProjectFileWrapper::Encode(result.xml));
        if (again.xml != result.xml)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> input(data, size);
    // As given: the header and the check value themselves.
    decodeAndRoundTrip(input);
    // With the check value made over the body, so that a mutated body reaches the
    // inflate and the stored-length check behind it.
    if (size >= CProjectFileWrapper::kHeaderSize) {
        std::vector<uint8_t> repaired(input.begin(), input.end());
        const uint32_t check = CProjectFileWrapper::CheckValue(std::span(repaired).subspan(CProjectFileWrapper::kHeaderSize));
        for (int i = 0; i < 4; ++i)
            repaired[CProjectFileWrapper::kCheckOffset + std::size_t(i)] = uint8_t(check >> (8 * i));
        decodeAndRoundTrip(repaired);
    }
    return 0;
}
