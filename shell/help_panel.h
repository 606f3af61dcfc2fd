// The help panel of the main window, "How to play Mandibax": the how-to-play
// document or the language reference, a contents list that opens their
// sections, and printing.
#pragma once

#include <QtWidgets/QGroupBox>

class QComboBox;
class QPushButton;

namespace mandibax {

class DocumentView;
class MainWindow;

class HelpPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit HelpPanel(MainWindow& window);

    // "&Help" on the setup screen: help2.rtf in the document, the panel
    // shown; the contents list stays as it was last filled.
    void open();
    // "&How to play" and "Z&AICL": the list and the document of each.
    void showHowToPlay();
    void showLanguage();
    // "&Close": the panel hidden and the small hold.txt loaded in place of
    // the large document.
    void closePanel();
    // Choosing a contents entry: the document scrolls to the first place
    // where the entry's text occurs.
    void chooseContents(int index);

    QComboBox* contents() const { return contents_; }
    DocumentView* document() const { return document_; }
    QPushButton* button(const QString& caption) const;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void fillContents(const QStringList& titles);
    void load(const char* name);

    MainWindow& window_;
    QComboBox* contents_;
    DocumentView* document_;
    QList<QPushButton*> buttons_;
};

}  // namespace mandibax
