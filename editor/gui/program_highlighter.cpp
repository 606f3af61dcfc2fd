/*
 * Colours each line of a program text box by asking a ProgramChecker how that line reads.
 * highlightBlock colours the whole line by its kind, or splits it into the condition part and the
 * rest. For recognized statements, colourWords then paints numbers and variables over that base
 * colour. Besides the checker, the only shared state is the formats array, filled once in the
 * constructor and indexed by Role.
 */
#include "editor/gui/program_highlighter.h"

#include <QtCore/QRegularExpression>

#include "display/gui/qt_text.h"
#include "interpreter/program_check.h"

namespace mandibax {
namespace {

// Lines longer than this are left uncoloured: no program line is, and the
// colouring must never hold up typing.
constexpr int kLongestColouredLine = 1000;

// Sets only a foreground colour and, when asked, bold and italics, so font family and size stay
// the text box's.
QTextCharFormat coloured(const char* colour, bool bold = false, bool italic = false) {
    QTextCharFormat f;
    f.setForeground(QColor(colour));
    if (bold) f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

}  // namespace

ProgramHighlighter::ProgramHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document), checker_(std::make_unique<ProgramChecker>()) {
    // Dark enough to read on the editor's white, apart from each other.
    formats_[Comment] = coloured("#2e7d32", false, true);
    formats_[Label] = coloured("#8e24aa", true);
    formats_[Condition] = coloured("#1565c0", true);
    formats_[Command] = coloured("#00796b");
    formats_[Number] = coloured("#c43e00");
    formats_[UnitVariable] = coloured("#795548", true);
    formats_[TeamVariable] = coloured("#ad1457", true);
    formats_[SystemVariable] = coloured("#4527a0", true);
    // The fault format sets only the wavy underline and a red foreground, so faulty text keeps its
    // weight.
    formats_[Fault].setUnderlineStyle(QTextCharFormat::WaveUnderline);
    formats_[Fault].setUnderlineColor(QColor("#d50000"));
    formats_[Fault].setForeground(QColor("#b71c1c"));
}

ProgramHighlighter::~ProgramHighlighter() = default;

void ProgramHighlighter::highlightBlock(const QString& text) {
    // Returning before any setFormat leaves such a line in the box's plain colour.
    if (text.size() > kLongestColouredLine) return;
    const LineReading r = checker_->readLine(from_qt(text));
    const int length = static_cast<int>(text.size());
    switch (r.kind) {
        case LineReading::Kind::Blank:
            return;
        case LineReading::Kind::Comment:
            setFormat(0, length, formats_[Comment]);
            return;
        case LineReading::Kind::Label:
            setFormat(0, length, formats_[Label]);
            return;
        case LineReading::Kind::Statement:
            break;
    }
    // conditionLength counts characters from the line start: with a 7-character condition in a
    // 20-character line, characters 0 to 6 take the condition colour and 7 to 19 the other colour.
    const int condition = static_cast<int>(r.conditionLength);
    // An unrecognized statement gets no word colouring, so its whole remainder stays marked as a
    // fault.
    if (!r.recognized) {
        setFormat(0, condition, formats_[Condition]);
        setFormat(condition, length - condition, formats_[Fault]);
        return;
    }
    setFormat(0, condition, formats_[Condition]);
    setFormat(condition, length - condition, r.blockWord ? formats_[Condition] : formats_[Command]);
    colourWords(text);
}

// Variables and numbers stand out wherever they are.
void ProgramHighlighter::colourWords(const QString& text) {
    // Static, so the patterns are compiled once for all lines of all documents.
    static const QRegularExpression word(R"([^\s]+)");
    // Whole words only: "-3", "12", "0.5" and ".5" match; "5." and "1e3" do not.
    static const QRegularExpression number(R"(^-?[0-9]*\.?[0-9]+$)");
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString w = m.captured();
        const int at = static_cast<int>(m.capturedStart());
        const int size = static_cast<int>(w.size());
        if (number.match(w).hasMatch()) {
            setFormat(at, size, formats_[Number]);
            continue;
        }
        // Only words starting with "~" or "#" are looked up; other words keep the base colour.
        if (!w.startsWith('~') && !w.startsWith('#')) continue;
        switch (checker_->variableKind(from_qt(w))) {
            case VariableKind::Unit:
                setFormat(at, size, formats_[UnitVariable]);
                break;
            case VariableKind::Team:
                setFormat(at, size, formats_[TeamVariable]);
                break;
            case VariableKind::System:
                setFormat(at, size, formats_[SystemVariable]);
                break;
            case VariableKind::None:
                // As the check tells it: "#" and a digit is just text.
                if (w.startsWith('~') || (size > 1 && (w[1].isLetter() || w[1] == '_')))
                    setFormat(at, size, formats_[Fault]);
                break;
        }
    }
}

}  // namespace mandibax
