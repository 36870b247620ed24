// vx-sample-target OUT.ddd: writes the sample panel, one widget of every kind on its
// start page, for VX-Engine, and beside it the tags file OUT.dtags that the engine's
// "Tags" window lists. Both destinations are looked at before either is written, and
// both files are complete in their folders before either replaces its destination, so
// a run that fails leaves an older pair as it was.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/sys/FileDestination.h"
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

// One of the two files: the name given, the name a write replaces, and the file made.
struct Output {
    explicit Output(std::filesystem::path name) : path(std::move(name)) {}

    std::filesystem::path path;
    std::filesystem::path destination;
    ReplacementFile file;
};

// Looks at what the write would meet; 0 when it may go ahead.
int check(Output& output)
{
    if (const int error = ReplacementFile::Check(output.path, {}, &output.destination))
        return fail(FileErrors::Text(error, output.path));
    return 0;
}

// The whole file, made beside its destination without replacing it; 0 on success.
int stage(Output& output, std::span<const uint8_t> bytes)
{
    int error = output.file.Create(output.destination);
    if (error == 0)
        error = output.file.Write(bytes);
    return error == 0 ? 0 : fail(FileErrors::Text(error, output.path));
}

} // namespace

int main(int argc, char** argv)
{
    // A file size limit is a write error like any other, not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc != 2 || argv[1][0] == '\0')
        return fail("usage: vx-sample-target OUT.ddd");
    Output target(argv[1]);
    Output tags(std::filesystem::path(target.path).replace_extension(".dtags"));
    for (Output* output : {&target, &tags})
        if (const int refused = check(*output))
            return refused;
    // Written one after the other, the second would replace the first.
    if (FileDestination::SameDestination(target.path, tags.path))
        return fail(tags.path.string() + " leads to the same file as " + target.path.string() + ".");

    std::string error;
    const std::vector<uint8_t> bytes = vx::test::SampleTarget::build(&error);
    if (bytes.empty())
        return fail(error);
    const std::string tagsFile = vx::test::sampleTagsFile();
    // A destination that cannot be written (its folder missing) fails here, before
    // either file is replaced.
    if (const int failed = stage(target, bytes))
        return failed;
    if (const int failed = stage(tags, {reinterpret_cast<const uint8_t*>(tagsFile.data()), tagsFile.size()}))
        return failed;
    for (Output* output : {&target, &tags})
        if (const int error = output->file.Commit(output->destination, ReplacementFile::Durability::Synced))
            return fail(FileErrors::Text(error, output->path));
    return 0;
}
