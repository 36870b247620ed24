// The font cache the settings file keeps between runs never changes what a compile writes:
// a cache an update, a deleted file or an older program left behind gives the same target
// bytes as a fresh one, and a text no face can be loaded for is a warning, never a silent
// empty picture.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "editor/objects/CObjectFonts.h"
#include "editor/project/compile/CCompileStartup.h"
#include "editor/project/compile/CProjectCompiler.h"
#include "foundation/text/DRendererBitmap.h"
#include "platform/sys/FileStamp.h"
#include "platform/sys/Registry.h"
#include "tests/foundation/TextFixtures.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/editor/ProjectHarness.h"

namespace {

namespace fs = std::filesystem;
using namespace textfixtures;

// A text, a numeric field (its font goes into the target) and a list box with items, all
// in Liberation Sans.
std::string textsProject()
{
    std::string document = vx::test::readFile(vx::test::fixturePath("project/text_in_red.xml"));
    const std::string size = "<fontSize>";
    const std::string family = "<fontFamily>Liberation Sans</fontFamily>";
    for (std::size_t at = document.find(size); at != std::string::npos; at = document.find(size, at + family.size() + size.size()))
        document.insert(at, family);
    return document;
}

// The installed fonts of the test: copies the cases may change, listed in this order.
struct FontsFolder {
    FontsFolder()
    {
        for (const char* name : {"DejaVuSans.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Regular.ttf"}) {
            const std::string source = (std::string(name).starts_with("DejaVu") ? kDejaVu : kLiberation) + name;
            fs::copy_file(source, dir / name);
            system->paths.push_back((dir / name).string());
        }
    }

    fs::path Regular() const { return dir / "LiberationSans-Regular.ttf"; }

    // The cache subkey of the first face of path, as the earlier run saved it.
    static std::string EntryOf(const fs::path& path, const std::string& value)
    {
        Registry registry;
        for (uint32_t index = 0;; ++index) {
            char key[64];
            std::snprintf(key, sizeof key, "FontCache/descriptor%08x/", index);
            const std::optional<std::u16string> absPath = registry.readString(std::string(key) + "absPath");
            if (!absPath)
                break;
            if (*absPath == utf8ToWide(path.string()))
                return std::string(key) + value;
        }
        ADD_FAILURE() << "no cache entry for " << path;
        return {};
    }

