// The front end: the only way the core reaches the screen, the speakers and the
// user. Every call has a do-nothing default, so a front end implements only
// what it shows; the battle never depends on what is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mandibax {

// Which window a caption or label belongs to.
enum class LabelId {
    LoadStatus,          // the load screen's status line
    LoadParticipantsHeading,
    BattleFrame,         // the battle view's frame caption
    WindowCaption,       // the main window's title bar
    ClickLabel,          // the click counter over the arena
    FollowCamTitle,
    FollowCamStatus,
    FollowCamClicks,
    FollowCamHeader,
    StatisticsHeader,
    SoundButton,
    NamesButton,
    SummaryButton,
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Drawing. Roles are the small-set sprite resource numbers.
    virtual void paintit(int /*role*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
    // Draws the strategy node target into the background buffer and the view.
    virtual void paintNodeTarget(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
    virtual void drawit(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
    // The 3x3 effect pattern: save the block under the effect, show it, put it back.
    virtual void saveScratch(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
    virtual void restoreScratch(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
    // Loads the sprite set of a window size (1..3) at battle start.
    virtual void vidset(int /*windowSize*/) {}
    // Arena setup: the background picture file (empty: none) becomes the arena
    // picture and its backing copy.
    virtual void loadArenaBackground(const std::string& /*pictureFile*/) {}
    // Arena setup: loads the map pictures of a window size (1..3) and answers
    // the colour key, pixel (1, 1) of the blank-floor picture.
    virtual uint32_t loadMapPictures(int /*windowSize*/) { return 0; }
    // Arena setup: the arena as drawn so far becomes the background buffer.
    virtual void keepArenaAsBackground() {}

    // Sound cues: 1 CD music start, 2 boom, 3 flag, 4 shoot, 5 battle start or death.
    virtual void sounds(int /*cue*/) {}

    // Captions, labels and progress.
    virtual void setLabel(LabelId /*id*/, const std::string& /*text*/) {}
    virtual void setLoadProgress(int /*value*/) {}
    virtual void addParticipant(const std::string& /*line*/) {}
    virtual void clearParticipants() {}
    virtual void showLoadScreen(bool /*visible*/) {}
    // The battle view replaces the other screens (Text Mode shows the log view).
    virtual void showBattleView(bool /*textMode*/) {}
    virtual void showFollowCam(bool /*visible*/) {}
    // Back to the battle setup screen (a map refused at battle start).
    virtual void showSetupScreen() {}
    virtual void showDebugOverlay(bool /*visible*/) {}
    // The pause of the debug delay slider, once per click in debug mode.
    virtual void debugPause() {}
    // Battle music at the start of a battle (not for scenario runs).
    virtual void startBattleMusic() {}
    // Text Mode's log view: the summary as it grows.
    virtual void showLog(const std::string& /*summary*/) {}
    // Row s (1..10) of the statistics window.
    virtual void statisticsRow(int /*slot*/, const std::string& /*text*/) {}
    // Floating name label of slot s in the Birds Eye view.
    virtual void nameLabel(int /*slot*/, const std::string& /*text*/, int /*x*/, int /*y*/,
                           bool /*visible*/) {}

    // Questions. A message box with an OK button; a text-input box (masked for
    // passwords) that answers nothing when cancelled.
    virtual void messageBox(const std::string& /*text*/) {}
    virtual std::optional<std::string> inputBox(const std::string& /*prompt*/,
                                                const std::string& /*title*/,
                                                bool /*masked*/) {
        return std::nullopt;
    }
    virtual void beep() {}

    // Lets the window system run; the battle's pacing lives here.
    virtual void yield() {}
    // A short pause after weapon and scan effects, in units of the effect delay.
    virtual void pause(int /*milliseconds*/) {}
};

}  // namespace mandibax
