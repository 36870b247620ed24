#include "editor/project/compile/CTargetDriver.h"

#include <cerrno>
#include <string>

#include "editor/document/CPropertyValue.h"
#include "editor/project/CFileAccess.h"
#include "editor/project/compile/CProjectCompiler.h"
#include "editor/project/compile/CRibbonFields.h"
#include "editor/project/compile/CompileMessages.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectOutput.h"
#include "editor/project/document/CProjectPrompts.h"
#include "editor/project/document/ProjectMessages.h"
#include "editor/project/download/CSerialZhProtocol.h"
#include "editor/project/tags/CProjectTags.h"
#include "platform/sys/FileDestination.h"
#include "platform/sys/FileErrors.h"
#include "platform/sys/ReplacementFile.h"

namespace {

constexpr std::string_view kListingExtension = ".tags";
// Said after the listing's own error when its older file stays beside the new target.
constexpr std::u16string_view kListingNotRemoved = u" could not be removed; it does not describe this target.";
// Between the listing's path and the target's, when a link makes them one name.
constexpr std::u16string_view kLeadsToTheTarget = u" leads to the target file ";

// The tags the objects name that the tags pane does not hold yet.
void registerObjectTags(CProject& project)
{
    project.ForEachPage([&project](CPage& page) {
        page.TakeEditorObjects();
        (void)page.RegisterTags(project.Tags());
    });
}

// Whether a look at the listing's destination (ReplacementFile::Check) stops the save
// before anything is written. A name too long for the file system is let through: no
// file can lie under it, so the target goes out without a listing. So does a listing that
// a sticky folder keeps for another owner, which only fails to be written.
bool refusesSave(int listingCheck)
{
    return listingCheck != 0 && listingCheck != ENAMETOOLONG && listingCheck != FileErrors::kKeptForItsOwner;
}

} // namespace

CTargetDriver::CTargetDriver(CProject& project, CSerialZhProtocol* protocol) : m_project(project), m_protocol(protocol)
{
}

CTargetDriver::~CTargetDriver()
{
    if (m_project.IsDownloading() && m_protocol) {
        (void)m_protocol->FinishDownload();
        m_project.SetDownloading(false);
    }
}

void CTargetDriver::Compile()
{
    CCompiledTarget compiled = CProjectCompiler::Compile(m_project, CCompileOptions{.pageDone = m_pageDone});
    m_binary = std::move(compiled.bytes);
    m_result = compiled.result;
    ++m_compileCount;
    m_project.ClearTargetStale();
}

void CTargetDriver::Rebuild()
{
    if (!m_project.IsTargetStale())
        return;
    m_binary.clear();
    m_listing.clear();
    m_result = 0;
    registerObjectTags(m_project);
    // Places the "memory" tags the compile resolves; the listing of those places is kept
    // with the binary, for every file it is written to.
    m_listing = CProjectTags::ListingBytes(m_project.Tags().AllocateMemoryTags());
    Compile();
}

bool CTargetDriver::AcceptResult()
{
    if ((m_result & kCompileError) != 0) {
        m_project.Prompts().ShowMessage(CompileMessages::kErrorsFound);
        return false;
    }
    if ((m_result & kCompileWarning) != 0)
        m_project.Prompts().ShowMessage(CompileMessages::kWarningsFound);
    return true;
}

bool CTargetDriver::SaveTargetBinary(const std::filesystem::path& path)
{
    if (m_project.IsDownloading()) {
        m_project.Prompts().ShowMessage(ProjectMessages::kDownloadInProgress);
        return false;
    }
    std::filesystem::path listingPath = path;
    listingPath += kListingExtension;
    // A destination that is refused costs no compile: the project being compiled, a
    // special file and a protected file are told apart before anything is written.
    const FileIdentity& input = m_project.GetFileIdentity();
    if (const int refused = ReplacementFile::Check(path, input)) {
        ShowWriteFailure(refused, path);
        return false;
    }
    // The listing is checked with it, so that a listing that cannot be replaced never
    // leaves the old one beside a new target.
    if (const int refused = ReplacementFile::Check(listingPath, input); refusesSave(refused)) {
        m_project.Prompts().ShowMessage(CFileAccess::ErrorMessage(refused, listingPath));
        return false;
    }
    // A listing written over the target would leave the listing as the target.
    if (FileDestination::SameDestination(path, listingPath)) {
        m_project.Prompts().ShowMessage(CFileAccess::PathText(listingPath) + std::u16string(kLeadsToTheTarget)
                                        + CFileAccess::PathText(path) + u".");
        return false;
    }
    CProjectOutput& output = m_project.Output();
    output.Clear();
    Rebuild();
    if (!AcceptResult())
        return false;
    output.AppendLine(CompileMessages::kSaving, CompileMessages::kSavingColor, nullptr, nullptr);
    // The target and its listing are made again by any compile: neither is waited for
    // until it is on the disk.
    if (const int error = CFileAccess::Replace(path, m_binary, m_writeSome, CFileAccess::Durability::Cached, input)) {
        ShowWriteFailure(error, path);
        output.AppendLine(CompileMessages::kLineEnd, 0, nullptr, nullptr);
        return false;
    }
    output.AppendLine(CompileMessages::kSaved, CompileMessages::kSavingColor, nullptr, nullptr);
    WriteListing(listingPath, input);
    return true;
}

