// A numeric field of the setup screen with its scroll bar. Every change, by
// typing or scrolling, goes through the field's rule in the core.
#pragma once

#include <QtWidgets/QWidget>

#include "settings/setup_fields.h"

class QLineEdit;
class QScrollBar;

namespace mandibax {

class MainWindow;

class SetupFieldEdit : public QWidget {
    Q_OBJECT
public:
    SetupFieldEdit(MainWindow& window, SetupField field, const QString& toolTip, QWidget* parent = nullptr);

    // Sets the field as if typed and answers the value it ends with.
    int setText(const QString& text);
    // Shows the record's value again (after a scenario or the table changed it).
    void refresh();

    SetupField field() const { return field_; }
    QLineEdit* edit() const { return edit_; }
    QScrollBar* scrollBar() const { return scroll_; }

signals:
    void changed(int value);

private:
    void show(int value);

    MainWindow& window_;
    SetupField field_;
    QLineEdit* edit_;
    QScrollBar* scroll_;
};

}  // namespace mandibax
