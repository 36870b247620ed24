/*
 * Shows output text in a read-only, unwrapped text view and turns a double-clicked line into a
 * jump. COutputBar owns a CEditEx. AppendLine strips carriage returns and adds the text at the end
 * in the caller's colour. ShowProgress overwrites as many characters at the tail as its text has,
 * in black. A double click hands the lines up to the clicked one to FindOutputLineTarget, then to
 * the jump that SetHost installs; only a jump that reports success selects the clicked line.
 */
#include "editor/views/panes/COutputBar.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "editor/views/panes/OutputJump.h"

namespace {

// The colour packs red in the low byte, green in the next and blue in bits 16 to 23: 0x00FF0000
// gives (0, 0, 255). Bits above 23 are dropped.
QColor fromColorRef(uint32_t color) { return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF); }

// The view's signals are blocked while inserting, so nothing listening for text or cursor changes
// on the edit reacts to output.
void insertColoured(QPlainTextEdit& edit, QTextCursor& cursor, const QString& text, const QColor& colour)
{
    const QSignalBlocker blocker(edit);
    QTextCharFormat format;
    format.setForeground(colour);
    cursor.insertText(text, format);
    // Moves the edit's own cursor to just after the inserted text.
    edit.setTextCursor(cursor);
}

} // namespace

CEditEx::CEditEx(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The lines carry their own colours (dark red, black, dark blue), chosen for a light
    // page: the text keeps it in every look, the dark ones included.
    QPalette light = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        light.setColor(group, QPalette::Base, Qt::white);
        light.setColor(group, QPalette::Text, Qt::black);
    }
    setPalette(light);
}

void CEditEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The block under the pointer is the clicked line, counted from 0.
    OnLine(cursorForPosition(event->position().toPoint()).blockNumber());
    event->accept();
}

void CEditEx::OnLine(int block)
{
    std::vector<std::u16string> lines;
    for (QTextBlock b = document()->begin(); b.isValid() && b.blockNumber() <= block; b = b.next())
        lines.push_back(b.text().toStdU16String());
    const auto target = FindOutputLineTarget(lines, std::size_t(std::max(block, 0)));
    // Nothing is selected when no target is found, no jump is set, or the jump returns false.
    if (!target || !m_jump || !m_jump(*target))
        return;
    QTextCursor cursor(document()->findBlockByNumber(block));
    cursor.select(QTextCursor::LineUnderCursor);
    const QSignalBlocker blocker(this);
    setTextCursor(cursor);
}

COutputBar::COutputBar(QWidget* parent) : QWidget(parent)
{
    m_edit = new CEditEx(this);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_edit);
}

void COutputBar::SetHost(CEditorHost& host)
{
    // The lambda holds host by reference, so host must stay alive for as long as the edit can be
    // double-clicked.
    m_edit->SetJump([&host](const OutputLineTarget& target) { return OutputJump::JumpTo(host, target); });
}

void COutputBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Draws a one-pixel frame in the palette's Dark colour along the widget's edge; the layout's
    // 1-pixel margins keep the edit off it.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void COutputBar::AppendText(const QString& text, uint32_t color)
{
    QTextCursor cursor(m_edit->document());
    cursor.movePosition(QTextCursor::End);
    insertColoured(*m_edit, cursor, text, fromColorRef(color));
}

void COutputBar::ReplaceTail(const QString& text)
{
    QTextCursor cursor(m_edit->document());
    cursor.movePosition(QTextCursor::End);
    // Selects the last text.size() characters backwards with KeepAnchor, so the insert replaces
    // them: showing "50%" after "40%" swaps those three characters and leaves the rest of the
    // line.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(text.size()));
    insertColoured(*m_edit, cursor, text, Qt::black);
    m_edit->ensureCursorVisible();
}

void COutputBar::Clear()
{
    const QSignalBlocker blocker(m_edit);
    // Signals are blocked here too, so clearing is not reported as a text change.
    m_edit->clear();
}

QString COutputBar::Text() const { return m_edit->toPlainText(); }

void COutputBar::AppendLine(std::u16string_view text, uint32_t color, const CSelectable*, const CSelectable*)
{
    // The texts carry their own line ends ("\r\n"); a line goes on until one comes.
    QString appended = QString::fromUtf16(text.data(), qsizetype(text.size()));
    // "Done\r\n" becomes "Done\n"; the newline alone starts the next block.
    appended.remove(QLatin1Char('\r'));
    // The two CSelectable arguments are not used.
    AppendText(appended, color);
}

void COutputBar::ShowProgress(std::u16string_view text)
{
    ReplaceTail(QString::fromUtf16(text.data(), qsizetype(text.size())));
}
