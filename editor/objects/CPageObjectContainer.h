#pragma once
// The entity container of one page's objects: an object added to it belongs to its page.

#include "diagram/CDiagramEntityContainer.h"

class CSelectable;

class CPageObjectContainer : public CDiagramEntityContainer {
public:
    explicit CPageObjectContainer(CSelectable* page) : m_page(page) {}

    CSelectable* GetPage() const { return m_page; }
    // Inserted and pasted objects get a name of their own: actions and the other pages
    // find objects by name.
    void AddNew(std::unique_ptr<CDiagramEntity> entity) override;
    void AddNewAll(std::vector<std::unique_ptr<CDiagramEntity>> entities) override;
    // An object's new picture is ready, or the object left or took the area rect (page
    // pixels): the page editor showing the container draws it again.
    virtual void RepaintArea(const CDiagramRect& /*rect*/) {}

private:
    CSelectable* m_page;   // the page owns the container
};
