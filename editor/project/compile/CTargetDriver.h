#pragma once
// Delivers the open project's target binary: saved to a file (the build command and the
// simulator), or sent to the panel over the serial port with its progress polled. The
// binary is rebuilt only when the project changed since the last compile; errors refuse
// delivery, warnings only warn. The tag listing of a compile is kept with its binary and
// written beside every file the binary is written to, so the listing beside a target
// always describes that target.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editor/project/CFileAccess.h"
#include "editor/project/download/CDownloadMonitor.h"
#include "foundation/DByteBuffer.h"

class CProject;
class CRibbonFields;
class CSerialZhProtocol;

class CTargetDriver {
public:
    // The protocol is the project's serial line; none where nothing can be downloaded.
    explicit CTargetDriver(CProject& project, CSerialZhProtocol* protocol = nullptr);
    // Stops a running transfer first, so the listener never outlives what it sends.
    ~CTargetDriver();
    CTargetDriver(const CTargetDriver&) = delete;
    CTargetDriver& operator=(const CTargetDriver&) = delete;

    // Compiles when the project changed (the target is stale): the old binary and listing
    // go, the result is reset, the "memory" tags are placed.
    void Rebuild();
    // Writes the binary and then its tag listing (path + ".tags"), each through a
    // temporary file in the same folder renamed over the old one, so a running engine
    // never reads half a file. False when a download runs, errors refuse it, or the
    // target cannot be written. The project's own file, a special file or a protected
    // file as the target or the listing, and a listing that a link makes the target's own
    // name, are refused before anything is compiled. A
    // listing that cannot be written once the target is takes the older one under its
    // name away, and says so.
    bool SaveTargetBinary(const std::filesystem::path& path);
    // Takes the layer position from the ribbon's fields into the settings, then saves.
    bool BuildTarget(const std::filesystem::path& path, const CRibbonFields& fields);
    bool Download();
    // Runs after each page a compile has done.
    void SetPageDone(std::function<void()> pageDone) { m_pageDone = std::move(pageDone); }
    // From the editor's idle time; false when no download runs.
    bool PollDownload();
    // What the target and the listing are written with; tests fail a write part way.
    void SetWriteSome(CFileAccess::WriteSome writeSome) { m_writeSome = std::move(writeSome); }

    std::span<const uint8_t> Binary() const { return m_binary; }
    uint32_t Result() const { return m_result; }
    // How many compiles ran; saving an unchanged project compiles nothing.
    int CompileCount() const { return m_compileCount; }

private:
    // False when errors refuse delivery; warnings are shown and delivery goes on.
    bool AcceptResult();
    // Tells why the target at path was not written.
    void ShowWriteFailure(int error, const std::filesystem::path& path);
    void Compile();
    // Beside a target just written; a failure is shown, naming the listing's file.
    void WriteListing(const std::filesystem::path& listingPath, const FileIdentity& input);

    CProject& m_project;
    CSerialZhProtocol* m_protocol;
    CDownloadMonitor m_monitor;
    std::function<void()> m_pageDone;
    DByteBuffer m_binary;
    // The listing of the "memory" tags the binary was compiled with, in its file's bytes.
    std::string m_listing;
    CFileAccess::WriteSome m_writeSome = CFileAccess::WriteToDescriptor;
    uint32_t m_result = 0;
    int m_compileCount = 0;
};
