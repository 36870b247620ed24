/*
 * Keeps a list of font faces, cached in the registry between runs, and chooses the face that best
 * matches a text request. enumFonts fills the list from the cache, reads again the files that have
 * changed, and adds the faces of installed files not yet listed. saveFaces writes the list back
 * under consecutive indices. findFace tries the exact family name, then the system's substitute
 * family, then a score of prefix and style matches; for a multipleFixed face it then moves to the
 * nearest size.
 */
#include "foundation/text/DFontCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>

#include "foundation/DTrace.h"
#include "foundation/TextHelpers.h"
#include "foundation/text/DInstalledFonts_fontconfig.h"
#include "foundation/text/DTextDescriptor.h"
#include "foundation/text/DTextRenderer.h"
#include "platform/sys/Registry.h"

namespace {

// Any non-zero value counts as set, so a face with bold 700 matches a request with bold 1.
bool sameFlag(int32_t a, int32_t b) { return (a != 0) == (b != 0); }

// A damaged file may claim any number of faces; no real collection comes near this.
constexpr FT_Long kMaxFacesPerFile = 1024;

// Three passes, each tried only when the one before finds nothing: the family with matching bold
// and italic, then the family alone, then the family reduced by keepAlphanumerics and toLower
// compared with fileName.
const DFontFileDescriptor* findByName(std::u16string_view family, const DTextDescriptor& request,
                                      const DFontFaceList& faces)
{
    for (const auto& face : faces)
        if (face->friendlyName.view() == family && sameFlag(face->bold, request.bold) && sameFlag(face->italic, request.italic))
            return face.get();
    for (const auto& face : faces)
        if (face->friendlyName.view() == family)
            return face.get();
    DString normalised(family);
    normalised.keepAlphanumerics();
    normalised.toLower();
    for (const auto& face : faces)
        if (face->fileName == normalised)
            return face.get();
    return nullptr;
}

// One point each for matching bold and italic, plus the length of the prefix shared by the family
// and the friendly name. A bold "Arial" request against a regular "Arial Black" scores 0 + 1 + 5 =
// 6. Only a score above 0 is taken, and ties keep the earlier face, so a list where nothing
// matches gives null.
const DFontFileDescriptor* findByScore(const DTextDescriptor& request, const DFontFaceList& faces)
{
    const DFontFileDescriptor* best = nullptr;
    int64_t bestScore = 0;
    std::u16string_view family = request.family.view();
    for (const auto& face : faces) {
        std::u16string_view name = face->friendlyName.view();
        auto mismatch = std::mismatch(family.begin(), family.end(), name.begin(), name.end());
        int64_t score = sameFlag(face->bold, request.bold) + sameFlag(face->italic, request.italic) +
                        int64_t(mismatch.first - family.begin());
        if (score > bestScore) {
            bestScore = score;
            best = face.get();
        }
    }
    return best;
}

// Among the faces with chosen's friendly name, takes the one whose multipleSize is nearest
// request.size; on equal distance the earlier face stays. chosen is returned when no face carries
// its name.
const DFontFileDescriptor* nearestStrike(const DFontFileDescriptor* chosen, const DTextDescriptor& request,
                                         const DFontFaceList& faces)
{
    const DFontFileDescriptor* best = chosen;
    int64_t bestDistance = -1;
    for (const auto& face : faces) {
        if (!(face->friendlyName == chosen->friendlyName))
            continue;
        int64_t distance = std::llabs(int64_t(face->multipleSize) - int64_t(request.size));
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = face.get();
        }
    }
    return best;
}

void appendFacesOf(FT_Library library, const std::string& path, DFontFaceList& faces)
{
    // Taken before the file is opened: a file written meanwhile is read again next time.
    const FileStamp stamp = FileStamp::OfPath(path);
    FT_Face probe = nullptr;
    // Face index -1 only asks FreeType how many faces the file holds; an unreadable file adds
    // nothing.
    if (FT_New_Face(library, path.c_str(), -1, &probe))
        return;
    FT_Long count = std::min(probe->num_faces, kMaxFacesPerFile);
    FT_Done_Face(probe);

    DString absPath(utf8ToWide(path));
    DString fileName = DFontFileDescriptor::makeFileName(utf8ToWide(std::filesystem::path(path).filename().string()));
    for (FT_Long index = 0; index < count; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), index, &face))
            continue;
        // A face without a family name has nothing to be found by and is left out, while the loop
        // goes on to the next index.
        if (face->family_name) {
            auto descriptor = std::make_unique<DFontFileDescriptor>();
            descriptor->friendlyName = DFontFileDescriptor::makeFriendlyName(
                utf8ToWide(face->family_name), utf8ToWide(face->style_name ? face->style_name : ""));
            descriptor->absPath = absPath;
            descriptor->fileName = fileName;
            descriptor->describe(face);
            descriptor->faceIndex = int32_t(index);
            descriptor->fileExists = 1;
            descriptor->fileStamp = stamp;
            DTrace::line("loaded: %s", face->family_name);
            faces.push_back(std::move(descriptor));
        }
        FT_Done_Face(face);
    }
}

