// The battle view's part of the desktop front end: drawing, the overlays of
// the view, Text Mode's log, the FollowCam and Statistics windows and the
// battle's pace. The desktop program's front end derives from it and adds
// the screens, sounds and questions; where it overrides a method declared
// here it calls this one too.
#pragma once

#include <QElapsedTimer>

#include "display/gui/battle_frame.h"
#include "base/battle_context.h"
#include "base/front_end.h"

namespace mandibax {

class BattleViewFrontEnd : public FrontEnd {
public:
    BattleViewFrontEnd(BattleContext& ctx, BattleFrame& frame);

    void paintit(int role, int x, int y, int width, int height) override;
    void paintNodeTarget(int x, int y, int width, int height) override;
    void drawit(int x, int y, int width, int height) override;
    void saveScratch(int x, int y, int width, int height) override;
    void restoreScratch(int x, int y, int width, int height) override;
    void vidset(int windowSize) override;
    void loadArenaBackground(const std::string& pictureFile) override;
    uint32_t loadMapPictures(int windowSize) override;
    void keepArenaAsBackground() override;
    void clearArena() override;

    void setLabel(LabelId id, const std::string& text) override;
    void nameLabel(int slot, const std::string& text, int x, int y, bool visible) override;
    void showDebugOverlay(bool visible) override;
    void debugOverlay(const DebugOverlay& values) override;
    void markedUnitLine(int lineNumber) override;
    void showBattleView(bool textMode) override;
    void showLog(const std::string& summary) override;
    void showFollowCam(bool visible) override;
    void followCamButton(int slot, bool enabled) override;
    void statisticsRow(int slot, const std::string& text) override;
    void showSummaryButton() override;
    void showSummaryScreen() override;
    void beep() override;
    // Sound and music go to the frame's audio, when it has one.
    void loadsound() override;
    void sounds(SoundCue cue) override;
    void useDeathSound() override;
    void startBattleMusic() override;
    void enableMusicButton(bool enabled) override;
    void stopBattleAudio() override;
    void yield() override;

protected:
    // The main window around the battle frame; the shell may override.
    virtual void minimiseMainWindow();
    virtual void restoreMainWindow();

    BattleContext& ctx_;
    BattleFrame& frame_;

private:
    void followCamClosed();
    void paceClickEnd();

    int32_t lastClick_ = 0;
    QElapsedTimer sinceClick_;
    QElapsedTimer sinceEvents_;
};

}  // namespace mandibax
