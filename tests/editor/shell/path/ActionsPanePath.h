#pragma once
// What the path tests do with the actions pane of the real editor: an item's stored
// script, a button's action that goes to a page, and a click on an action row.

#include <QTest>
#include <string>

#include "editor/document/CPropertyBase.h"
#include "editor/document/CSelectable.h"
#include "editor/views/actions/CActionsEditor.h"

namespace vx::test {

inline std::u16string scriptOf(const CSelectable* item)
{
    const CPropertyBase* script = item ? item->FindProperty(u"Behavior", u"_Action script") : nullptr;
    return script ? script->GetValueText() : std::u16string(u"<none>");
}

// One "Go to page X" on touch up, to the page of that original name.
inline std::u16string goToPageScript(std::u16string_view originalName)
{
    return u"[{\"trigger\":\"On touch up\",\"triggerParams\":\"\",\"command\":\"Go to page X\",\"params\":\"" +
           std::u16string(originalName) + u"\"}]";
}

// The row of entry clicked as a person does; whether there was one.
inline bool clickActionRow(CActionsEditor& grid, int32_t entry)
{
    QTreeWidgetItem* row = grid.EntryItem(entry);
    if (!row)
        return false;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(row).center());
    return true;
}

} // namespace vx::test
