/*
 * Owns the property categories and looks properties up by category name, then caption, taking the
 * first match in order. SetPropertyValue is the change path that marks the project modified,
 * refreshes the frame and may record an undo snapshot before applying the value. CopyValuesFrom
 * sets values directly, with none of that.
 */
#include "editor/document/CPropertyContainer.h"

#include <algorithm>

#include "diagram/CDiagramEntityContainer.h"
#include "editor/document/CDocumentHost.h"
#include "editor/document/CSelectable.h"

CPropertyContainer::~CPropertyContainer() = default;

CPropertyCategory* CPropertyContainer::AddCategory(std::unique_ptr<CPropertyCategory> category)
{
    m_categories.push_back(std::move(category));
    // The category is held by unique_ptr, so the returned pointer stays valid as the vector grows,
    // until Clear or RemoveStyle erases it.
    return m_categories.back().get();
}

CPropertyCategory* CPropertyContainer::FindCategory(std::u16string_view name) const
{
    // Linear scan; with duplicate names the category added first wins.
    for (const auto& category : m_categories)
        if (category->GetName() == name)
            return category.get();
    return nullptr;
}

CPropertyBase* CPropertyContainer::FindProperty(std::u16string_view category, std::u16string_view caption) const
{
    const CPropertyCategory* found = FindCategory(category);
    return found ? found->FindProperty(caption) : nullptr;
}

std::u16string CPropertyContainer::GetTagList() const
{
    std::u16string tags;
    for (const auto& category : m_categories)
        tags += category->GetTagList();
    return tags;
}

std::u16string CPropertyContainer::GetStyle() const
{
    const CPropertyCategory* style = FindCategory(u"Style");
    return style ? style->JoinValues() : std::u16string();
}

void CPropertyContainer::RemoveStyle()
{
    // Erases every category named "Style", not only the first.
    std::erase_if(m_categories, [](const auto& category) { return category->GetName() == u"Style"; });
}

bool CPropertyContainer::ValueDiffers(std::u16string_view category, std::u16string_view caption,
                                      std::u16string_view text) const
{
    const CPropertyBase* property = FindProperty(category, caption);
    // A missing property counts as not differing. Texts are compared through CompareValueTexts,
    // not raw equality.
    return property && CompareValueTexts(property->GetValueText(), text) != 0;
}

bool CPropertyContainer::SetPropertyValue(std::u16string_view category, std::u16string_view caption,
                                          const CPropertyValue& value, UndoStep step)
{
    CPropertyBase* property = FindProperty(category, caption);
    if (!property)
        return false;
    const std::u16string text = value.Text();
    // An unchanged value returns here, before anything is marked modified or snapshotted.
    if (CompareValueTexts(property->GetValueText(), text) == 0)
        return false;

    CDocumentHost& host = CDocumentHost::Get();
    host.SetProjectModified();
    host.RefreshFrameState();
    // The snapshot is labelled from the old state before SetValue, e.g. caption "Width" and text
    // "40" give "Width = 40". JoinNewest, or an owner without an editor, skips it, but the project
    // is still marked modified.
    if (const CSelectable* owner = property->GetOwner(); owner && step == UndoStep::Own)
        if (CDiagramEntityContainer* editor = owner->GetOwnerEditor())
            editor->Snapshot(property->GetCaption() + u" = " + text);
    property->SetValue(value);
    return true;
}

void CPropertyContainer::CopyValuesFrom(const CPropertyContainer& other)
{
    const size_t categories = std::min(m_categories.size(), other.m_categories.size());
    for (size_t c = 0; c < categories; ++c) {
        // Categories and properties are paired purely by position, up to the shorter list at each
        // level; extra ones on either side are left as they are.
        const auto mine = m_categories[c]->GetProperties();
        const auto theirs = other.m_categories[c]->GetProperties();
        const size_t count = std::min(mine.size(), theirs.size());
        for (size_t p = 0; p < count; ++p)
            mine[p]->SetValue(theirs[p]->GetValue());
    }
}
