// The language reference window, "Zibbit A.I. Command Language": help.rtf
// with its contents list, "&Find" and "&Print". The program editor opens it
// from its help menu; it also stands on its own as a window.
#pragma once

#include <QtWidgets/QWidget>

class QComboBox;
class QPushButton;

namespace mandibax {

class DocumentView;

class LanguageWindow : public QWidget {
    Q_OBJECT
public:
    // Loads help.rtf from the game folder.
    explicit LanguageWindow(const QString& gameFolder, QWidget* parent = nullptr);

    // Choosing a contents entry: the document scrolls to the title's first
    // occurrence, which "&Find" then takes as its starting point.
    void chooseContents(int index);
    // "&Find": the next occurrence of the chosen title, selected; after the
    // last one the next search starts from the top again.
    void findNext();

    QComboBox* contents() const { return contents_; }
    DocumentView* document() const { return document_; }
    QPushButton* findButton() const { return find_; }
    QPushButton* printButton() const { return print_; }
    // 1-based position of the last title found; 0 before any.
    int findPosition() const { return findPosition_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QComboBox* contents_;
    DocumentView* document_;
    QPushButton* print_;
    QPushButton* find_;
    int findPosition_ = 0;
};

// Shows the language window that is a child of `parent` (also inside a
// multi-document area), raising it, or makes one as a window of its own.
LanguageWindow* open_language_window(const QString& gameFolder, QWidget* parent);

}  // namespace mandibax
