/*
 * Routes command ids through up to four active targets, one per level, searched from View to
 * Application. execute, state and the cached QActions all use the same route, so a command runs at
 * the level that also decides whether it is enabled.
 */
#include "platform/ui/CommandTable.h"

#include <QAction>
#include <new>

#include "platform/ui/CInputHold.h"

void CommandTarget::add(int id, Handler handler, Update update, ControlKind kind)
{
    // Adding an id again replaces its entry.
    m_entries[id] = Entry{std::move(handler), std::move(update), kind};
}

const CommandTarget::Entry* CommandTarget::find(int id) const
{
    const auto found = m_entries.find(id);
    // An entry with an empty handler counts as absent, so route passes on to the next level.
    return found == m_entries.end() || !found->second.handler ? nullptr : &found->second;
}

CommandTable::CommandTable(QObject* parent) : QObject(parent) {}

CommandTable::~CommandTable() = default;

void CommandTable::setActive(CommandLevel level, const CommandTarget* target) { m_active[std::size_t(level)] = target; }

std::optional<CommandLevel> CommandTable::route(int id) const
{
    // Level 0 is View, so an id served by both the view and the main frame goes to the view.
    for (std::size_t level = 0; level < kCommandLevels; ++level)
        if (m_active[level] && m_active[level]->find(id))
            return CommandLevel(level);
    return std::nullopt;
}

bool CommandTable::execute(int id) const
{
    const auto level = route(id);
    // Nothing runs into work that holds the input (a compile).
    if (!level || CInputHold::IsHolding())
        return false;
    // The handler is looked up and copied inside the guard, so a bad_alloc from copying the
    // std::function is caught too.
    runGuarded([this, level, id] {
        // A copy: the handler may close the window whose target holds it.
        const CommandTarget::Handler handler = m_active[std::size_t(*level)]->find(id)->handler;
        handler();
    });
    // True once a handler was found and started, even when it ended by running out of memory.
    return true;
}

void CommandTable::runGuarded(const std::function<void()>& work) const
{
    try {
        work();
    } catch (const std::bad_alloc&) {
        if (m_outOfMemory)
            m_outOfMemory();
    }
}

CommandState CommandTable::state(int id) const
{
    CommandState state;
    const auto level = route(id);
    if (!level) {
        state.enabled = false;
        return state;
    }
    // route just found this level, so find is not null here; with no update handler the default
    // state stays enabled and unchecked.
    if (const auto& update = m_active[std::size_t(*level)]->find(id)->update)
        update(state);
    return state;
}

QAction* CommandTable::action(int id, const QString& text)
{
    // The text counts only on first creation; later calls return the same action unchanged.
    if (const auto found = m_actions.find(id); found != m_actions.end())
        return found->second;
    auto* action = new QAction(text, this);
    // execute's result is dropped: a trigger during an input hold does nothing.
    connect(action, &QAction::triggered, this, [this, id] { execute(id); });
    m_actions.emplace(id, action);
    return action;
}

void CommandTable::updateActions()
{
    for (const auto& [id, action] : m_actions) {
        const CommandState now = state(id);
        action->setEnabled(now.enabled);
        // Checkable only while the update handler sets checked; a handler that leaves it empty
        // turns checking off again.
        action->setCheckable(now.checked.has_value());
        if (now.checked)
            action->setChecked(*now.checked);
        // Without text from the update handler the action keeps its last text.
        if (now.text)
            action->setText(*now.text);
    }
}