// Each file whose cached faces no longer describe it is read again; its new faces take the
// place of its old ones, so the list keeps the order a fresh enumeration gives.
void readChangedFilesAgain(FT_Library library, DFontFaceList& faces)
{
    // Kept in a set, so a file with several changed faces is read only once.
    std::set<std::u16string> changed;
    for (const auto& face : faces)
        if (face->fileExists && face->fileChanged)
            changed.emplace(face->absPath.view());
    for (const std::u16string& path : changed) {
        const auto first = std::find_if(faces.begin(), faces.end(),
                                        [&path](const auto& face) { return face->absPath.view() == path; });
        // at is taken before the erase, so the fresh faces go where the file's first face stood. A
        // file that no longer loads simply loses its faces.
        const std::ptrdiff_t at = first - faces.begin();
        std::erase_if(faces, [&path](const auto& face) { return face->absPath.view() == path; });
        DFontFaceList fresh;
        appendFacesOf(library, wideToUtf8(path), fresh);
        faces.insert(faces.begin() + at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    }
}

} // namespace

DFontCatalogue::DFontCatalogue() : DFontCatalogue(std::make_unique<DInstalledFonts_fontconfig>()) {}

// installed may be null; findFace then never looks for a substitute family, and enumFonts adds no
// installed files.
DFontCatalogue::DFontCatalogue(std::unique_ptr<DInstalledFonts> installed) : m_installed(std::move(installed)) {}

void DFontCatalogue::enumFonts(FT_Library library, DFontFaceList& faces)
{
    DTrace::line("enumFonts");
    {
        // A face the list holds already (enumerated before) is not taken twice.
        std::set<std::pair<std::u16string, int32_t>> known;
        for (const auto& face : faces)
            known.emplace(face->absPath.view(), face->faceIndex);
        // One stat per file, however many faces the cache holds of it; no face is opened.
        std::map<std::u16string, FileStamp> stamps;
        Registry registry;
        // Cache entries are read by index until the first one that fails, which is why saveFaces
        // numbers them from 0 without gaps.
        for (uint32_t index = 0;; ++index) {
            auto descriptor = std::make_unique<DFontFileDescriptor>();
            if (!descriptor->read(index, registry))
                break;
            auto [stamp, unseen] = stamps.try_emplace(std::u16string(descriptor->absPath.view()));
            if (unseen)
                stamp->second = FileStamp::OfPath(wideToUtf8(descriptor->absPath.view()));
            descriptor->compareWithFile(stamp->second);
            if (known.emplace(descriptor->absPath.view(), descriptor->faceIndex).second)
                faces.push_back(std::move(descriptor));
        }
    }
    // Changed files are read again before the installed files are looked at, so findFontByPath
    // below already sees their new faces.
    readChangedFilesAgain(library, faces);

    std::vector<std::string> paths;
    if (!m_installed || m_installed->fontFiles(paths))
        return;
    // Only files with no face in the list, as findFontByPath reports, are opened, so a listed file
    // is not read twice here.
    for (const std::string& path : paths)
        if (DTextRenderer::findFontByPath(faces, utf8ToWide(path)) < 0)
            appendFacesOf(library, path, faces);

    std::erase_if(faces, [](const auto& face) { return face->fileExists == 0; });
}

const DFontFileDescriptor* DFontCatalogue::findFace(const DTextDescriptor& request, const DFontFaceList& faces)
{
    const DFontFileDescriptor* chosen = findByName(request.family.view(), request, faces);
    if (!chosen && m_installed && !request.family.isEmpty() && !faces.empty()) {
        // A project made on another machine names a family this one lacks: take the
        // family the system draws instead, when the list has it.
        std::u16string family(request.family.view());
        // m_substitutes keeps each answer, an empty one too, so the system is asked only once per
        // family for the life of the catalogue.
        auto found = m_substitutes.find(family);
        if (found == m_substitutes.end())
            found = m_substitutes.emplace(family, utf8ToWide(m_installed->substituteFamily(wideToUtf8(family)))).first;
        // An empty answer, or the requested family itself, would only repeat the search that just
        // failed.
        if (!found->second.empty() && found->second != family)
            chosen = findByName(found->second, request, faces);
    }
    if (!chosen)
        chosen = findByScore(request, faces);
    if (chosen && chosen->multipleFixed)
        chosen = nearestStrike(chosen, request, faces);
    return chosen;
}

bool DFontCatalogue::readFile(FT_Library library, std::u16string_view path, DFontFaceList& faces)
{
    // Returns true whether or not the file gave any faces.
    appendFacesOf(library, wideToUtf8(path), faces);
    return true;
}

void DFontCatalogue::saveFaces(const DFontFaceList& faces)
{
    Registry registry;
    // The whole FontCache key is removed first, so entries from a longer earlier list do not
    // outlive it, and the reading loop in enumFonts stops right after the last face.
    registry.remove("FontCache");
    for (std::size_t index = 0; index < faces.size(); ++index)
        faces[index]->save(uint32_t(index), registry);
    (void)registry.sync(); // a cache that cannot be written is rebuilt at the next start
}
