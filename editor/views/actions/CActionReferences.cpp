/*
 * Converts the tag, page and object names inside an action line's parameters between the names
 * stored in the script and the names the user sees, and lists the names the parameter boxes offer.
 * Convert picks the conversion by action number: tag actions pass each tag name to RenameTag
 * through CScriptRewriter, GoToPage uses RenamePage, SetFocusToObject uses RenameObject, and any
 * other action's text comes back unchanged. Tags are read from the project's tag rows, pages from
 * the project, and objects from the page editor that owns the target. The target also decides
 * which page and objects the lists leave out.
 */
#include "editor/views/actions/CActionReferences.h"

#include <array>

#include "diagram/CDiagramEntityContainer.h"
#include "editor/document/CActionCompiler.h"
#include "editor/document/CObjectTypeTable.h"
#include "foundation/target/TargetActions.h"
#include "editor/document/CSysTag.h"
#include "editor/document/CTagType.h"
#include "editor/objects/CObjectNames.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CScriptRewriter.h"
#include "editor/views/actions/ActionParameters.h"

namespace {

using target::ActionNumber;

// Heads the tag lists when the target is an object whose type has a main tag property.
constexpr std::u16string_view kObjectTag = u"<objectTag>";
// Appended to the object list only when the target itself is focusable, after the real object
// names.
constexpr std::array<std::u16string_view, 4> kDirections{u"<left>", u"<up>", u"<right>", u"<down>"};

// "<left>", "<objectTag>" and their kind name no object.
bool isPlaceholderName(std::u16string_view text)
{
    // "<left>" and "<>" match; "Button1" and a lone "<" do not.
    return text.size() >= 2 && text.front() == u'<' && text.back() == u'>';
}

// Replaces text by what rename makes of a copy, unless that matches nothing (empty).
bool renameKeepingUnknown(std::u16string& text, const auto& rename)
{
    std::u16string renamed = text;
    if (!rename(renamed) || renamed.empty())
        return false;
    text = std::move(renamed);
    return true;
}

} // namespace

CActionReferences::CActionReferences(const CProject* project, const CSelectable* target)
    : m_project(project), m_target(target)
{
}

std::u16string CActionReferences::Convert(uint32_t action, std::u16string_view parameters,
                                          NameDirection direction) const
{
    std::u16string text(parameters);
    if (ActionParameters::IsTagAction(action)) {
        // The rewriter finds the tag names inside the "<tag> <operator> <value>" text; each one
        // that RenameTag changes is replaced in place.
        CScriptRewriter::RewriteTagParameters(text, [&](std::u16string& name) { return RenameTag(name, direction); });
    } else if (action == uint32_t(ActionNumber::GoToPage)) {
        RenamePage(text, direction);
    } else if (action == uint32_t(ActionNumber::SetFocusToObject)) {
        RenameObject(text, direction);
    }
    return text;
}

// Scans the tag rows in order and decides on the first row whose source name matches. When that
// row's target name is empty or equal to the name, it returns false rather than trying later rows.
// Example: a row with originalName "T1" and name "Level" maps "T1" to "Level" for ToCurrent, and
// "Level" to "T1" for ToOriginal.
bool CActionReferences::RenameTag(std::u16string& name, NameDirection direction) const
{
    if (!m_project)
        return false;
    const CTagsModel& tags = m_project->Tags();
    for (const CTagRow& row : tags.Rows()) {
        const std::u16string& from = direction == NameDirection::ToCurrent ? row.originalName : row.name;
        const std::u16string& to = direction == NameDirection::ToCurrent ? row.name : row.originalName;
        if (from == name) {
            if (to == name || to.empty())
                return false;
            name = to;
            return true;
        }
    }
    return false;
}

