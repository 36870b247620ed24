/*
 * Reads and writes an object's two names as properties in group "none" and maps between current
 * and original names by scanning an editor's objects. It also hands out unused names while objects
 * are added: a CObjectNames instance gathers every name of the editor once, and each object it
 * names joins that set, so later objects of the same batch avoid it.
 */
#include "editor/objects/CObjectNames.h"

#include <string>

#include "diagram/CDiagramEntityContainer.h"
#include "editor/objects/CEditorObject.h"
#include "foundation/TextHelpers.h"

namespace {

constexpr std::u16string_view kGroup = u"none";

std::u16string_view caption(NameKind kind)
{
    return kind == NameKind::Current ? u"Name" : u"_Original name";
}

void setName(CEditorObject& object, NameKind kind, std::u16string_view name)
{
    if (CPropertyBase* property = object.FindProperty(kGroup, caption(kind)))
        property->SetValue(CPropertyValue(name));
}

bool convert(const CDiagramEntityContainer& editor, std::u16string& name, NameKind from, NameKind to)
{
    const CEditorObject* object = CObjectNames::FindPageObject(editor, name, from);
    std::u16string other = object ? CObjectNames::GetName(*object, to) : std::u16string();
    // An unknown name gives an empty other name, so a non-empty unknown name is cleared and
    // reported as changed.
    if (other == name)
        return false;
    name = std::move(other);
    return true;
}

} // namespace

void CObjectNames::InitObjectName(CEditorObject& object, std::u16string_view name)
{
    setName(object, NameKind::Current, name);
    // Both names start equal, so a new object's original name is its first current name.
    setName(object, NameKind::Original, name);
}

std::u16string CObjectNames::GetName(const CEditorObject& object, NameKind kind)
{
    const CPropertyBase* property = object.FindProperty(kGroup, caption(kind));
    return property ? property->GetValueText() : std::u16string();
}

CEditorObject* CObjectNames::FindPageObject(const CDiagramEntityContainer& editor, std::u16string_view text, NameKind by)
{
    for (int32_t i = 0; i < editor.GetSize(); ++i)
        if (auto* object = dynamic_cast<CEditorObject*>(editor.GetAt(i)); object && GetName(*object, by) == text)
            return object;
    return nullptr;
}

bool CObjectNames::ToOriginalObjectName(const CDiagramEntityContainer& editor, std::u16string& name)
{
    return convert(editor, name, NameKind::Current, NameKind::Original);
}

bool CObjectNames::ToCurrentObjectName(const CDiagramEntityContainer& editor, std::u16string& name)
{
    return convert(editor, name, NameKind::Original, NameKind::Current);
}

CObjectNames::CObjectNames(const CDiagramEntityContainer& editor)
{
    for (int32_t i = 0; i < editor.GetSize(); ++i)
        if (const auto* object = dynamic_cast<const CEditorObject*>(editor.GetAt(i)))
            Join(*object);
}

void CObjectNames::Join(const CEditorObject& object)
{
    m_taken.Add(GetName(object, NameKind::Original));
    m_taken.Add(GetName(object, NameKind::Current));
}

void CObjectNames::NameNewObject(CEditorObject& object)
{
    const std::u16string name = GetName(object, NameKind::Current);
    // An unnamed object gets "<type name>-n". A named one is renamed only when its current or
    // original name is already taken, as a pasted copy's would be.
    if (name.empty())
        MakeUniqueName(nullptr, object);
    else if (m_taken.Contains(name) || m_taken.Contains(GetName(object, NameKind::Original)))
        MakeUniqueName(&object, object);
    // Joined after naming, so the next object of the batch sees its final names.
    Join(object);
}

void CObjectNames::MakeUniqueName(const CEditorObject* source, CEditorObject& object)
{
    std::u16string base;
    if (source) {
        base = GetName(*source, NameKind::Current);
        // Copies of copies stay "name-copy-n", not "name-copy-1-copy-1".
        if (const std::size_t mark = base.find(kCopyMark, 1); mark != std::u16string::npos)
            base.resize(mark);
        // For example, "Knob-copy-3" is cut to "Knob", and "Knob" stays whole; both give the base
        // "Knob-copy-". Searching from index 1 keeps a name that begins with the mark from being
        // cut to nothing.
        base += kCopyMark;
    } else {
        if (!GetName(object, NameKind::Current).empty())
            return;
        base = object.GetTypeName() + u"-";
    }
    const std::u16string name = m_taken.FirstFree(base, 1);
    InitObjectName(object, name);
    // Added here as well as in Join, so a direct call also reserves the name.
    m_taken.Add(name);
}
