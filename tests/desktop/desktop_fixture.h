// The desktop program on a temporary game folder, started as the player
// starts it but without the intro pause, its questions answered by the test,
// its sound kept by a recording output, its preferences in the folder.
#pragma once

#include <QtCore/QTemporaryDir>
#include <memory>
#include <string>

#include "shell/main_window.h"
#include "shell/start_up.h"
#include "tests/recording_audio_output.h"

namespace mandibax::testing {

class DesktopFixture {
public:
    // Prepares the folder; `beforeStart` files can then be added before start().
    DesktopFixture();
    void start(const CommandLine& commandLine = {});

    std::string folder() const { return dir_.path().toStdString(); }
    std::string readFile(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& bytes) const;
    // Double-clicks the program list's entry `name`.
    void doubleClickProgram(const QString& name);
    // Runs mandibax-cli on a fresh game folder holding this one's settings.dat
    // (battles leave files behind that later battles read) and answers its
    // standard output.
    std::string runCli(const QStringList& args) const;

    MainWindow& window() { return *window_; }
    test::RecordingAudioOutput& audio() { return *audio_; }
    BattleContext& ctx() { return window_->context(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> window_;
    test::RecordingAudioOutput* audio_ = nullptr;   // owned by the window
};

}  // namespace mandibax::testing