bool CActionReferences::RenamePage(std::u16string& name, NameDirection direction) const
{
    if (!m_project || name.empty())
        return false;
    // ToCurrent always returns true. "Main" becomes the current name of the page originally called
    // "Main". With no such page it becomes "Main <unknown page>", so the marker travels with the
    // shown text.
    if (direction == NameDirection::ToCurrent) {
        // As the compile looks it up: by original name only.
        const int32_t page = m_project->FindPage(CActionCompiler::TrimArgument(name), PageName::Original);
        name = page >= 0 ? m_project->GetPage(page).GetName() : name + std::u16string(kUnknownPage);
        return true;
    }
    // A name the user typed is looked up among current page names first, so a renamed page is
    // stored under its original name.
    if (const int32_t page = m_project->FindPage(CActionCompiler::TrimArgument(name), PageName::Current); page >= 0) {
        name = m_project->GetPage(page).GetOriginalName();
        return true;
    }
    // A reference to a page that is gone is stored as it was, never given to a page that
    // has its name now.
    if (name.ends_with(kUnknownPage)) {
        name.resize(name.size() - kUnknownPage.size());
        return true;
    }
    return false;
}

bool CActionReferences::RenameObject(std::u16string& name, NameDirection direction) const
{
    const CDiagramEntityContainer* editor = ObjectEditor();
    // Without an open page editor, objects are left unconverted. Placeholders such as "<left>" are
    // never looked up.
    if (!editor || name.empty() || isPlaceholderName(name))
        return false;
    return renameKeepingUnknown(name, [&](std::u16string& text) {
        return direction == NameDirection::ToCurrent ? CObjectNames::ToCurrentObjectName(*editor, text)
                                                     : CObjectNames::ToOriginalObjectName(*editor, text);
    });
}

const CSelectable* CActionReferences::ActivePage() const
{
    // Gives the target when it is a page, the page of an editor object, and null for any other
    // kind of selectable.
    if (!m_target)
        return nullptr;
    if (m_target->IsPage())
        return m_target;
    const auto* object = dynamic_cast<const CEditorObject*>(m_target);
    return object ? object->GetPage() : nullptr;
}

const CDiagramEntityContainer* CActionReferences::ObjectEditor() const
{
    return m_target ? m_target->GetOwnerEditor() : nullptr;
}

std::vector<std::u16string> CActionReferences::TagNames(TagKind kind, SystemTags system) const
{
    std::vector<std::u16string> names;
    if (m_target && !m_target->IsPage() && !CObjectTypeTable::GetMainTagProperty(m_target->GetObjectTypeIndex()).empty())
        names.emplace_back(kObjectTag);
    if (m_project)
        for (const CTagRow& row : m_project->Tags().Rows())
            if (CTagType::IsNumeric(row.type) == (kind == TagKind::Numeric))
                names.push_back(row.name);
    if (system == SystemTags::Add)
        for (int i = 0; i < CSysTag::GetCount(); ++i)
            names.push_back(CSysTag::GetName(i));
    return names;
}

std::vector<std::u16string> CActionReferences::PageNames() const
{
    std::vector<std::u16string> names;
    if (!m_project)
        return names;
    // Leaves out the target's own page, or the page holding the target object, along with every
    // Global page.
    const CSelectable* active = ActivePage();
    for (const auto& page : m_project->GetPages())
        if (page.get() != active && page->GetPageType() != int32_t(target::PageType::Global))
            names.push_back(page->GetName());
    return names;
}

std::vector<std::u16string> CActionReferences::ObjectNames() const
{
    std::vector<std::u16string> names;
    const auto add = [&](const CEditorObject* object) {
        if (object && object != m_target && object->IsFocusable())
            names.push_back(CObjectNames::GetName(*object, NameKind::Current));
    };
    // An open editor's entities are used, and any entity that is not a CEditorObject casts to null
    // and is skipped. Only a closed page falls back to the page's own object list.
    if (const CDiagramEntityContainer* editor = ObjectEditor()) {
        for (int32_t i = 0; i < editor->GetSize(); ++i)
            add(dynamic_cast<const CEditorObject*>(editor->GetAt(i)));
    } else if (const auto* page = dynamic_cast<const CPage*>(ActivePage())) {
        for (const auto& object : page->GetObjects())
            add(object.get());
    }
    if (m_target && !m_target->IsPage() && m_target->IsFocusable())
        names.insert(names.end(), kDirections.begin(), kDirections.end());
    return names;
}
