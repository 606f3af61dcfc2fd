// The list "&Verify" fills: one entry per finding, with its line number;
// double-clicking an entry asks for the caret on that line.
#pragma once

#include <QtWidgets/QListWidget>
#include <vector>

#include "interpreter/program_check.h"

namespace mandibax {

class FindingsPane : public QListWidget {
    Q_OBJECT
public:
    explicit FindingsPane(QWidget* parent = nullptr);
    void showFindings(const std::vector<ProgramFinding>& findings);
    // The line of entry `row`, 0 for the "no problems" entry.
    int lineOf(int row) const;

signals:
    void lineChosen(int line);
};

}  // namespace mandibax
