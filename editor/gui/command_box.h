// The editor window's one-line command box: a command to insert or a text
// to find, completed from the word list as it is typed.
#pragma once

#include <QtWidgets/QLineEdit>
#include <string>

namespace mandibax {

// Completes the box's text from `searchList` (entries each ended by
// `delimeter`) after the key `keyHit` was released: the proposed rest of the
// entry is selected, so typing on replaces it. Keys with codes up to 48
// (control keys, the blank, "0" and the punctuation below it) and Qt's named
// keys (arrows, Backspace, Delete ...) complete nothing.
void textComplete(QLineEdit& textBox, const std::string& searchList, char delimeter, int keyHit);

class CommandBox : public QLineEdit {
    Q_OBJECT
public:
    explicit CommandBox(QWidget* parent = nullptr);
    void setSearchList(std::string list) { searchList_ = std::move(list); }
    const std::string& searchList() const { return searchList_; }

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::string searchList_;
};

}  // namespace mandibax
