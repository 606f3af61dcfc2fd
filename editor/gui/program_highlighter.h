// Colouring of ZAICL as it is typed. What is a condition, a command, a block
// word or a variable is asked of the interpreter itself (ProgramChecker), so
// the colours follow the language the battle runs, not a copy of it.
#pragma once

#include <QtGui/QSyntaxHighlighter>
#include <QtGui/QTextCharFormat>
#include <memory>

namespace mandibax {

class ProgramChecker;

class ProgramHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit ProgramHighlighter(QTextDocument* document);
    ~ProgramHighlighter() override;

    enum Role { Comment, Label, Condition, Command, Number, UnitVariable, TeamVariable, SystemVariable, Fault, RoleCount };
    const QTextCharFormat& format(Role role) const { return formats_[role]; }

protected:
    void highlightBlock(const QString& text) override;

private:
    void colourWords(const QString& text);

    std::unique_ptr<ProgramChecker> checker_;
    QTextCharFormat formats_[RoleCount];
};

}  // namespace mandibax
