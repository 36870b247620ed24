/*
 * Edits a property by choosing from a combo box whose options DPropListSource gives for the
 * property's options text, with the project, the first selected item and the property's name as
 * context. Only the tags source lets the user type. Picking the new-tag entry there empties the
 * field and waits for a typed name, which EndEdit turns into a tag through CreateTag. Ending an
 * edit converts the text to its stored form, shows the display form, applies the stored text to
 * the selection and refills the options.
 */
#include "editor/views/properties/DPropList.h"

#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <QSignalBlocker>

#include "editor/document/CPropertyBase.h"
#include "editor/views/CEditorHost.h"
#include "editor/views/properties/DPropCombo.h"
#include "platform/ui/CWheelFocusFilter.h"

namespace {

bool isLetter(char16_t c)
{
    return QChar(c).isLetter();
}

std::u16string trimmed(const std::u16string& text)
{
    return QString::fromStdU16String(text).trimmed().toStdU16String();
}

} // namespace

DPropList::DPropList(CEditorHost& host, std::shared_ptr<DPropSelection> selection, std::u16string_view category,
                     const CPropertyBase& property, CPropertyValue value, ValueState state)
    : DProp(host, std::move(selection), category, property, std::move(value), state),
      m_source(property.GetOptionsText())
{
}

DPropListContext DPropList::Context() const
{
    return {Host().GetProject(), First(), GetName()};
}

QWidget* DPropList::MakeEditor(QWidget* parent)
{
    m_combo = new DPropCombo(
        [self = QPointer<DPropList>(this)] {
            if (self && !self->IsRetired())
                self->OnEdit();
        },
        parent);
    m_combo->setEditable(m_source == DPropListSource::kTags);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    CWheelFocusFilter::Install(*m_combo);
    FillOptions();
    connect(m_combo, &QComboBox::activated, this,
            [this](int index) { OnCloseCombo(m_combo->itemText(index).toStdU16String()); });
    if (QLineEdit* edit = m_combo->lineEdit()) {
        connect(edit, &QLineEdit::textEdited, this,
                [this](const QString& text) { UserChanged(CPropertyValue(text.toStdU16String())); });
        connect(edit, &QLineEdit::editingFinished, this, [this] { OnEndEdit(); });
    }
    return m_combo;
}

void DPropList::FillOptions()
{
    const QSignalBlocker blocker(m_combo);
    // The typed text is kept across clearing, so refilling an editable combo does not wipe what
    // the user typed.
    const QString shown = m_combo->currentText();
    m_combo->clear();
    for (const std::u16string& option : DPropListSource::Options(m_source, Context()))
        m_combo->addItem(QString::fromStdU16String(option));
    if (m_combo->isEditable())
        m_combo->setEditText(shown);
}

void DPropList::ShowValue()
{
    FillOptions();
    const QSignalBlocker blocker(m_combo);
    const QString text = QString::fromStdU16String(GetValue().Text());
    if (m_combo->isEditable()) {
        // An editable combo shows the text itself with no current index, so a value missing from
        // the options still shows.
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(text);
    } else {
        // findText gives -1 for text that is not among the options, which leaves the combo blank,
        // as does a mixed value.
        m_combo->setCurrentIndex(IsMixed() ? -1 : m_combo->findText(text));
    }
}

void DPropList::OnEdit()
{
    // The marker means new tag was chosen: the value is emptied and the row waits for the name.
    if (GetValue().Text() == DPropListSource::kNewTagMarker) {
        // The user now types the new tag's name.
        ChangeValue(CPropertyValue(u""));
        m_newTagPending = true;
        if (m_combo) {
            const QSignalBlocker blocker(m_combo);
            m_combo->setEditText(QString());
        }
        return;
    }
    m_newTagPending = false;
    // Date-time and tag options are refilled after each edit.
    if (m_combo && (m_source == DPropListSource::kDateTime || m_source == DPropListSource::kTags))
        FillOptions();
}

void DPropList::OnCloseCombo(const std::u16string& chosen)
{
    // New tag first becomes the marker, which OnEdit turns into an empty pending value; focus goes
    // to the line edit for typing.
    if (chosen == DPropListSource::kNewTag) {
        ChangeValue(CPropertyValue(DPropListSource::kNewTagMarker));
        OnEdit();
        if (m_combo && m_combo->lineEdit())
            m_combo->lineEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    UserChanged(CPropertyValue(chosen));
    EndEdit();
}

void DPropList::OnEndEdit()
{
    // Visiting a mixed field without changing it applies nothing, and a pending new tag waits
    // until a name is typed.
    if (IsRetired() || (IsMixed() && !m_newTagPending && !IsEdited()))
        return;
    if (m_newTagPending && GetValue().Text().empty())
        return;
    EndEdit();
}

void DPropList::EndEdit()
{
    if (IsRetired())
        return;
    const DPropListContext context = Context();
    std::u16string text = GetValue().Text();
    std::u16string stored;
    if (m_source == DPropListSource::kTags) {
        // The no-tag entry stands for an empty value.
        if (text == DPropListSource::kNoTag)
            text.clear();
        text = trimmed(text);
        // The tag must start with a letter; "  9x" trims to "9x", stored stays empty, and the
        // property is cleared.
        if (!text.empty() && isLetter(text.front())) {
            if (m_newTagPending) {
                // Spaces become underscores: "my tag" is created as "my_tag".
                std::replace(text.begin(), text.end(), u' ', u'_');
                stored = DPropListSource::CreateTag(text, context);
                Host().RefreshTagsGrid();
            } else {
                stored = DPropListSource::ToStored(m_source, text, context);
            }
        }
        m_newTagPending = false;
    } else {
        stored = DPropListSource::ToStored(m_source, text, context);
    }
    // The field shows the display form, while the selection receives the stored text.
    ChangeValue(CPropertyValue(DPropListSource::ToDisplay(m_source, stored, context)));
    ApplyToSelection(stored);
    ShowValue();
}
