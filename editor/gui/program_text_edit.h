// The program text box: plain text in the fixed-pitch font, a gutter with
// the line numbers (and a mark on lines the last check reported), the
// current line highlighted.
#pragma once

#include <QtCore/QSet>
#include <QtWidgets/QPlainTextEdit>

namespace mandibax {

class ProgramTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ProgramTextEdit(QWidget* parent = nullptr);

    // Lines (from 1) the gutter marks until the text changes.
    void setMarkedLines(const QSet<int>& lines);
    const QSet<int>& markedLines() const { return marked_; }
    // Puts the caret at the start of line `line` (from 1) and shows it.
    void goToLine(int line);
    int currentLine() const;

    int gutterWidth() const;
    void paintGutter(QPaintEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateGutterWidth();
    void updateGutter(const QRect& rect, int dy);
    void highlightCurrentLine();

    QWidget* gutter_;
    QSet<int> marked_;
};

}  // namespace mandibax
