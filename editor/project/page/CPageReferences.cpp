/*
 * Gathers the page names an object or page refers to. Collect feeds one CNameIndex from two
 * sources: the "Go to page" actions of the owner's action script, parsed in the given format
 * version, and the values of the properties PageProperties finds. Nothing stops the same name from
 * being added by both.
 */
#include "editor/project/page/CPageReferences.h"

#include "editor/document/CActionCompiler.h"
#include "editor/document/CActionScript.h"
#include "editor/document/CNameIndex.h"
#include "editor/document/CPropertyBase.h"
#include "editor/document/CPropertyCategory.h"
#include "editor/document/CPropertyContainer.h"
#include "editor/document/CSelectable.h"
#include "editor/project/document/CTagRenames.h"
#include "foundation/TextHelpers.h"
#include "foundation/target/TargetActions.h"

void CPageReferences::Collect(const CSelectable& owner, int formatVersion, CNameIndex& names)
{
    // An owner without the action-script property adds names only from its page-list properties.
    if (const CPropertyBase* script = owner.FindProperty(CTagRenames::kBehavior, CTagRenames::kActionScript)) {
        for (const ActionEntry& entry : CActionScript::Parse(wideToUtf8(script->GetValueText()), formatVersion))
            if (entry.action == uint32_t(target::ActionNumber::GoToPage))
                names.Add(CActionCompiler::TrimArgument(entry.parameters));
    }
    for (const CPropertyBase* property : PageProperties(owner))
        names.Add(property->GetListValue());
}

// Walks categories, then their properties, in order. The pointers are not copies: they stay owned
// by owner's properties.
std::vector<CPropertyBase*> CPageReferences::PageProperties(const CSelectable& owner)
{
    std::vector<CPropertyBase*> found;
    for (const auto& category : owner.GetProperties().GetCategories())
        for (const auto& property : category->GetProperties())
            if (property->GetKind() == PropertyKind::List && property->GetOptionsText() == kPagesSource)
                found.push_back(property.get());
    return found;
}
