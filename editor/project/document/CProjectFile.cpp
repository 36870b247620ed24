/*
 * Turns a project file into XML text and into a project, and a project back into text.
 * ReadDocumentText refuses the retired format, reads the file under the wrapper's size limit, then
 * unwraps a wrapped file or takes the bytes as bare XML. ReadInto parses that text and maps
 * CProject::ReadXml's result to an OpenStatus. Open chains the two and, on a successful load only,
 * ties the project to the file it came from. DocumentText and Wrap produce the text and the
 * wrapped bytes for saving.
 */
#include "editor/project/document/CProjectFile.h"

#include <algorithm>
#include <cerrno>
#include <span>
#include <vector>

#include "editor/project/CFileAccess.h"
#include "editor/project/CProjectFileKind.h"
#include "editor/project/wrapper/CProjectFileWrapper.h"
#include "foundation/xml/DXMLElement.h"
#include "foundation/xml/DXMLParser.h"

namespace CProjectFile {

namespace {

// Only a successful decode fills xml. An incomplete body falls out of the switch and is reported
// as a parse failure.
OpenResult unwrap(const std::filesystem::path& path, std::string_view file, std::string& xml)
{
    using namespace CProjectFileWrapper;
    ReadResult read = Decode(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
    switch (read.status) {
    case ReadStatus::Ok:
        xml = std::move(read.xml);
        return {};
    case ReadStatus::NotAProject:
        return {OpenStatus::NotAProject, NotAProjectMessage(path)};
    case ReadStatus::CheckMismatch:
        // A failed check value gets the same message as a non-project, but its own status.
        return {OpenStatus::BadCheckValue, NotAProjectMessage(path)};
    case ReadStatus::AbsurdLength:
        return {OpenStatus::ReadFailed, NotAProjectMessage(path)};
    case ReadStatus::TooLarge:
        // As a bare document of that size is refused.
        return {OpenStatus::Unreadable, CFileAccess::ErrorMessage(EFBIG, path)};
    case ReadStatus::Incomplete:
        break;
    }
    return {OpenStatus::ParseFailed, std::u16string(kParseFailed)};
}

std::u16string aboutFile(const std::filesystem::path& path, std::u16string_view after)
{
    return u"The file " + path.u16string() + std::u16string(after);
}

} // namespace

std::u16string NotAProjectMessage(const std::filesystem::path& path)
{
    return aboutFile(path, u" is not a VX-Editor project or is damaged.");
}

std::u16string EndedEarlyMessage(const std::filesystem::path& path)
{
    return aboutFile(path, u" ended early; only what it holds was read.");
}

std::string DocumentText(CProject& project)
{
    DXMLElement document;
    // A refused write gives an empty string, with no declaration either.
    if (!project.WriteXml(document))
        return {};
    std::string text(kDeclaration);
    // The document is only a container: its children, the "project" element, follow the
    // declaration.
    for (const auto& child : document.children())
        child->write(text);
    return text;
}

OpenResult ReadDocumentText(const std::filesystem::path& path, std::string& xml, FileIdentity* identity)
{
    if (IsRetiredProjectDocument(path))
        return {OpenStatus::RetiredFormat, std::u16string(kRetiredFormat)};
    std::string file;
    // A bare document may be as large as the XML a wrapped one holds.
    if (std::u16string error = CFileAccess::Read(path, file, identity, CProjectFileWrapper::kMaxXmlBytes);
        !error.empty())
        return {OpenStatus::Unreadable, std::move(error)};
    // A wrapped file is recognised by what it holds, not only by its name.
    if (KindOfProjectDocument(path, file) == ProjectDocumentKind::Wrapped)
        return unwrap(path, file, xml);
    xml = std::move(file);
    return {};
}

std::string Wrap(std::string_view xml)
{
    const std::vector<uint8_t> file = CProjectFileWrapper::Encode(xml);
    return {file.begin(), file.end()};
}

OpenResult ReadInto(CProject& project, std::string_view xml, ProjectReading reading)
{
    DXMLParser parser(xml.data(), xml.size());
    (void)parser.parse();
    const ProjectReadResult read = project.ReadXml(parser.root(), reading);
    if (read.status == ProjectReadStatus::NoProjectElement)
        return {OpenStatus::ParseFailed, std::u16string(kParseFailed)};
    // Other refusals carry no message of their own.
    if (!read.ok())
        return {OpenStatus::ReadFailed, {}};
    return {};
}

OpenResult Open(CProject& project, const std::filesystem::path& path, ProjectReading reading)
{
    std::string xml;
    FileIdentity identity;
    if (OpenResult opened = ReadDocumentText(path, xml, &identity); !opened.ok())
        return opened;
    OpenResult read = ReadInto(project, xml, reading);
    // An import, or a failed load, leaves the path, identity and modified mark untouched.
    if (read.ok() && reading == ProjectReading::Load) {
        project.SetPath(path);
        project.SetFileIdentity(identity);
        project.SetModified(false);
    }
    return read;
}

} // namespace CProjectFile
