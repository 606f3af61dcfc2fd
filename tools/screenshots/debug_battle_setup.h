// The setup screen made ready for a debug battle: hunter, wanderer and guard
// in Birds Eye with the marked Zibbit's debug mode on. The debug box goes
// back as it was when this goes out of scope, for the shot sets after.
#pragma once

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include "shell/main_window.h"
#include "shell/setup_screen.h"

namespace mandibax {

class DebugBattleSetup {
public:
    explicit DebugBattleSetup(MainWindow& window) : setup(window.setupScreen()) {
        window.openSetupScreen();
        setup->clearBattleList();
        for (const char* p : {"hunter.ai", "wanderer.ai", "guard.ai"}) setup->addUnit(p, true);
        setup->optionButton("Birds Eye")->click();
        debug_ = setup->optionBox("Debug mode on for marked Zibbit");
        debugWas_ = debug_->isChecked();
        debug_->setChecked(true);
    }
    ~DebugBattleSetup() { debug_->setChecked(debugWas_); }
    DebugBattleSetup(const DebugBattleSetup&) = delete;
    DebugBattleSetup& operator=(const DebugBattleSetup&) = delete;

    SetupScreen* const setup;

private:
    QCheckBox* debug_ = nullptr;
    bool debugWas_ = false;
};

}  // namespace mandibax
