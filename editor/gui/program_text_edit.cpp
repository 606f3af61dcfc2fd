/*
 * Extends a plain text box with a line-number gutter, a current-line highlight and dots on marked
 * lines. The Gutter child only sizes and paints itself by calling back into the editor. The editor
 * reserves room for it with a left viewport margin and places it over that margin on each resize.
 * Signals keep everything in step: block count changes resize the margin, update requests scroll
 * or repaint the gutter, caret moves rehighlight the line, and any text change drops the marks.
 */
#include "editor/gui/program_text_edit.h"

#include <QtGui/QPainter>
#include <QtGui/QTextBlock>

#include "display/gui/text_font.h"

namespace mandibax {
namespace {

const QColor kGutterBackground("#eceff1");
const QColor kGutterNumber("#78909c");
const QColor kGutterCurrentNumber("#263238");
const QColor kGutterMark("#d50000");
const QColor kCurrentLine("#fff8d6");

class Gutter : public QWidget {
public:
    // Parented to the editor, so it is deleted along with the editor.
    explicit Gutter(ProgramTextEdit* editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return QSize(editor_->gutterWidth(), 0); }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->paintGutter(event); }

private:
    ProgramTextEdit* editor_;
};

}  // namespace

ProgramTextEdit::ProgramTextEdit(QWidget* parent) : QPlainTextEdit(parent), gutter_(new Gutter(this)) {
    setFont(fixed_pitch_font());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStopDistance(fontMetrics().horizontalAdvance(' ') * 8);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &ProgramTextEdit::updateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &ProgramTextEdit::updateGutter);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &ProgramTextEdit::highlightCurrentLine);
    // A mark names a line of the text it was made for; any change may move it.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        // Repaints only when there were marks, since this runs on every edit.
        if (marked_.isEmpty()) return;
        marked_.clear();
        gutter_->update();
    });
    updateGutterWidth();
    highlightCurrentLine();
}

void ProgramTextEdit::setMarkedLines(const QSet<int>& lines) {
    marked_ = lines;
    gutter_->update();
}

void ProgramTextEdit::goToLine(int line) {
    QTextBlock block = document()->findBlockByNumber(line - 1);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    setTextCursor(cursor);
    centerCursor();
    setFocus();
}

int ProgramTextEdit::currentLine() const { return textCursor().blockNumber() + 1; }

int ProgramTextEdit::gutterWidth() const {
    int digits = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
    digits = std::max(digits, 3);
    return 14 + fontMetrics().horizontalAdvance('9') * digits;
}

void ProgramTextEdit::updateGutterWidth() { setViewportMargins(gutterWidth(), 0, 0, 0); }

void ProgramTextEdit::updateGutter(const QRect& rect, int dy) {
    // A scroll moves the gutter's pixels by the same amount; any other update repaints only the
    // strip beside the changed rect.
    if (dy != 0) gutter_->scroll(0, dy);
    else gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    // A request covering the whole viewport recomputes the width, so the margin follows the
    // current font and line count.
    if (rect.contains(viewport()->rect())) updateGutterWidth();
}

void ProgramTextEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    QRect r = contentsRect();
    // Places the gutter inside the frame at the left of the contents, over the margin
    // updateGutterWidth left free.
    gutter_->setGeometry(QRect(r.left(), r.top(), gutterWidth(), r.height()));
}

void ProgramTextEdit::highlightCurrentLine() {
    QTextEdit::ExtraSelection line;
    line.format.setBackground(kCurrentLine);
    line.format.setProperty(QTextFormat::FullWidthSelection, true);
    line.cursor = textCursor();
    line.cursor.clearSelection();
    // Replaces any earlier extra selections with this one; the gutter repaint moves the bold
    // number to the caret's line.
    setExtraSelections({line});
    gutter_->update();
}

void ProgramTextEdit::paintGutter(QPaintEvent* event) {
    QPainter p(gutter_);
    p.fillRect(event->rect(), kGutterBackground);
    const int current = textCursor().blockNumber();
    const int lineHeight = fontMetrics().height();
    QTextBlock block = firstVisibleBlock();
    // Walks blocks from the first visible one, in viewport coordinates, until one starts below the
    // damaged rect; each block's bottom becomes the next block's top.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event->rect().top()) {
            const int number = block.blockNumber() + 1;
            if (marked_.contains(number)) {
                p.setBrush(kGutterMark);
                p.setPen(Qt::NoPen);
                // The dot sits at x 6, inside the 14 pixels of padding, centred on the block's
                // first text line.
                p.drawEllipse(QPoint(6, top + lineHeight / 2), 3, 3);
            }
            QFont f = font();
            f.setBold(block.blockNumber() == current);
            p.setFont(f);
            p.setPen(block.blockNumber() == current ? kGutterCurrentNumber : kGutterNumber);
            p.drawText(0, top, gutter_->width() - 4, lineHeight, Qt::AlignRight, QString::number(number));
        }
        block = block.next();
        top = bottom;
    }
}

}  // namespace mandibax
