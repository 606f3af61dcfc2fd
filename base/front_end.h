// The front end: the only way the core reaches the screen, the speakers and the
// user. Every call has a do-nothing default, so a front end implements only
// what it shows; the battle never depends on what is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mandibax {

// The sound cues of a battle, by the numbers BattleState.soundEvent holds.
enum class SoundCue : int16_t {
    CdMusic = 1,       // starts the battle's CD music
    Boom = 2,          // an explosion
    Flag = 3,          // a flag taken; also the discharge and self-destruct flashes
    Shoot = 4,         // a shell fired
    StartOrDeath = 5,  // the battle's start call, then each death after the first
};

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
    FollowCamViewButton, // the Follow Cam window's view button
    StatisticsHeader,
    SoundButton,
    MusicButton,         // the battle frame's "Pause music" button
    NamesButton,
    SummaryButton,
    // Value labels of the debug overlay.
};

// The debug overlay's values for the marked unit. `routine` is the line when
// it passed a label and empty otherwise; the overlay then keeps the routine it
// shows. The views are valid only during the call.
struct DebugOverlay {
    std::string_view command;
    std::string_view routine;
    int random = 0;
    std::string_view shield;     // "on" or "off"
    std::string_view scan;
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

    // Opens the wave players at battle start: cue 5 is the start call chosen
    // by the number of units until the first death.
    virtual void loadsound() {}
    // Plays a sound cue.
    virtual void sounds(SoundCue /*cue*/) {}
    // After the first death of a battle, cue 5 plays "death.wav".
    virtual void useDeathSound() {}

    // Captions, labels and progress. A front end that shows no captions,
    // labels or name labels answers false, and the battle then spares itself
    // building their texts every click.
    virtual bool showsLabels() const { return true; }
    virtual void setLabel(LabelId /*id*/, const std::string& /*text*/) {}
    virtual void setLoadProgress(int /*value*/) {}
    virtual void addParticipant(const std::string& /*line*/) {}
    virtual void clearParticipants() {}
    virtual void showLoadScreen(bool /*visible*/) {}
    // The battle view replaces the other screens (Text Mode shows the log view).
    virtual void showBattleView(bool /*textMode*/) {}
    virtual void showFollowCam(bool /*visible*/) {}
    // Enables or disables the follow cam's button of unit slot s (1..10).
    virtual void followCamButton(int /*slot*/, bool /*enabled*/) {}
    // Back to the battle setup screen (a map refused at battle start).
    virtual void showSetupScreen() {}
    virtual void showDebugOverlay(bool /*visible*/) {}
    virtual void debugOverlay(const DebugOverlay& /*values*/) {}
    // In debug mode, before every line the marked unit runs: the number of
    // that line in its program store. A front end may show it or hold the
    // battle here (breakpoints); it must not change the battle.
    virtual void markedUnitLine(int /*lineNumber*/) {}
    // The pause of the debug delay slider, once per click in debug mode.
    virtual void debugPause() {}
    // Battle music at the start of a battle (not for scenario runs), and again
    // whenever the piece has ended.
    virtual void startBattleMusic() {}
    // The "Pause music" button can pause only music that plays.
    virtual void enableMusicButton(bool /*enabled*/) {}
    // Text Mode's log view: the summary as it grows.
    virtual void showLog(const std::string& /*summary*/) {}
    // The end of a battle: the battle view's summary button shown and focused;
    // the arena picture and its backing copy cleared; the title music, the
    // sound cue and CD devices closed; the summary screen shown in place of the
    // other screens (closing the statistics window), with the summary as it
    // stands when the start sequence returns.
    virtual void showSummaryButton() {}
    virtual void clearArena() {}
    virtual void stopBattleAudio() {}
    virtual void showSummaryScreen() {}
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
