#pragma once
// The pages a page or an object refers to: the page of each "Go to page X" of its action
// script and each property that names a page (a window's "Referenced page"). Both hold
// a page's original name; a name no page has is a reference to a page that is gone.

#include <string>
#include <string_view>
#include <vector>

class CNameIndex;
class CPropertyBase;
class CSelectable;

class CPageReferences {
public:
    // The list source of a property whose value names a page.
    static constexpr std::u16string_view kPagesSource = u"<pages>";

    // Adds to names every page name owner refers to, as the compile reads it.
    static void Collect(const CSelectable& owner, int formatVersion, CNameIndex& names);
    // The properties of owner whose value names a page.
    static std::vector<CPropertyBase*> PageProperties(const CSelectable& owner);
};
