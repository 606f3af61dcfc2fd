/*
 * Lists a program check's findings, one row per finding, under a bold summary row inserted at the
 * top. Each row stores its line number under kLineRole, and double-clicking a row emits lineChosen
 * for that line.
 */
#include "editor/gui/findings_pane.h"

#include "display/gui/qt_text.h"
#include "editor/gui/program_text.h"

namespace mandibax {
namespace {

constexpr int kLineRole = Qt::UserRole;

}  // namespace

FindingsPane::FindingsPane(QWidget* parent) : QListWidget(parent) {
    setToolTip("Double click on an entry to go to its line.");
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int line = item->data(kLineRole).toInt();
        // The summary row stores 0, so double-clicking it does nothing.
        if (line > 0) emit lineChosen(line);
    });
}

void FindingsPane::showFindings(const std::vector<ProgramFinding>& findings) {
    clear();
    int faults = 0;
    for (const ProgramFinding& f : findings) {
        auto* item = new QListWidgetItem(line_indicator_text(f.line) + (f.information ? "   (note)  " : "   ") +
                                         to_qt(f.message));
        item->setData(kLineRole, f.line);
        item->setToolTip(item->text());
        item->setForeground(f.information ? QColor("#37474f") : QColor("#b71c1c"));
        addItem(item);
        if (!f.information) ++faults;
    }
    // Only problems are counted: 1 gives "1 problem found.", 3 gives "3 problems found.", and
    // notes alone give "No problems found."
    QString head = faults == 0 ? "No problems found." : QString("%1 problem%2 found.").arg(faults).arg(faults == 1 ? "" : "s");
    auto* summary = new QListWidgetItem(head);
    QFont bold = font();
    bold.setBold(true);
    summary->setFont(bold);
    summary->setData(kLineRole, 0);
    insertItem(0, summary);
    // With problems, row 1 (the first finding in the given order) is selected; otherwise the
    // summary is.
    setCurrentRow(faults == 0 ? 0 : 1);
}

int FindingsPane::lineOf(int row) const {
    const QListWidgetItem* i = item(row);
    // A row out of range gives 0, the same as the summary row.
    return i ? i->data(kLineRole).toInt() : 0;
}

}  // namespace mandibax
