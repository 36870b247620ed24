/*
 * Keeps a pane's item as two serial numbers, the item's and its project's, and looks the item up
 * afresh on every Get by walking the open project's pages, each page's open editor and each page's
 * own objects. Forget builds on Get, so an item that no longer resolves counts as forgotten.
 */
#include "editor/views/actions/CTargetGuard.h"

#include "diagram/CDiagramEntityContainer.h"
#include "editor/objects/CEditorObject.h"
#include "editor/project/document/CProject.h"
#include "editor/views/CEditorHost.h"

void CTargetGuard::Set(CSelectable* target)
{
    const CProject* project = target ? m_host.GetProject() : nullptr;
    // With no target or no open project both serials stay 0, which Get and IsSet read as unset.
    m_target = project ? target->GetSerial() : 0;
    m_project = project ? project->GetSerial() : 0;
}

void CTargetGuard::Clear()
{
    m_target = 0;
    m_project = 0;
}

CSelectable* CTargetGuard::Get() const
{
    if (!m_target)
        return nullptr;
    const CProject* project = m_host.GetProject();
    if (!project || project->GetSerial() != m_project)
        return nullptr;
    return Find(*project, m_target);
}

bool CTargetGuard::Forget(const CSelectable& going)
{
    if (!m_target)
        return false;
    const CSelectable* alive = Get();
    const auto* object = dynamic_cast<const CEditorObject*>(alive);
    // The item is kept only when it still resolves and is neither the item going nor an object
    // whose page is the one going.
    if (alive && alive != &going && !(object && object->GetPage() == &going))
        return false;
    Clear();
    return true;
}

CSelectable* CTargetGuard::Find(const CProject& project, uint64_t serial)
{
    for (const auto& page : project.GetPages()) {
        if (page->GetSerial() == serial)
            return page.get();
        // An attached page's objects sit in its editor's container, so that container is searched
        // as well as the page's own list.
        if (const CDiagramEntityContainer* editor = page->GetOwnerEditor()) {
            for (int32_t i = 0; i < editor->GetSize(); ++i)
                if (auto* item = dynamic_cast<CSelectable*>(editor->GetAt(i)); item && item->GetSerial() == serial)
                    return item;
        }
        for (const auto& object : page->GetObjects())
            if (object->GetSerial() == serial)
                return object.get();
    }
    return nullptr;
}