void CTargetDriver::WriteListing(const std::filesystem::path& listingPath, const FileIdentity& input)
{
    const std::span<const uint8_t> bytes{reinterpret_cast<const uint8_t*>(m_listing.data()), m_listing.size()};
    const int error = CFileAccess::Replace(listingPath, bytes, m_writeSome, CFileAccess::Durability::Cached, input);
    if (error == 0)
        return;
    // The target is written: a listing from before would describe another one. What the
    // writer refused (the project itself, something that is no regular file) is none.
    std::u16string message = CFileAccess::NamingFile(listingPath, CFileAccess::ErrorMessage(error, listingPath));
    const bool olderListing = error != FileErrors::kIsTheInput && error != FileErrors::kNotARegularFile;
    if (olderListing && ReplacementFile::Remove(listingPath) != 0)
        message.append(u"\n").append(CFileAccess::PathText(listingPath)).append(kListingNotRemoved);
    m_project.Prompts().ShowMessage(message);
}

void CTargetDriver::ShowWriteFailure(int error, const std::filesystem::path& path)
{
    // The cause, where the system names one; "in use" is left for a cause it does not.
    m_project.Prompts().ShowMessage(FileErrors::KnownCause(error) ? CFileAccess::ErrorMessage(error, path)
                                                                  : std::u16string(CompileMessages::kFileInUse));
}

bool CTargetDriver::BuildTarget(const std::filesystem::path& path, const CRibbonFields& fields)
{
    CProjectSettings& settings = m_project.Settings();
    const int32_t horizontal = CPropertyValue(fields.LayerHorzPositionText()).ToInt();
    const int32_t vertical = CPropertyValue(fields.LayerVertPositionText()).ToInt();
    if (horizontal != settings.layerHorzPosition || vertical != settings.layerVertPosition) {
        settings.layerHorzPosition = horizontal;
        settings.layerVertPosition = vertical;
        m_project.SettingsChanged();
    }
    return SaveTargetBinary(path);
}

bool CTargetDriver::Download()
{
    if (m_project.IsDownloading()) {
        m_project.Prompts().ShowMessage(ProjectMessages::kDownloadAlreadyInProgress);
        return false;
    }
    m_project.Output().Clear();
    Rebuild();
    if (!AcceptResult())
        return false;
    if (!m_protocol || !m_protocol->StartDownload(m_binary)) {
        if (m_protocol)
            (void)m_protocol->FinishDownload();
        m_project.Prompts().ShowMessage(CompileMessages::kPortNotOpened);
        return false;
    }
    m_project.Output().AppendLine(CompileMessages::kDownloading, CompileMessages::kDownloadingColor, nullptr, nullptr);
    m_monitor.Reset();
    m_project.SetDownloading(true);
    return true;
}

bool CTargetDriver::PollDownload()
{
    if (!m_project.IsDownloading() || !m_protocol)
        return false;
    const CDownloadPoll poll = m_monitor.Poll(*m_protocol);
    if (!poll.output.empty()) {
        if (poll.running)
            m_project.Output().ShowProgress(poll.output);
        else
            m_project.Output().AppendLine(poll.output, CompileMessages::kDownloadingColor, nullptr, nullptr);
    }
    if (!poll.message.empty())
        m_project.Prompts().ShowMessage(poll.message);
    if (!poll.running)
        m_project.SetDownloading(false);
    return true;
}
