// What the editor shell shares with its windows: the battle context (game
// folder, settings, the main window's public values), the object that asks
// the user, and the file dialog's name, which carries the chosen path from
// one command to the next.
#pragma once

#include <QtCore/QString>
#include <memory>

#include "editor/gui/editor_dialogs.h"

namespace mandibax {

struct BattleContext;

struct EditorSession {
    explicit EditorSession(BattleContext& battle) : ctx(battle), dialogs(make_qt_editor_dialogs()) {}
    BattleContext& ctx;
    std::unique_ptr<EditorDialogs> dialogs;
    QString dialogName = "untitled.ai";
};

}  // namespace mandibax
