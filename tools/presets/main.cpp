// vx-presets FOLDER SIZE...: writes one project preset per page size ("800x480") into
// FOLDER, named after the size, each with the project's default target settings but its
// page size. The build runs it over the page-size box's sizes, so a fresh program folder
// offers them under New.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "editor/project/CTargetSettings.h"
#include "editor/project/tags/CPreset.h"
#include "foundation/TextHelpers.h"

namespace {

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(uint8_t(c)); });
}

// Width, "x", height: the form of a project's page size.
bool isPageSize(std::string_view text)
{
    const std::size_t cross = text.find('x');
    return cross != std::string_view::npos && allDigits(text.substr(0, cross)) && allDigits(text.substr(cross + 1));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: vx-presets FOLDER SIZE...\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (int index = 2; index < argc; ++index) {
        const std::string_view size(argv[index]);
        if (!isPageSize(size)) {
            std::fprintf(stderr, "%s: not a page size (width x height)\n", argv[index]);
            return 2;
        }
        CTargetSettings settings;
        settings.pageSize = utf8ToWide(size);
        const std::filesystem::path path = folder / (std::string(size) + ".dpst");
        if (const std::u16string message = CPreset::WritePreset(path, settings); !message.empty()) {
            std::fprintf(stderr, "%s\n", wideToUtf8(message).c_str());
            return 1;
        }
    }
    return 0;
}
