// The questions the map editor asks. The window asks through this seam so
// that tests can answer them; the desktop answers with Qt's dialogs.
#pragma once

#include <QtCore/QString>
#include <optional>

class QWidget;

namespace mandibax {

class MapEditorDialogs {
public:
    virtual ~MapEditorDialogs() = default;
    virtual bool askYesNo(QWidget* parent, const QString& question) = 0;
    // A line of text; nothing when cancelled.
    virtual std::optional<QString> askText(QWidget* parent, const QString& prompt) = 0;
    // The file to save to, starting from `preset`; nothing when cancelled.
    virtual std::optional<QString> askSaveFile(QWidget* parent, const QString& preset) = 0;
    virtual void tell(QWidget* parent, const QString& message) = 0;
};

// Message boxes, an input box and the save dialog.
class QtMapEditorDialogs : public MapEditorDialogs {
public:
    bool askYesNo(QWidget* parent, const QString& question) override;
    std::optional<QString> askText(QWidget* parent, const QString& prompt) override;
    std::optional<QString> askSaveFile(QWidget* parent, const QString& preset) override;
    void tell(QWidget* parent, const QString& message) override;
};

}  // namespace mandibax
