#pragma once
// The names a person can lay where a program writes a companion file beside its target
// (the ".tags" listing, the ".dtags" tags file): links that lead to the target, with and
// without a target there, links that lead elsewhere or into a folder that is missing, and
// a hard link of the target. Each program's tests run the same table and say what it must
// do with each kind; a folder's state is taken before and after, to show what changed.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace vx::test {

enum class CompanionKind {
    LeadsToTheTarget,   // one name with the target, links followed
    LeadsElsewhere,     // a dangling link to a name of its own
    IntoMissingFolder,  // a dangling link into a folder that does not exist
    HardLink,           // another name of the target's file
};

struct CompanionCase {
    const char* what;
    CompanionKind kind;
    // Lays the target and the companion as file names of folder.
    std::function<void(const std::filesystem::path& folder, const std::string& target, const std::string& companion)>
        lay;
};

inline constexpr std::string_view kOlderTarget = "an older target";

inline std::vector<CompanionCase> companionCases()
{
    namespace fs = std::filesystem;
    using Folder = const fs::path&;
    using Name = const std::string&;
    const auto older = [](Folder folder, Name target) { writeFile(folder / target, std::string(kOlderTarget)); };
    return {
        {"a link to the target", CompanionKind::LeadsToTheTarget,
         [older](Folder folder, Name target, Name companion) {
             older(folder, target);
             fs::create_symlink(target, folder / companion);
         }},
        {"a link to a target not written yet", CompanionKind::LeadsToTheTarget,
         [](Folder folder, Name target, Name companion) { fs::create_symlink(target, folder / companion); }},
        {"an absolute link through a linked folder to a target not written yet", CompanionKind::LeadsToTheTarget,
         [](Folder folder, Name target, Name companion) {
             fs::create_directory_symlink(".", folder / "here");
             fs::create_symlink(folder / "here" / target, folder / companion);
         }},
        {"two links to one file not written yet", CompanionKind::LeadsToTheTarget,
         [](Folder folder, Name target, Name companion) {
             fs::create_symlink("real", folder / target);
             fs::create_symlink("real", folder / companion);
         }},
        {"a dangling link to a name of its own", CompanionKind::LeadsElsewhere,
         [older](Folder folder, Name target, Name companion) {
             older(folder, target);
             fs::create_symlink("elsewhere", folder / companion);
         }},
        {"a dangling link into a missing folder", CompanionKind::IntoMissingFolder,
         [older](Folder folder, Name target, Name companion) {
             older(folder, target);
             fs::create_symlink("nowhere/x", folder / companion);
         }},
        {"a hard link of the target", CompanionKind::HardLink,
         [older](Folder folder, Name target, Name companion) {
             older(folder, target);
             fs::create_hard_link(folder / target, folder / companion);
         }},
    };
}

// Every name of folder with what it holds: a link's target after "-> ", a file's bytes.
inline std::map<std::string, std::string> folderState(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> state;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            state[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            state[name] = readFile(entry.path());
        else
            state[name] = "(folder)";
    }
    return state;
}

// Whether the two names are one file.
inline bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second)
{
    std::error_code error;
    return std::filesystem::equivalent(first, second, error);
}

} // namespace vx::test
