/*
 * Turns an action script's text into the rows of the actions grid and back. FromScript parses the
 * text with CActionScript::Parse, then builds each row's trigger, action display name and
 * parameters, converting names through CActionReferences in the direction given. ToScript reverses
 * the path: it looks up trigger and action numbers by name and converts the parameters to original
 * names only for the Stored form, then hands the entries to CActionScript::Store. A parse error is
 * returned beside whatever rows were parsed.
 */
#include "editor/views/actions/CActionScriptRows.h"

#include <algorithm>

#include "editor/document/ActionTable.h"
#include "editor/document/CActionScript.h"
#include "editor/project/document/CProjectSettings.h"
#include "foundation/TextHelpers.h"

namespace {

bool isBlank(std::u16string_view text)
{
    // Space plus the characters from tab through carriage return count as blank. Such text gives
    // no rows and no error without reaching the parser.
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); });
}

std::u16string displayName(const ActionEntry& entry)
{
    // Action numbers past the action table show as kEmpty instead of indexing out of range.
    if (entry.action >= target::kActionRowCount)
        return std::u16string(CActionsGridData::kEmpty);
    const std::u16string_view name = ActionTable()[entry.action].displayName;
    // Action 0, or an action with no display name, shows the command text as written, so an
    // unknown command stays visible and is stored back as typed.
    return entry.action == 0 || name.empty() ? entry.commandText : std::u16string(name);
}

} // namespace

CActionScriptRows::Parsed CActionScriptRows::FromScript(std::u16string_view text, int formatVersion,
                                                        const CActionReferences& references, NameDirection direction)
{
    Parsed parsed;
    if (isBlank(text))
        return parsed;
    const std::vector<ActionEntry> entries = CActionScript::Parse(wideToUtf8(text), formatVersion, parsed.error);
    parsed.rows.reserve(entries.size());
    for (const ActionEntry& entry : entries) {
        // A trigger number of 0 keeps the trigger text from the script.
        const std::u16string trigger = entry.trigger != 0 ? TriggerToName(entry.trigger) : entry.triggerText;
        CActionsGridData row;
        row.trigger = AppendDetail(trigger, entry.triggerDetail);
        row.action = displayName(entry);
        // Older files wrote the decrement operator in other forms: the pane shows its own.
        row.parameters = references.Convert(
            entry.action,
            entry.action == uint32_t(target::ActionNumber::DecrementTag) ? DecrementParameters(entry.parameters)
                                                                         : entry.parameters,
            direction);
        // Each row's index is its position in parse order.
        row.index = int32_t(parsed.rows.size());
        parsed.rows.push_back(std::move(row));
    }
    return parsed;
}

std::string CActionScriptRows::ToScript(const std::vector<CActionsGridData>& rows, const CActionReferences& references,
                                        ScriptForm form)
{
    std::vector<ActionEntry> script;
    script.reserve(rows.size());
    for (const CActionsGridData& row : rows) {
        NameAndDetail trigger = SplitDetail(row.trigger);
        ActionEntry entry;
        entry.trigger = TriggerFromName(trigger.name);
        entry.triggerText = std::move(trigger.name);
        entry.triggerDetail = std::move(trigger.detail);
        // Names are looked up with the current format version whatever version the text was read
        // with, since the grid shows current names.
        entry.action = FindActionByName(row.action, CProjectSettings::kFormatVersion);
        entry.commandText = row.action;
        entry.parameters = form == ScriptForm::Stored
                             ? references.Convert(entry.action, row.parameters, NameDirection::ToOriginal)
                             : row.parameters;
        script.push_back(std::move(entry));
    }
    return CActionScript::Store(script);
}
