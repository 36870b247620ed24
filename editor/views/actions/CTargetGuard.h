#pragma once
// A guarded reference to the page or object a pane shows: it hands the item out only
// while the project it was taken from is still the open one and still holds the item
// (among its pages, or on a page's open editor or list). The item and its project are
// kept by serial number, never by address: an undo rebuilds a page's objects and a new
// project may stand where the old one was freed, and neither is ever taken for the
// item or project the pane showed.

#include <cstdint>

class CEditorHost;
class CProject;
class CSelectable;

class CTargetGuard {
public:
    explicit CTargetGuard(CEditorHost& host) : m_host(host) {}

    void Set(CSelectable* target);
    void Clear();
    // The item while it lives; none otherwise.
    CSelectable* Get() const;
    bool IsSet() const { return m_target != 0; }
    // Forgets the item when it is going, or its page is, or it is gone already; true
    // when it forgot.
    bool Forget(const CSelectable& going);

    // The page or object of project with that serial number; none.
    static CSelectable* Find(const CProject& project, uint64_t serial);

private:
    CEditorHost& m_host;
    uint64_t m_target = 0;
    uint64_t m_project = 0;
};
