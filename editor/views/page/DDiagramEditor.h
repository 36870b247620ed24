#pragma once
// The page canvas: the diagram editor for panel pages. It paints the page's paper (a
// checkerboard backdrop, the page colour with its transparency, the background image)
// and a dotted grid, and tells the panes when the selection changed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "diagram/editor/CDiagramEditor.h"
#include "editor/objects/CFileFolders.h"
#include "platform/gfx/Surface.h"

class DDiagramEditor : public CDiagramEditor {
public:
    enum class GridStyle : int32_t { Dots = 0, Lines = 1 };
    // The checkerboard's two greys (0xBBGGRR).
    static constexpr uint32_t kCheckerDark = 0x808080;
    static constexpr uint32_t kCheckerLight = 0xC0C0C0;

    void EraseBackground(gfx::DeviceContext& dc, const CDiagramRect& rect) override;
    void DrawBackground(gfx::DeviceContext& dc, const CDiagramRect& rect, double zoom) override;
    void DrawGrid(gfx::DeviceContext& dc, const CDiagramRect& rect, double zoom) override;
    void SelectObject(CDiagramEntity& entity, bool select, SelectKind kind = SelectKind::Any) override;
    // Each of these first runs the hook that stores what a pane holds back, so that the
    // edit copies, rebuilds or removes the objects with it.
    void DeleteSelected() override;
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void PasteToPosition(CDiagramPoint point) override;
    void DuplicateSelected() override;
    // The context menus' commands, the entity popup's among them.
    void OnCommand(int32_t command) override;
    // The store is the newest step: one step undoes what was held back.
    void Undo(int32_t steps) override;
    void Redo(int32_t steps) override;

    // 0 dots, 1 the editor's lines, any other value no grid.
    void SetGridStyleCode(int32_t style) { m_gridStyleCode = style; }
    int32_t GetGridStyleCode() const { return m_gridStyleCode; }
    // 0 opaque to 255 fully transparent.
    void SetBackgroundTransparency(int32_t transparency);
    uint8_t GetBackgroundTransparency() const { return m_transparency; }
    // The page's "Background image" value, resolved against the file folders as the
    // compile resolves it; redraws at once.
    void SetBackgroundImage(const std::u16string& path);
    const std::u16string& GetBackgroundImage() const { return m_backgroundImage; }
    // The folders of the project the page belongs to.
    void SetFileFolders(CFileFolders folders) { m_folders = std::move(folders); }
    const CFileFolders& GetFileFolders() const { return m_folders; }

    // Set by every selection; the panes clear it once they followed.
    bool SelectionChanged() const { return m_selectionChanged; }
    void ClearSelectionChanged() { m_selectionChanged = false; }
    // Called after each selection (the project tree follows the page).
    void SetSelectionHook(std::function<void()> hook) { m_selectionHook = std::move(hook); }
    // Called before an edit that copies, rebuilds or removes objects.
    void SetBeforeEditHook(std::function<void()> hook) { m_beforeEditHook = std::move(hook); }
    // Shows where the selected object's properties are edited: the objects keep no
    // property window of their own.
    void SetPropertiesHook(std::function<void()> hook) { m_propertiesHook = std::move(hook); }
    // Runs that hook; true when its store took a snapshot of the page.
    bool StorePending();

private:
    // The background picture as the paint draws it; none when there is none or it does
    // not load.
    const gfx::Surface* BackgroundImage();

    int32_t m_gridStyleCode = int32_t(GridStyle::Dots);
    bool m_selectionChanged = false;
    uint8_t m_transparency = 0;
    std::u16string m_backgroundImage;
    CFileFolders m_folders;
    std::function<void()> m_selectionHook;
    std::function<void()> m_beforeEditHook;
    std::function<void()> m_propertiesHook;
    std::filesystem::path m_cachedFile;
    std::filesystem::file_time_type m_cachedWritten;
    gfx::Surface m_cachedImage;
};
