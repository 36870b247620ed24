/*
 * Tests how editor objects get unique current and original names: a fresh object takes "button-"
 * and the first free number, and a copy takes its source's name cut at the first "-copy-" mark
 * plus "-copy-" and the first free number. A name counts as taken when any object holds it as its
 * current or its original name. NamedEditor and NamedPage build buttons with chosen name pairs,
 * and walk drives one container operation and returns the pairs of the objects it added.
 * namedTheSlowWay restates the rule one object at a time, so a bulk paste of many copies can be
 * checked against it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "diagram/CDiagramEntityContainer.h"
#include "editor/document/CObjectTypeTable.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectNames.h"
#include "editor/objects/CPageObjectContainer.h"
#include "foundation/TextHelpers.h"

namespace {

// Type id used for every object here; the expectations show its new objects are named "button-"
// and a number.
constexpr int32_t kButton = 17;

// An editor holding buttons with the given (current, original) names.
struct NamedEditor {
    // InitObjectName sets the original name first, then the Name property is overwritten with the
    // current one, so the two can differ, as the "taken as an original name" case needs.
    explicit NamedEditor(std::vector<std::pair<std::u16string, std::u16string>> names)
    {
        for (const auto& [current, original] : names) {
            auto object = CEditorObject::CreateObject(kButton, &page);
            CObjectNames::InitObjectName(*object, original);
            object->FindProperty(u"none", u"Name")->SetValue(CPropertyValue(current));
            editor.Add(std::move(object));
        }
    }
    // Declared before editor so it is built first and destroyed last: the objects hold its address
    // and are owned by editor, which goes first.
    CSelectable page{kPageObjectType};
    CDiagramEntityContainer editor;
};

struct UniqueNameCase {
    const char* what;
    std::vector<std::pair<std::u16string, std::u16string>> existing;
    std::u16string source;   // empty: no source
    std::u16string expected;
};

TEST(CObjectNames, MakeUniqueNameTable)
{
    // With a source the copy gets a "-copy-" mark even when nothing holds the source's name:
    // "-copy-a" on an empty editor still becomes "-copy-a-copy-1". A mark at index 0 is not a cut,
    // so the whole name is the base; "a-copy-b-copy-3" is cut at its first mark, giving base "a"
    // and "a-copy-1".
    const UniqueNameCase cases[] = {
        {"a new object takes the type name and 1", {}, u"", u"button-1"},
        {"taken as a current name", {{u"button-1", u"x"}}, u"", u"button-2"},
        {"taken as an original name", {{u"x", u"button-1"}, {u"button-2", u"y"}}, u"", u"button-3"},
        {"a copy of a plain name", {{u"go", u"go"}}, u"go", u"go-copy-1"},
        {"a copy of a copy keeps one mark", {{u"go-copy-1", u"go-copy-1"}}, u"go-copy-1", u"go-copy-2"},
        {"a mark at the first character is part of the name", {}, u"-copy-a", u"-copy-a-copy-1"},
        {"the cut is at the first mark", {}, u"a-copy-b-copy-3", u"a-copy-1"},
    };
    for (const UniqueNameCase& test : cases) {
        SCOPED_TRACE(test.what);
        NamedEditor named(test.existing);
        // The source is never added to the editor, so its own name does not count as taken.
        auto source = CEditorObject::CreateObject(kButton, &named.page);
        CObjectNames::InitObjectName(*source, test.source);
        auto object = CEditorObject::CreateObject(kButton, &named.page);
        // An empty source name in the table means no source at all, so nullptr is passed.
        CObjectNames(named.editor).MakeUniqueName(test.source.empty() ? nullptr : source.get(), *object);
        // Both kinds are checked because a new name is set as current and original alike.
        EXPECT_EQ(CObjectNames::GetName(*object, NameKind::Current), test.expected);
        EXPECT_EQ(CObjectNames::GetName(*object, NameKind::Original), test.expected);
    }
}

TEST(CObjectNames, WithoutASourceANamedObjectKeepsItsName)
{
    NamedEditor named({});
    auto object = CEditorObject::CreateObject(kButton, &named.page);
    CObjectNames::InitObjectName(*object, u"mine");
    // With no source, an object that already has a name is left as it is.
    CObjectNames(named.editor).MakeUniqueName(nullptr, *object);
    EXPECT_EQ(CObjectNames::GetName(*object, NameKind::Current), u"mine");
}

// What the user makes on a page gets a name of its own; what a document brings keeps its.
TEST(CObjectNames, InsertedAndPastedObjectsGetNamesOfTheirOwnOnAPage)
{
    CSelectable page{kPageObjectType};
    CPageObjectContainer objects(&page);
    const auto nameAt = [&](int32_t index) {
        return CObjectNames::GetName(*static_cast<CEditorObject*>(objects.GetAt(index)), NameKind::Current);
    };
    objects.AddNew(CEditorObject::CreateObject(kButton, &page));
    objects.AddNew(CEditorObject::CreateObject(kButton, &page));
    EXPECT_EQ(nameAt(0), u"button-1");
    EXPECT_EQ(nameAt(1), u"button-2");

    // Only the first button is copied; each paste numbers from what the page holds by then, so the
    // second paste gets "-copy-2".
    objects.UnselectAll();
    objects.SelectAt(0, true);
    objects.CopySelected();
    objects.Paste();
    objects.Paste();
    ASSERT_EQ(objects.GetSize(), 4);
    EXPECT_EQ(nameAt(2), u"button-1-copy-1");
    EXPECT_EQ(nameAt(3), u"button-1-copy-2");
    EXPECT_EQ(CObjectNames::GetName(*static_cast<CEditorObject*>(objects.GetAt(3)), NameKind::Original),
              u"button-1-copy-2");

    // Cut and paste moves an object: its name, which references use, stays.
    objects.UnselectAll();
    objects.SelectAt(1, true);
    objects.CopySelected();
    // Deleting frees "button-2", so the pasted copy can keep that name instead of being marked.
    objects.DeleteSelected();
    objects.Paste();
    EXPECT_EQ(nameAt(objects.GetSize() - 1), u"button-2");

    objects.Add(CEditorObject::CreateObject(kButton, &page));
    // Add, unlike AddNew, runs no naming, and the object stays without a current name.
    EXPECT_EQ(nameAt(objects.GetSize() - 1), u"") << "a plain add names nothing";
}

using NamePair = std::pair<std::u16string, std::u16string>;   // current, original

// A page's objects, buttons with the given (current, original) names; an empty pair is
// an object without names.
struct NamedPage {
    explicit NamedPage(const std::vector<NamePair>& names)
    {
        for (const auto& [current, original] : names) {
            auto object = CEditorObject::CreateObject(kButton, &page);
            CObjectNames::InitObjectName(*object, original);
            object->FindProperty(u"none", u"Name")->SetValue(CPropertyValue(current));
            objects.Add(std::move(object));
        }
        objects.UnselectAll();
    }
    // Pairs in container order, which walk relies on to slice off the added objects.
    std::vector<NamePair> Names() const
    {
        std::vector<NamePair> names;
        for (int32_t i = 0; i < objects.GetSize(); ++i) {
            const auto& object = *static_cast<const CEditorObject*>(objects.GetAt(i));
            names.emplace_back(CObjectNames::GetName(object, NameKind::Current),
                               CObjectNames::GetName(object, NameKind::Original));
        }
        return names;
    }
    // Clears the selection first, so only the given indexes end up selected.
    void Select(const std::vector<int32_t>& indexes)
    {
        objects.UnselectAll();
        for (const int32_t index : indexes)
            objects.SelectAt(index, true);
    }
    CSelectable page{kPageObjectType};
    CPageObjectContainer objects{&page};
};

// The naming rule walked the slow way, one new object at a time against everything on
// the page by then: the first n for which no object holds "<base>n" as either name.
NamePair namedTheSlowWay(const std::vector<NamePair>& page, const NamePair& object)
{
    // Either name of any object makes a name taken.
    const auto taken = [&](const std::u16string& name) {
        return std::any_of(page.begin(), page.end(), [&](const NamePair& other) {
            return other.first == name || other.second == name;
        });
    };
    // No upper bound: it counts up until a free number is found, which always happens for a finite
    // page.
    const auto first = [&](const std::u16string& base) {
        for (int n = 1;; ++n)
            if (std::u16string name = base + utf8ToWide(std::to_string(n)); !taken(name))
                return NamePair{name, name};
    };
    // An object without a current name is named as a fresh insert.
    if (object.first.empty())
        return first(u"button-");
    // A name free on the page is kept as it is, both parts.
    if (!taken(object.first) && !taken(object.second))
        return object;
    std::u16string base = object.first;
    // The search starts at index 1 so a leading mark is part of the base, as in MakeUniqueName.
    if (const std::size_t mark = base.find(u"-copy-", 1); mark != std::u16string::npos)
        base.resize(mark);
    return first(base + u"-copy-");
}

enum class NamingPath { Paste, PasteToPosition, Duplicate, Insert, PasteOnAnotherPage };

struct NamingPathCase {
    const char* what;
    NamingPath path;
    std::vector<NamePair> page;
    std::vector<int32_t> source;        // what is copied or duplicated
    std::vector<std::u16string> added;  // the names of the objects the path adds, in order
};

// The names of the objects the path adds, in order.
std::vector<NamePair> walk(NamedPage& named, const NamingPathCase& test)
{
    switch (test.path) {
    case NamingPath::Paste:
        named.Select(test.source);
        named.objects.CopySelected();
        named.objects.Paste();
        break;
    case NamingPath::PasteToPosition:
        named.Select(test.source);
        named.objects.CopySelected();
        named.objects.PasteToPosition({300, 200});
        break;
    // The second page shares the first page's clipboard handler, so its paste sees the copy; its
    // names are read before it goes out of scope.
    case NamingPath::PasteOnAnotherPage: {
        named.Select(test.source);
        named.objects.CopySelected();
        NamedPage other({});
        other.objects.SetClipboardHandler(&named.objects.GetClipboardHandler());
        other.objects.Paste();
        return other.Names();
    }
    case NamingPath::Duplicate:
        // A duplicate takes only the first source index.
        named.objects.Duplicate(named.objects.GetAt(test.source.at(0)));
        break;
    case NamingPath::Insert:
        // What the canvas inserts: a fresh object of the chosen type, without a name.
        named.objects.AddNew(CEditorObject::CreateObject(kButton, &named.page));
        break;
    }
    const std::vector<NamePair> names = named.Names();
    // Everything after the original page size is what the path added; min keeps the start in range
    // if the page holds fewer objects than it began with.
    return {names.begin() + std::ptrdiff_t(std::min(test.page.size(), names.size())), names.end()};
}

// Every way an object joins a page as a new one names it as before, and a paste of many
// copies sharing one base name gives the numbers the slow walk gives.
TEST(CObjectNames, EachPathNamesItsNewObjects)
{
    // Gap filling: go-copy-2 is free, so the first copy takes it, and the next copies skip the
    // held go-copy-3 to get 4 and 5. In the Insert case button-2 is held only as an original name
    // and button-3 only as a current one, so both are skipped and the insert gets button-4.
    const NamingPathCase cases[] = {
        {"a paste of a button and its copies fills the gaps first", NamingPath::Paste,
         {{u"go", u"go"}, {u"go-copy-1", u"go-copy-1"}, {u"go-copy-3", u"go-copy-3"}}, {0, 1, 2},
         {u"go-copy-2", u"go-copy-4", u"go-copy-5"}},
        {"an original name taken is taken", NamingPath::Paste, {{u"p", u"q"}, {u"r", u"q2"}, {u"s", u"s"}}, {0},
         {u"p-copy-1"}},
        {"a paste to a position names as a paste", NamingPath::PasteToPosition,
         {{u"go", u"go"}, {u"x", u"go-copy-1"}}, {0, 1}, {u"go-copy-2", u"x-copy-1"}},
        {"a duplicate skips the names held as original names", NamingPath::Duplicate,
         {{u"button-1", u"button-1"}, {u"y", u"button-1-copy-1"}}, {0}, {u"button-1-copy-2"}},
        {"a copy of a copy keeps one mark", NamingPath::Duplicate, {{u"go-copy-4", u"go-copy-4"}}, {0},
         {u"go-copy-1"}},
        {"an insert takes the first type number no object holds", NamingPath::Insert,
         {{u"button-1", u"button-1"}, {u"a", u"button-2"}, {u"button-3", u"z"}}, {}, {u"button-4"}},
        {"a paste on a page without the names keeps them", NamingPath::PasteOnAnotherPage,
         {{u"solo", u"first"}}, {0}, {u"solo"}},
    };
    for (const NamingPathCase& test : cases) {
        SCOPED_TRACE(test.what);
        NamedPage named(test.page);
        const std::vector<NamePair> added = walk(named, test);
        // ASSERT ends the case before the loop could index past either vector.
        ASSERT_EQ(added.size(), test.added.size());
        for (std::size_t i = 0; i < added.size(); ++i) {
            EXPECT_EQ(added[i].first, test.added[i]);
            // A name kept keeps its original name too.
            EXPECT_EQ(added[i].second, test.path == NamingPath::PasteOnAnotherPage ? u"first" : test.added[i]);
        }
    }

    // A hundred copies of one button with gaps, some objects without names, pasted twice.
    std::vector<NamePair> many{{u"button-1", u"button-1"}};
    // Entries hold button-1-copy-2, -4, ..., -198, leaving the odd numbers free; every 15th index
    // has no names and every other 7th is renamed with its original name kept.
    for (int i = 1; i < 100; ++i) {
        const std::u16string name = u"button-1-copy-" + utf8ToWide(std::to_string(i * 2));
        many.push_back(i % 15 == 0 ? NamePair{} : i % 7 == 0 ? NamePair{u"renamed", name} : NamePair{name, name});
    }
    NamedPage named(many);
    std::vector<int32_t> all(many.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = int32_t(i);
    named.Select(all);
    named.objects.CopySelected();
    // The expectation starts with the page as built and grows by each slow-walk result, so later
    // pastes see earlier copies. For example, the first copy of "button-1" fills the gap at
    // "button-1-copy-1", and the copy of "button-1-copy-2" cuts to base "button-1" and takes
    // "button-1-copy-3".
    std::vector<NamePair> expected = named.Names();
    for (int paste = 0; paste < 2; ++paste)
        for (const NamePair& item : many)
            expected.push_back(namedTheSlowWay(expected, item));
    named.objects.Paste();
    named.objects.Paste();
    EXPECT_EQ(named.Names(), expected);
}

TEST(CObjectNames, NamesConvertBothWaysAndUnknownNamesBecomeEmpty)
{
    NamedEditor named({{u"start", u"button-1"}, {u"stop", u"button-2"}});
    // "stop" is held only as a current name, so a lookup by original name finds nothing.
    EXPECT_EQ(CObjectNames::FindPageObject(named.editor, u"stop", NameKind::Current),
              named.editor.GetAt(1));
    EXPECT_EQ(CObjectNames::FindPageObject(named.editor, u"stop", NameKind::Original), nullptr);

    std::u16string name = u"start";
    // A conversion rewrites the string in place, from one kind to the other via the object that
    // holds it.
    EXPECT_TRUE(CObjectNames::ToOriginalObjectName(named.editor, name));
    EXPECT_EQ(name, u"button-1");
    EXPECT_TRUE(CObjectNames::ToCurrentObjectName(named.editor, name));
    EXPECT_EQ(name, u"start");
    name = u"nobody";
    // An unknown name is cleared and the call still returns true.
    EXPECT_TRUE(CObjectNames::ToCurrentObjectName(named.editor, name));
    EXPECT_EQ(name, u"");
    // Once the name is empty the conversion returns false.
    EXPECT_FALSE(CObjectNames::ToCurrentObjectName(named.editor, name));
}

} // namespace
