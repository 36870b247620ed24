#pragma once
// What the button and lamp tests share: objects made on a page with a fake theme, icon
// files written for them, collection followed by compile as the page runs them, and the
// compiled words for comparing with hand-written arrays.

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "editor/objects/CEditorObject.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/editor/FakeTheme.h"
#include "tests/support/editor/ObjectCompileHarness.h"
#include "tests/support/editor/ProjectPage.h"

namespace vx::test {

// A tag reference to no tag, and a navigation word to no object (-1).
inline constexpr uint32_t kNone = 0xFFFFFFFFu;
inline constexpr uint32_t kNav = 0xFFFFFFFFu;

inline std::vector<uint32_t> wordsOf(const std::vector<uint8_t>& bytes)
{
    std::vector<uint32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

class ButtonFixture {
public:
    ButtonFixture()
    {
        FakeTheme& vista = themes.Add(u"Vista-like");
        vista.roundness = 5;
        FakeTheme& aqua = themes.Add(u"Aqua");
        aqua.roundness = 100;
        harness.folders.project = folder.path();
    }

    std::unique_ptr<CEditorObject> Make(int32_t type, int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        auto object = CEditorObject::CreateObject(type, &page);
        object->FindProperty(u"none", u"Name")->SetValue(CPropertyValue(u"obj"));
        object->SetRect(left, top, right, bottom);
        return object;
    }
    static void Set(CEditorObject& object, std::u16string_view category, std::u16string_view caption,
                    CPropertyValue value)
    {
        object.FindProperty(category, caption)->SetValue(std::move(value));
    }
    // Collection, then compile, as the page does; the compiled words.
    std::vector<uint32_t> Compile(CEditorObject& object)
    {
        harness.Write([&](DRIFFFile& file, CObjectCompileContext&) { object.CollectImages(file, harness.resources, harness.folders); });
        collected = harness.resources.Entries().size();
        return wordsOf(harness.Write([&](DRIFFFile& file, CObjectCompileContext& context) {
            EXPECT_EQ(object.Compile(file, context), 0);
        }));
    }
    // The object as its class, for its own operations.
    template <class Kind>
    static Kind& As(std::unique_ptr<CEditorObject>& object)
    {
        return static_cast<Kind&>(*object);
    }
    // Entry i of the resource index list: a picture by its place in collection order.
    uint32_t Entry(std::size_t i) const { return harness.resources.Entries()[i]; }

    FakeThemes themes;
    TempDir folder;
    ProjectPage page{folder.path()};
    ObjectCompileHarness harness;
    std::size_t collected = 0;
};

} // namespace vx::test
