/*
 * Completes the command box's text from a word list each time a key is released. The untyped rest
 * of the proposed entry is appended and selected, so the next keystroke replaces it. The box uses
 * a bold fixed-pitch font, and a double click selects the whole text.
 */
#include "editor/gui/command_box.h"

#include <QtGui/QKeyEvent>

#include "display/gui/qt_text.h"
#include "display/gui/text_font.h"
#include "editor/completion.h"

namespace mandibax {

void textComplete(QLineEdit& textBox, const std::string& searchList, char delimeter, int keyHit) {
    constexpr int kLastControlKey = 48;
    if (keyHit <= kLastControlKey || keyHit >= Qt::Key_Escape) return;
    std::optional<std::string> entry = completion_entry(from_qt(textBox.text()), searchList, delimeter);
    if (!entry) return;
    // Drops any tail still selected, so `typed` holds only what precedes it.
    if (textBox.hasSelectedText()) textBox.del();
    const QString typed = textBox.text();
    const QString proposal = to_qt(*entry);
    const qsizetype length = typed.size();
    // For example, with typed "mo" and proposal "move", "ve" is appended and then selected from
    // position 2 with length 2.
    textBox.setText(typed + proposal.right(proposal.size() - length));
    textBox.setSelection(static_cast<int>(length), static_cast<int>(textBox.text().size() - length));
}

CommandBox::CommandBox(QWidget* parent) : QLineEdit(parent) {
    QFont font = fixed_pitch_font();
    font.setBold(true);
    setFont(font);
}

void CommandBox::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) textComplete(*this, searchList_, kCompletionDelimiter, event->key());
}

void CommandBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    selectAll();
}

}  // namespace mandibax
