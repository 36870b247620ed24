// vx-sample-target OUT.ddd: writes the sample panel, one widget of every kind on its
// start page, for VX-Engine, and beside it the tags file OUT.dtags that the engine's
// "Tags" window lists. Both destinations are looked at before either is written, and
// each file replaces its destination whole or not at all, so a run that fails leaves an
// older pair as it was.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/sys/FileErrors.h"
#include "platform/sys/ReplacementFile.h"
#include "tests/support/SampleTarget.h"
#include "tests/support/TagsFileWriter.h"

namespace {

int fail(const std::string& message)
{
    std::fprintf(stderr, "vx-sample-target: %s\n", message.c_str());
    return 1;
}

// What a write to path would meet, said; 0 when it may go ahead.
int check(const std::filesystem::path& path)
{
    if (const int error = ReplacementFile::Check(path, {}))
        return fail(FileErrors::Text(error, path));
    return 0;
}

// Replaces path by bytes whole; 0 on success.
int writeReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    if (const int error = ReplacementFile::Replace(path, bytes, {}))
        return fail(FileErrors::Text(error, path));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A file size limit is a write error like any other, not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc != 2 || argv[1][0] == '\0')
        return fail("usage: vx-sample-target OUT.ddd");
    const std::filesystem::path out = argv[1];
    std::filesystem::path tags = out;
    tags.replace_extension(".dtags");
    for (const std::filesystem::path& destination : {out, tags})
        if (const int refused = check(destination))
            return refused;

    std::string error;
    const std::vector<uint8_t> bytes = vx::test::SampleTarget::build(&error);
    if (bytes.empty())
        return fail(error);

    if (const int failed = writeReplacing(out, bytes))
        return failed;
    const std::string tagsFile = vx::test::sampleTagsFile();
    return writeReplacing(tags, {reinterpret_cast<const uint8_t*>(tagsFile.data()), tagsFile.size()});
}
