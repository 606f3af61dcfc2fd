// The debug watch: the debug buffer of the last battle in debug mode, read
// only, with "&Close" and "&Print". A window of its own beside the summary,
// so both can be read at once.
#pragma once

#include <QtWidgets/QDialog>

#include "base/battle_context.h"

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace mandibax {

class DebugWatchWindow : public QDialog {
    Q_OBJECT
public:
    explicit DebugWatchWindow(BattleContext& ctx, QWidget* parent = nullptr);

    // Shows the debug buffer as it stands and brings the window up.
    void showBuffer();
    // "&Print": the print dialog, then the printout.
    void print();
    // The printout ("Debug Watch Printout ", the date and the time, then the
    // buffer's lines) onto `printer`; false when it could not be made.
    bool printTo(QPrinter& printer);

    QPlainTextEdit* text() const { return text_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* printButton() const { return print_; }

private:
    BattleContext& ctx_;
    QPlainTextEdit* text_;
    QPushButton* close_;
    QPushButton* print_;
};

}  // namespace mandibax