    vx::test::TempDir dir;
    std::shared_ptr<SystemFonts> system = systemWith({});
};

// A compile as a program runs it: fonts enumerated from the cache and the installed files,
// saved back to the cache at the end.
CCompiledTarget compileWithCache(const std::shared_ptr<SystemFonts>& system)
{
    vx::test::ProjectHarness harness;
    EXPECT_TRUE(harness.Read(textsProject()).ok());
    foundation::DRendererBitmap renderer(catalogueOver(system));
    renderer.textRenderer().enumFonts();
    CObjectFonts::Use(&renderer);
    CCompiledTarget compiled = CProjectCompiler::Compile(*harness.project, {.threads = 1, .reuse = ConversionReuse::On, .pageDone = {}});
    CObjectFonts::Use(nullptr);
    (void)renderer.textRenderer().clear();
    return compiled;
}

struct StaleCase {
    const char* name;
    // Lays the fonts out as the earlier run found them.
    std::function<void(FontsFolder&)> before;
    // What changed since: the files, or the cache the earlier run left.
    std::function<void(FontsFolder&)> change;
};

const StaleCase kStaleCases[] = {
    {"a face index the file does not have", [](FontsFolder&) {},
     [](FontsFolder& fonts) {
         Registry registry;
         registry.writeInteger(FontsFolder::EntryOf(fonts.Regular(), "faceIndex"), 999);
         ASSERT_EQ(registry.sync(), 0);
     }},
    {"a file of another size at the same time",
     [](FontsFolder& fonts) {
         // An older version of the file held other faces.
         fs::copy_file(kDejaVu + "DejaVuSans-Bold.ttf", fonts.Regular(), fs::copy_options::overwrite_existing);
     },
     [](FontsFolder& fonts) {
         const fs::file_time_type earlier = fs::last_write_time(fonts.Regular());
         fs::copy_file(kLiberation + "LiberationSans-Regular.ttf", fonts.Regular(), fs::copy_options::overwrite_existing);
         fs::last_write_time(fonts.Regular(), earlier);
     }},
    {"a file of the same size written since",
     [](FontsFolder&) {},
     [](FontsFolder& fonts) {
         // The cache describes the file as it was: its faces had another name then.
         Registry registry;
         registry.writeString(FontsFolder::EntryOf(fonts.Regular(), "friendlyName"), u"Stale Sans");
         ASSERT_EQ(registry.sync(), 0);
         fs::last_write_time(fonts.Regular(), fs::last_write_time(fonts.Regular()) - std::chrono::hours(1));
     }},
    {"a file that is gone",
     [](FontsFolder& fonts) {
         // Listed first, so its faces come first in the cache.
         fs::create_directory(fonts.dir / "old");
         fs::copy_file(fonts.Regular(), fonts.dir / "old" / "LiberationSans-Regular.ttf");
         fonts.system->paths.insert(fonts.system->paths.begin(), (fonts.dir / "old" / "LiberationSans-Regular.ttf").string());
     },
     [](FontsFolder& fonts) {
         // The system may still list it.
         fs::remove(fonts.dir / "old" / "LiberationSans-Regular.ttf");
     }},
    {"an entry of an older settings file, without size and time",
     [](FontsFolder&) {},
     [](FontsFolder& fonts) {
         Registry registry;
         for (const char* name : {"DejaVuSans.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Regular.ttf"}) {
             registry.remove(FontsFolder::EntryOf(fonts.dir / name, "fileSize"));
             registry.remove(FontsFolder::EntryOf(fonts.dir / name, "fileTime"));
         }
         registry.writeString(FontsFolder::EntryOf(fonts.Regular(), "friendlyName"), u"Stale Sans");
         ASSERT_EQ(registry.sync(), 0);
     }},
};

class FontCacheCompile : public testing::Test {
protected:
    const CCompileStartup startup{vx::test::programPath("Styles"), CCompileStartup::Fonts::Later};
};

TEST_F(FontCacheCompile, AStaleCacheGivesTheBytesOfAFreshOne)
{
    for (const StaleCase& c : kStaleCases) {
        SCOPED_TRACE(c.name);
        FontsFolder fonts;
        forgetFontCache();
        c.before(fonts);
        (void)compileWithCache(fonts.system); // the earlier run, which leaves the cache
        c.change(fonts);

        const CCompiledTarget stale = compileWithCache(fonts.system);
        forgetFontCache();
        const CCompiledTarget fresh = compileWithCache(fonts.system);
        EXPECT_FALSE(fresh.HasWarnings());
        EXPECT_FALSE(stale.HasWarnings());
        EXPECT_TRUE(stale.bytes == fresh.bytes);
    }
}

TEST_F(FontCacheCompile, ATextNoFaceCanBeLoadedForIsAWarningNamingTheFont)
{
    vx::test::TempDir dir;
    // The cache holds the file's stamp, so only the use finds it is no font.
    vx::test::writeFile(dir / "LiberationSans-Regular.ttf", "not a font at all");
    {
        forgetFontCache();
        Registry registry;
        DFontFileDescriptor cached;
        cached.absPath = DString(utf8ToWide((dir / "LiberationSans-Regular.ttf").string()));
        cached.friendlyName = DString(u"Liberation Sans");
        cached.fileStamp = FileStamp::OfPath(dir / "LiberationSans-Regular.ttf");
        cached.save(0, registry);
        ASSERT_EQ(registry.sync(), 0);
    }
    vx::test::ProjectHarness harness;
    ASSERT_TRUE(harness.Read(textsProject()).ok());
    foundation::DRendererBitmap renderer(catalogueOver(systemWith({(dir / "LiberationSans-Regular.ttf").string()})));
    renderer.textRenderer().enumFonts();
    CObjectFonts::Use(&renderer);
    const CCompiledTarget compiled = CProjectCompiler::Compile(*harness.project, {.threads = 1, .reuse = ConversionReuse::On, .pageDone = {}});
    CObjectFonts::Use(nullptr);

    EXPECT_TRUE(compiled.HasWarnings());
    EXPECT_FALSE(compiled.HasErrors());
    for (const char16_t* object : {u"text-1", u"numericField-1", u"listBox-1"})
        EXPECT_TRUE(harness.output.Has(u"Warning in " + std::u16string(object)
                                       + u" object: Font cannot be loaded, text left out (font Liberation Sans)"))
            << wideToUtf8(object);
    std::scoped_lock lock(renderer.textRenderer().renderLock());
    EXPECT_TRUE(renderer.textRenderer().faces().empty());
}

// The settings file's cache entry of Liberation Sans Regular names a face its file lacks.
TEST(FontCacheCompileTool, ADamagedCacheEntryChangesNothingInTheTarget)
{
    vx::test::TempDir dir;
    const fs::path project = dir / "texts.xml";
    vx::test::writeFile(project, textsProject());
    const fs::path settings = dir / "config" / "Corvane" / "VX-Editor.ini";
    vx::test::ToolLimits limits;
    limits.environment = {"XDG_CONFIG_HOME=" + (dir / "config").string()};
    const auto compile = [&](const std::string& target) {
        const vx::test::ToolRun run = vx::test::runTool("vx-compile", {project.string(), (dir / target).string()},
                                                        dir.path(), limits);
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ((run.out + run.err).find("Warning"), std::string::npos) << run.out << run.err;
        return vx::test::readFile(dir / target);
    };

    const std::string fresh = compile("fresh.ddd");
    std::string text = vx::test::readFile(settings);
    // The line "descriptorXXXXXXXX\absPath=.../LiberationSans-Regular.ttf" names the entry.
    const std::size_t path = text.find("LiberationSans-Regular.ttf\n");
    ASSERT_NE(path, std::string::npos) << text;
    const std::size_t line = text.rfind('\n', path) + 1;
    const std::string descriptor = text.substr(line, text.find('\\', line) - line);
    ASSERT_TRUE(descriptor.starts_with("descriptor")) << text;
    const std::string faceIndex = descriptor + "\\faceIndex=";
    const std::size_t at = text.find(faceIndex);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, text.find('\n', at) - at, faceIndex + "999");
    vx::test::writeFile(settings, text);

    EXPECT_TRUE(compile("stale.ddd") == fresh);
    // The cache is mended for the next run.
    EXPECT_EQ(vx::test::readFile(settings).find(faceIndex + "999"), std::string::npos);
}

} // namespace
