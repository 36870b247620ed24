/*
 * Names each inserted or pasted editor object before adding it, with one name set for the whole
 * batch; other entities are added unnamed.
 */
#include "editor/objects/CPageObjectContainer.h"

#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectNames.h"

void CPageObjectContainer::AddNew(std::unique_ptr<CDiagramEntity> entity)
{
    std::vector<std::unique_ptr<CDiagramEntity>> entities;
    entities.push_back(std::move(entity));
    AddNewAll(std::move(entities));
}

void CPageObjectContainer::AddNewAll(std::vector<std::unique_ptr<CDiagramEntity>> entities)
{
    // Gathered before the first Add, because the objects named must not be in the editor yet.
    CObjectNames names(*this);
    for (auto& entity : entities) {
        if (auto* object = dynamic_cast<CEditorObject*>(entity.get()))
            names.NameNewObject(*object);
        Add(std::move(entity));
    }
}
