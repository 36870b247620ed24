/*
 * Checks how a requested family, style and size picks a face, first in hand-built descriptor lists
 * with a fake system source, then among the fonts installed on the test machine as enumerated by
 * DTextRenderer. The FontCacheTest fixture copies two font files into a temporary directory and
 * makes the fake system list only those. Each enumeration there runs in a new renderer, and
 * clearing the renderer saves the cache. The stdout trace of a later run shows which files were
 * opened again and which came from the cache. Between runs the tests edit or write registry
 * entries directly to mimic changed, duplicated or broken files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "foundation/text/DFontCatalogue.h"
#include "foundation/text/DTextRenderer.h"
#include "platform/sys/Registry.h"
#include "tests/foundation/TextFixtures.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace textfixtures;
namespace fs = std::filesystem;

std::unique_ptr<DFontFileDescriptor> face(std::u16string friendly, std::u16string file, int32_t bold, int32_t italic,
                                          int32_t strike = 0)
{
    auto descriptor = std::make_unique<DFontFileDescriptor>();
    descriptor->friendlyName = DString(friendly);
    descriptor->fileName = DString(file);
    descriptor->absPath = DString(u"/fonts/" + file + u".ttf");
    descriptor->bold = bold;
    descriptor->italic = italic;
    descriptor->multipleFixed = strike ? 1 : 0;
    descriptor->multipleSize = strike;
    descriptor->fileExists = 1;
    return descriptor;
}

// Compares by pointer, so a null choice or a descriptor from another list gives -1.
int indexOf(const DFontFaceList& faces, const DFontFileDescriptor* chosen)
{
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i].get() == chosen)
            return int(i);
    return -1;
}

TEST(DFontCatalogue, FindFaceTakesTheFirstRuleThatMatches)
{
    DFontFaceList faces;
    faces.push_back(face(u"Arial", u"arial", 0, 0));                  // 0
    faces.push_back(face(u"Arial Bold", u"arialbd", 1, 0));           // 1
    faces.push_back(face(u"Courier", u"cour", 0, 0));                 // 2
    faces.push_back(face(u"Courier", u"courbd", 1, 0));               // 3
    faces.push_back(face(u"Times New Roman", u"times", 0, 1));        // 4
    faces.push_back(face(u"Fixedsys", u"vgafix13", 0, 0, 13));        // 5
    faces.push_back(face(u"Fixedsys", u"vgafix16", 0, 0, 16));        // 6
    faces.push_back(face(u"Fixedsys", u"vgafix20", 0, 0, 20));        // 7
    // The fake system lists no font files and no substitute is set here, so the choice rests on
    // the list alone.
    auto system = systemWith({});
    DFontCatalogue catalogue(std::make_unique<FakeInstalledFonts>(system));

    struct Case {
        std::u16string family;
        int32_t bold, italic, size;
        int expected;
    };
    // Rules tried in order are: the exact friendly name, preferring a face whose style is equal;
    // then the file name, matched even after dashes, punctuation and case are dropped ("C-O-U-R!"
    // finds "cour"); then a score from the shared name prefix plus equal bold and italic. For
    // fixed-size faces the nearest strike wins: 15 is 1 from 16 and 2 from 13, so index 6; 18 is 2
    // from both 16 and 20, and the first, index 6, wins.
    const Case cases[] = {
        {u"Arial", 1, 0, 16, 0},            // exact name, though its bold differs
        {u"Arial", 0, 0, 16, 0},
        {u"Courier", 1, 0, 16, 3},          // exact name with equal style first
        {u"Courier", 0, 1, 16, 2},
        {u"cour", 0, 0, 16, 2},             // the file name
        {u"C-O-U-R!", 0, 0, 16, 2},         // the file name, normalised
        {u"Courier New", 1, 0, 16, 3},      // score: prefix 7, bold and italic equal
        {u"Times", 0, 1, 16, 4},            // score: prefix 5 beats prefix 0
        {u"Zapf", 0, 0, 16, 0},             // score: only the style, the first of equals
        {u"Fixedsys", 0, 0, 15, 6},         // nearest strike
        {u"Fixedsys", 0, 0, 18, 6},         // first of two nearest
        {u"Fixedsys", 0, 0, 40, 7},
        {u"vgafix20", 0, 0, 12, 5},         // a strike by file name still takes the nearest
    };
    for (const Case& c : cases) {
        DTextDescriptor request;
        request.family = DString(c.family);
        request.bold = c.bold;
        request.italic = c.italic;
        request.size = c.size;
        EXPECT_EQ(indexOf(faces, catalogue.findFace(request, faces)), c.expected) << wideToUtf8(c.family);
    }
}

// "Zapf" shares no prefix with "Arial" and both style flags differ, so the score is zero and
// nothing is chosen; an empty list also gives null.
TEST(DFontCatalogue, FindFaceFindsNothingWithoutAScoringFace)
{
    DFontFaceList faces;
    faces.push_back(face(u"Arial", u"arial", 0, 0));
    DFontCatalogue catalogue(std::make_unique<FakeInstalledFonts>(systemWith({})));
    DTextDescriptor request;
    request.family = DString(u"Zapf");
    request.bold = 1;
    request.italic = 1;
    EXPECT_EQ(catalogue.findFace(request, faces), nullptr);
    EXPECT_EQ(catalogue.findFace(request, DFontFaceList{}), nullptr);
}

TEST(DFontCatalogue, AFamilyNoFaceHasIsChosenThroughTheSystemsSubstitute)
{
    DFontFaceList faces;
    faces.push_back(face(u"Arimo", u"arimo", 0, 0));
    faces.push_back(face(u"Liberation Sans", u"liberationsansregular", 0, 0));
    faces.push_back(face(u"Liberation Sans", u"liberationsansbold", 1, 0));
    auto system = systemWith({});
    // "Arial" has no face, so its substitute "Liberation Sans" is looked up, and the bold request
    // then takes index 2.
    system->substitutes["Arial"] = "Liberation Sans";
    system->substitutes["Unknown"] = "Nothing Installed";
    DFontCatalogue catalogue(std::make_unique<FakeInstalledFonts>(system));

    DTextDescriptor request;
    request.family = DString(u"Arial");
    request.bold = 1;
    EXPECT_EQ(indexOf(faces, catalogue.findFace(request, faces)), 2);
    // A substitute the list lacks leaves the choice to the score ("Ar" of "Arimo").
    request.family = DString(u"Arx");
    EXPECT_EQ(indexOf(faces, catalogue.findFace(request, faces)), 0);
    // Neither "Unknown" nor its substitute begins any face's name, so only style scores, and only
    // index 2 is bold.
    request.family = DString(u"Unknown");
    EXPECT_EQ(indexOf(faces, catalogue.findFace(request, faces)), 2);
}

// Face choice over the test machine's fonts, listed by fontconfig.
TEST(DFontCatalogue, ChoosesInstalledFacesByFamilyStyleAndSize)
{
    // forgetFontCache runs first, so faces come from the installed files and not from what an
    // earlier test saved.
    forgetFontCache();
    DTextRenderer renderer;
    renderer.enumFonts();
    struct Case {
        std::u16string family;
        int32_t bold, italic;
        std::string file;
        std::u16string friendly;
    };
    // A family given as a file's base name ("DejaVuSansMono", "LiberationSerif-Regular") is
    // matched through the file name, while friendlyName keeps the real family. The file-name rule
    // comes before style, so a bold request for "LiberationSerif-Regular" still gets the regular
    // file.
    const Case cases[] = {
        {u"DejaVu Sans", 0, 0, "DejaVuSans.ttf", u"DejaVu Sans"}, // "Book" is the regular style
        {u"DejaVu Sans", 1, 0, "DejaVuSans-Bold.ttf", u"DejaVu Sans"},
        {u"DejaVu Sans", 1, 1, "DejaVuSans-BoldOblique.ttf", u"DejaVu Sans"}, // "Oblique" the italic one
        {u"DejaVu Sans", 0, 1, "DejaVuSans-Oblique.ttf", u"DejaVu Sans"},
        {u"DejaVu Sans Condensed", 1, 0, "DejaVuSansCondensed-Bold.ttf", u"DejaVu Sans Condensed"},
        {u"DejaVu Serif", 1, 1, "DejaVuSerif-BoldItalic.ttf", u"DejaVu Serif"},
        {u"Liberation Sans", 0, 0, "LiberationSans-Regular.ttf", u"Liberation Sans"},
        {u"Liberation Sans", 1, 0, "LiberationSans-Bold.ttf", u"Liberation Sans"},
        {u"Liberation Sans", 0, 1, "LiberationSans-Italic.ttf", u"Liberation Sans"},
        {u"Liberation Mono", 1, 1, "LiberationMono-BoldItalic.ttf", u"Liberation Mono"},
        {u"DejaVuSansMono", 0, 0, "DejaVuSansMono.ttf", u"DejaVu Sans Mono"},
        {u"LiberationSerif-Regular", 1, 0, "LiberationSerif-Regular.ttf", u"Liberation Serif"},
    };
    // findFace and the descriptors it returns are used while renderLock is held, as in every test
    // here that reads the renderer's faces.
    std::scoped_lock lock(renderer.renderLock());
    for (const Case& c : cases) {
        DTextDescriptor request;
        request.family = DString(c.family);
        request.bold = c.bold;
        request.italic = c.italic;
        request.size = 24;
        const DFontFileDescriptor* chosen = renderer.findFace(request);
        ASSERT_NE(chosen, nullptr) << wideToUtf8(c.family);
        EXPECT_EQ(baseName(chosen), c.file) << wideToUtf8(c.family);
        EXPECT_EQ(chosen->friendlyName.view(), c.friendly) << wideToUtf8(c.family);
        // Each expected file is expected to give its face at index 0.
        EXPECT_EQ(chosen->faceIndex, 0);
    }
}

TEST(DFontCatalogue, EnumeratesEveryInstalledFaceOnceInPathOrder)
{
    forgetFontCache();
    DTextRenderer renderer;
    testing::internal::CaptureStdout();
    renderer.enumFonts();
    std::string trace = testing::internal::GetCapturedStdout();
    // rfind at position 0 tests that the trace starts with "enumFonts\n".
    EXPECT_EQ(trace.rfind("enumFonts\n", 0), 0u);
    EXPECT_NE(trace.find("loaded: DejaVu Sans\n"), std::string::npos);
    EXPECT_NE(trace.find("loaded: Liberation Serif\n"), std::string::npos);

    std::scoped_lock lock(renderer.renderLock());
    const DFontFaceList& faces = renderer.faces();
    std::size_t expected = 0;
    // The expected count is the .ttf files in the two fixture directories. A strictly rising
    // absPath order then shows that no file appears twice, and findFontByPath must return each
    // face's own index.
    for (const std::string& dir : {kDejaVu, kLiberation})
        for (const auto& entry : fs::directory_iterator(dir))
            expected += entry.path().extension() == ".ttf";
    ASSERT_EQ(faces.size(), expected);
    for (std::size_t i = 1; i < faces.size(); ++i)
        EXPECT_LT(wideToUtf8(faces[i - 1]->absPath.view()), wideToUtf8(faces[i]->absPath.view()));
    for (std::size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i]->fileExists, 1);
        EXPECT_EQ(renderer.findFontByPath(faces[i]->absPath.view()), int(i));
    }
    // Paths compare exactly.
    EXPECT_EQ(renderer.findFontByPath(utf8ToWide(kDejaVu + "dejavusans.ttf")), -1);
}

class FontCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        forgetFontCache();
        fs::copy_file(kDejaVu + "DejaVuSans.ttf", m_dir / "DejaVuSans.ttf");
        fs::copy_file(kLiberation + "LiberationSans-Bold.ttf", m_dir / "LiberationSans-Bold.ttf");
        // Paths are listed in this order, so DejaVu Sans is expected before Liberation Sans.
        m_system = systemWith({(m_dir / "DejaVuSans.ttf").string(), (m_dir / "LiberationSans-Bold.ttf").string()});
    }

    // Enumerates with a new renderer; returns the trace, the faces' friendly names in
    // *names, and saves the cache.
    std::string enumerateAndSave(std::vector<std::u16string>* names)
    {
        // catalogueOver makes the renderer see only m_system's paths. Stdout is captured
        // separately around enumFonts and clear, so the returned trace holds only the enumeration,
        // and clear must return 0 with its own trace line.
        DTextRenderer renderer(catalogueOver(m_system));
        testing::internal::CaptureStdout();
        renderer.enumFonts();
        std::string trace = testing::internal::GetCapturedStdout();
        {
            std::scoped_lock lock(renderer.renderLock());
            names->clear();
            for (const auto& face : renderer.faces())
                names->push_back(std::u16string(face->friendlyName.view()));
        }
        testing::internal::CaptureStdout();
        EXPECT_EQ(renderer.clear(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "DTextRenderer::clear\n");
        return trace;
    }

    vx::test::TempDir m_dir;
    std::shared_ptr<SystemFonts> m_system;
};

TEST_F(FontCacheTest, KnownFilesComeFromTheCacheAndAreNotOpenedAgain)
{
    std::vector<std::u16string> names;
    std::string first = enumerateAndSave(&names);
    // The first run opens both files, and the second run prints only "enumFonts", so both faces
    // came from the cache in the same order.
    EXPECT_EQ(first, "enumFonts\nloaded: DejaVu Sans\nloaded: Liberation Sans\n");
    EXPECT_EQ(names, (std::vector<std::u16string>{u"DejaVu Sans", u"Liberation Sans"}));

    // Each face is stored under FontCache/descriptor followed by its list index in eight digits,
    // and fileSize and fileTime hold the file's FileStamp.
    Registry registry;
    EXPECT_EQ(registry.readString("FontCache/descriptor00000000/absPath"),
              std::optional(utf8ToWide((m_dir / "DejaVuSans.ttf").string())));
    EXPECT_EQ(registry.readString("FontCache/descriptor00000001/fileName"), std::optional(std::u16string(u"liberationsansbold")));
    EXPECT_EQ(registry.readInteger("FontCache/descriptor00000001/bold"), std::optional<int64_t>(1));
    const FileStamp stamp = FileStamp::OfPath(m_dir / "LiberationSans-Bold.ttf");
    EXPECT_EQ(registry.readInteger("FontCache/descriptor00000001/fileSize"), std::optional(int64_t(stamp.size)));
    EXPECT_EQ(registry.readInteger("FontCache/descriptor00000001/fileTime"), std::optional(stamp.modified));

    std::string second = enumerateAndSave(&names);
    EXPECT_EQ(second, "enumFonts\n");
    EXPECT_EQ(names, (std::vector<std::u16string>{u"DejaVu Sans", u"Liberation Sans"}));
}

TEST_F(FontCacheTest, ADeletedFontFileLeavesTheListAndTheCache)
{
    std::vector<std::u16string> names;
    enumerateAndSave(&names);
    // After the file and its path are removed, the remaining face moves up to index 0.
    fs::remove(m_dir / "DejaVuSans.ttf");
    m_system->paths = {(m_dir / "LiberationSans-Bold.ttf").string()};

    enumerateAndSave(&names);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Liberation Sans"}));
    Registry registry;
    EXPECT_EQ(registry.readString("FontCache/descriptor00000000/friendlyName"), std::optional(std::u16string(u"Liberation Sans")));
    // Rewritten whole: the second subkey of the earlier run is gone.
    EXPECT_EQ(registry.readString("FontCache/descriptor00000001/absPath"), std::nullopt);

    // A third run over the rewritten cache must give the same single face.
    enumerateAndSave(&names);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Liberation Sans"}));
}

TEST_F(FontCacheTest, WhenTheSystemCannotListItsFontsTheCachedFacesStay)
{
    std::vector<std::u16string> names;
    enumerateAndSave(&names);
    fs::remove(m_dir / "DejaVuSans.ttf");
    // With listing failing, every cached face stays, even the one whose file was removed, and no
    // file is opened.
    m_system->listFails = true;
    std::string trace = enumerateAndSave(&names);
    EXPECT_EQ(trace, "enumFonts\n");
    EXPECT_EQ(names, (std::vector<std::u16string>{u"DejaVu Sans", u"Liberation Sans"}));
}

TEST_F(FontCacheTest, NoFaceIsTakenTwice)
{
    {
        // The same file is saved as both cache entry 0 and entry 1. Two enumerations must open
        // only the Liberation file and end with two faces, so the duplicate collapses into one.
        Registry registry;
        for (uint32_t index : {0u, 1u}) {
            DFontFileDescriptor twice;
            twice.absPath = DString(utf8ToWide((m_dir / "DejaVuSans.ttf").string()));
            twice.friendlyName = DString(u"DejaVu Sans");
            twice.fileStamp = FileStamp::OfPath(m_dir / "DejaVuSans.ttf");
            twice.save(index, registry);
        }
        ASSERT_EQ(registry.sync(), 0);
    }
    DTextRenderer renderer(catalogueOver(m_system));
    testing::internal::CaptureStdout();
    renderer.enumFonts();
    renderer.enumFonts();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "enumFonts\nloaded: Liberation Sans\nenumFonts\n");
    std::scoped_lock lock(renderer.renderLock());
    EXPECT_EQ(renderer.faces().size(), 2u);
}

TEST_F(FontCacheTest, AFileThatIsNoFontIsSkippedSilently)
{
    vx::test::writeFile(m_dir / "broken.ttf", "not a font at all");
    // The broken file is listed first; it adds no trace line and no face, and the two real files
    // still load.
    m_system->paths.insert(m_system->paths.begin(), (m_dir / "broken.ttf").string());
    std::vector<std::u16string> names;
    std::string trace = enumerateAndSave(&names);
    EXPECT_EQ(trace, "enumFonts\nloaded: DejaVu Sans\nloaded: Liberation Sans\n");
    EXPECT_EQ(names.size(), 2u);
}

// The earlier run's cache describes DejaVuSans.ttf as "Stale Sans": only a file whose stamp
// no longer matches is opened again, and its faces keep their place in the list.
TEST_F(FontCacheTest, OnlyAFileThatChangedSinceItWasCachedIsReadAgain)
{
    struct Case {
        const char* name;
        std::function<void(Registry&)> change;
        std::string trace;
        std::u16string first;
    };
    // After a fresh first run, each case renames entry 0 to "Stale Sans" and applies its change.
    // An unchanged entry is trusted, so the stale name shows. A changed size or write time, a
    // missing size, or a faceIndex of -1 makes the file be read again, and it stays first.
    const std::string entry = "FontCache/descriptor00000000/";
    const Case cases[] = {
        {"unchanged", [](Registry&) {}, "enumFonts\n", u"Stale Sans"},
        {"another size", [&](Registry& r) { r.writeInteger(entry + "fileSize", *r.readInteger(entry + "fileSize") + 1); },
         "enumFonts\nloaded: DejaVu Sans\n", u"DejaVu Sans"},
        {"another write time", [&](Registry& r) { r.writeInteger(entry + "fileTime", *r.readInteger(entry + "fileTime") - 1); },
         "enumFonts\nloaded: DejaVu Sans\n", u"DejaVu Sans"},
        {"no stamp", [&](Registry& r) { r.remove(entry + "fileSize"); },
         "enumFonts\nloaded: DejaVu Sans\n", u"DejaVu Sans"},
        {"no face", [&](Registry& r) { r.writeInteger(entry + "faceIndex", -1); },
         "enumFonts\nloaded: DejaVu Sans\n", u"DejaVu Sans"},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> names;
        // Forgetting the cache before each case keeps one case's edits from reaching the next.
        forgetFontCache();
        enumerateAndSave(&names);
        {
            Registry registry;
            registry.writeString(entry + "friendlyName", u"Stale Sans");
            c.change(registry);
            ASSERT_EQ(registry.sync(), 0);
        }
        EXPECT_EQ(enumerateAndSave(&names), c.trace) << c.name;
        EXPECT_EQ(names, (std::vector<std::u16string>{c.first, u"Liberation Sans"})) << c.name;
    }
}

// The cache matches the file, but the face it names is not in it (a collection whose faces
// moved): the first use drops it and reads the file again.
TEST_F(FontCacheTest, AFaceThatCannotBeOpenedIsReplacedFromItsFileWhenUsed)
{
    std::vector<std::u16string> names;
    enumerateAndSave(&names);
    {
        Registry registry;
        // The stamp still matches, so enumeration trusts the entry and opens nothing; only
        // requestFor opens the file, and the trace shows it loaded.
        registry.writeInteger("FontCache/descriptor00000000/faceIndex", 999);
        ASSERT_EQ(registry.sync(), 0);
    }
    DTextRenderer renderer(catalogueOver(m_system));
    testing::internal::CaptureStdout();
    renderer.enumFonts();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "enumFonts\n");

    testing::internal::CaptureStdout();
    DTextDescriptor request = requestFor(renderer, u"DejaVu Sans", 20);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "loaded: DejaVu Sans\n");
    ASSERT_NE(request.face, nullptr);
    EXPECT_EQ(request.face->faceIndex, 0);
    EXPECT_EQ(baseName(request.face), "DejaVuSans.ttf");
    // setupScaler and a glyph for 'A' must succeed, so the reread face is usable.
    EXPECT_EQ(renderer.setupScaler(request), 0);
    DTextTexture glyph;
    EXPECT_EQ(renderer.getGlyphTexture(u'A', glyph), 0);
    {
        std::scoped_lock lock(renderer.renderLock());
        ASSERT_EQ(renderer.faces().size(), 2u);
        // The replacement takes the same slot 0, and the cache saved on clear holds faceIndex 0.
        EXPECT_EQ(renderer.faces()[0].get(), request.face);
    }
    testing::internal::CaptureStdout();
    (void)renderer.clear();
    (void)testing::internal::GetCapturedStdout();
    Registry registry;
    EXPECT_EQ(registry.readInteger("FontCache/descriptor00000000/faceIndex"), std::optional<int64_t>(0));
}

// A cached file that is no font at all, with its stamp: the use drops it, and with no
// other face there is none.
TEST_F(FontCacheTest, AFaceNoFileCanGiveLeavesTheListWhenUsed)
{
    // Two entries with valid stamps name faces 0 and 1 of a file that is no font. Enumeration
    // trusts them, but the request drops both, leaving no face and an empty list.
    vx::test::writeFile(m_dir / "broken.ttf", "not a font at all");
    {
        Registry registry;
        for (uint32_t index : {0u, 1u}) {
            DFontFileDescriptor cached;
            cached.absPath = DString(utf8ToWide((m_dir / "broken.ttf").string()));
            cached.friendlyName = DString(u"Broken Sans");
            cached.faceIndex = int32_t(index);
            cached.fileStamp = FileStamp::OfPath(m_dir / "broken.ttf");
            cached.save(index, registry);
        }
        ASSERT_EQ(registry.sync(), 0);
    }
    m_system->paths = {(m_dir / "broken.ttf").string()};
    DTextRenderer renderer(catalogueOver(m_system));
    testing::internal::CaptureStdout();
    renderer.enumFonts();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "enumFonts\n");
    EXPECT_EQ(requestFor(renderer, u"Broken Sans", 20).face, nullptr);
    std::scoped_lock lock(renderer.renderLock());
    EXPECT_TRUE(renderer.faces().empty());
}

} // namespace
