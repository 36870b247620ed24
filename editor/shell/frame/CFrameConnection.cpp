/*
 * Installs itself as both the document host and the diagram host for its lifetime and puts back
 * the hosts it displaced when it goes. Each notification goes to the main frame when one is set
 * and is dropped otherwise.
 */
#include "editor/shell/frame/CFrameConnection.h"

#include <cassert>

#include "editor/shell/app/CScenewright2App.h"
#include "editor/shell/frame/CMainFrame.h"

// Set returns the host it replaces; both are kept for the destructor.
CFrameConnection::CFrameConnection()
    : m_previousDocument(CDocumentHost::Set(this)), m_previousDiagram(CDiagramHost::Set(this))
{
}

CFrameConnection::~CFrameConnection()
{
    CDocumentHost::Set(m_previousDocument);
    CDiagramHost::Set(m_previousDiagram);
}

void CFrameConnection::SetProjectModified()
{
    // The frame marks the project modified and target stale, retitles, and queues an in-place
    // properties refill.
    if (m_frame) {
        m_frame->OnModelChanged();
        return;
    }
    // A project lives in the frame's file commands: without a frame there is none whose
    // change could be lost.
    assert(!CScenewright2App::Get() || !CScenewright2App::Get()->GetProject());
}

void CFrameConnection::RefreshFrameState()
{
    if (m_frame)
        m_frame->UpdateTitle();
}

// With no frame, the selection, object, removal, undo-list and pane notifications below all do
// nothing.
void CFrameConnection::ShowSelection(const CDiagramEntity& entity)
{
    if (m_frame)
        m_frame->ShowObjectsSelection(entity);
}

void CFrameConnection::RefreshObjects(CDiagramEntityContainer& container)
{
    if (m_frame)
        m_frame->OnObjectsChanged(container);
}

void CFrameConnection::EntityRemoved(CDiagramEntityContainer& container, const CDiagramEntity& entity)
{
    if (m_frame)
        m_frame->OnEntityRemoved(container, entity);
}

void CFrameConnection::UpdateUndoButtonList(CommandId command, std::span<const std::u16string> labels)
{
    if (m_frame)
        m_frame->SetUndoLabels(command, labels);
}

void CFrameConnection::RefreshPropertyPanes()
{
    if (m_frame)
        m_frame->RequestPropertiesRefill(PropertiesRefill::InPlace);
}
