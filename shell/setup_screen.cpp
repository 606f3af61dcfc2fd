/*
 * Builds the battle setup screen: the program, map and scenario lists, the battle list, two
 * stacked option panels and the buttons, all reading and writing the BattleSettings and
 * BattleState held in the window's context. Checkbox and radio handlers write one setting and most
 * then call optionChanged, which saves the settings. showOptions copies the settings back into the
 * widgets with showing_ set, so those handlers skip their writes while it runs. reopen refills the
 * lists from the context's folder and records, then shows the options and the battle list. The
 * battle list holds at most ten units, and refreshBattleList redraws its rows and lights from
 * unitCount, battleList and markedUnit.
 */
#include "shell/setup_screen.h"

#include <QtCore/QDir>
#include <QtCore/QSignalBlocker>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "base/file_io.h"
#include "base/game_folder.h"
#include "editor/program_file.h"
#include "base/text_format.h"
#include "maps/background_catalogue.h"
#include "maps/gui/map_editor_window.h"
#include "maps/map_list.h"
#include "settings/gui/advanced_settings_window.h"
#include "settings/gui/tournament_screen.h"
#include "settings/settings_file.h"
#include "shell/editor_launch.h"
#include "shell/help_panel.h"
#include "settings/table_file.h"
#include "shell/main_window.h"
#include "shell/map_preview.h"
#include "display/gui/music_player.h"
#include "shell/replay_opening.h"
#include "display/gui/qt_text.h"
#include "display/gui/volume_sliders.h"
#include "shell/setup_field_edit.h"
#include "shell/summary_screen.h"
#include "display/gui/text_font.h"
#include "display/gui/twips.h"

namespace mandibax {

namespace {

const char* const kRowToolTip =
    "Zibbits in this list will be in the next battle. Click on a Zibbit to mark it with a small flag. "
    "(A yellow light will be next to the marked Zibbit.)";

// Turns a light state into its picture: 81 is a filled row, 83 the marked row, and any other
// value, such as the 80 used for an empty row, gives the off light.
QString light_picture(int state) {
    switch (state) {
        case 81: return ":/pictures/light_on_81.png";
        case 83: return ":/pictures/light_marked_83.png";
        default: return ":/pictures/light_off_80.png";
    }
}

// Zero-pads to a width of two: 7 gives "07" and 10 gives "10". A wider number is not cut.
QString two_digits(int n) { return QString("%1").arg(n, 2, 10, QChar('0')); }

// The row shows the program's file name: the text after its last separator.
QString file_name_of(const std::string& entry) {
    // Both kinds of separator count, so "progs\ant.ai" and "progs/ant.ai" both give "ant.ai". An
    // entry with no separator is shown whole.
    size_t cut = entry.find_last_of("\\/");
    return to_qt(cut == std::string::npos ? entry : entry.substr(cut + 1));
}

QLabel* heading(const QString& text) {
    auto* l = new QLabel(text);
    // The Ignored horizontal policy lets the label shrink below its text width, so a long heading
    // does not widen the grid columns it spans.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

SetupScreen::SetupScreen(MainWindow& window) : window_(window) {
    // Child widgets inherit this 8-point font unless they set their own; the lists that use
    // fixed_pitch_font do.
    QFont small("Liberation Sans");
    small.setPointSize(8);
    setFont(small);

    auto* content = new QWidget;
    content->setFixedWidth(626);
    // Rows 0 and 1 hold the headings over columns 0 and 1, row 2 the program and map columns, row
    // 3 the battle list and row 4 the buttons. Column 2 holds the option pages across all five
    // rows, and only row 2 stretches.
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->addWidget(heading("Zibbit A.I. files                                           Battle maps"), 0, 0, 1, 2);
    auto* hint = new QLabel("Double click Zibbit to add to battle list         Click on map to select for battle");
    hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(hint, 1, 0, 1, 2);
    QWidget* programs = buildListsColumn();
    programs->setFixedWidth(124);
    grid->addWidget(programs, 2, 0);
    QWidget* maps = buildMapColumn();
    maps->setFixedWidth(190);
    grid->addWidget(maps, 2, 1);
    // Page 0 is the options panel and page 1 the settings panel. The "Music, video and other
    // settings" and OK buttons switch between them by these indices.
    optionPanels_ = new QStackedWidget;
    optionPanels_->addWidget(buildOptionsPanel());
    optionPanels_->addWidget(buildSettingsPanel());
    optionPanels_->setFixedWidth(300);
    grid->addWidget(optionPanels_, 0, 2, 5, 1);
    grid->addWidget(buildBattleList(), 3, 0, 1, 2);
    grid->addWidget(buildButtonsAndScenarios(), 4, 0, 1, 2);
    grid->setRowStretch(2, 1);

    // The panel keeps its width and stands centred in the window.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch();
    outer->addWidget(content, 0, Qt::AlignVCenter);
    outer->addStretch();
    // Draws the ten battle rows and their lights from the context state already at construction,
    // before any reopen.
    refreshBattleList();
}

QPushButton* SetupScreen::makeButton(const QString& caption, const QString& toolTip) {
    auto* b = new QPushButton(caption);
    b->setToolTip(toolTip);
    // The caption, ampersands included, becomes the object name, so button() finds a button by its
    // exact caption, for example "&Help".
    b->setObjectName(caption);
    return b;
}

QCheckBox* SetupScreen::makeOption(const QString& caption, const QString& toolTip, bool BattleSettings::*flag) {
    auto* box = new QCheckBox(caption);
    box->setToolTip(toolTip);
    // Every box goes into options_ so optionBox can find it by caption. Only a box given a member
    // pointer is bound here; for the others the caller connects its own handler.
    options_.push_back(box);
    if (flag) {
        optionFlags_.emplace_back(box, flag);
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) {
            // showOptions sets boxes with showing_ raised, so this return keeps that display from
            // writing the setting back or saving.
            if (showing_) return;
            window_.context().settings.*flag = on;
            optionChanged();
        });
    }
    return box;
}

QRadioButton* SetupScreen::makeChoice(const QString& caption, const QString& toolTip, QButtonGroup* group) {
    auto* r = new QRadioButton(caption);
    r->setToolTip(toolTip);
    // Buttons join the group in creation order. The group handlers and showOptions use that
    // position as the setting's value.
    group->addButton(r);
    return r;
}

SetupFieldEdit* SetupScreen::makeField(SetupField f, const QString& toolTip) {
    auto* edit = new SetupFieldEdit(window_, f, toolTip);
    // field() searches fields_ in order, so the first edit made for a SetupField is the one it
    // finds.
    fields_.push_back(edit);
    return edit;
}

QWidget* SetupScreen::buildListsColumn() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    programList_ = new QListWidget;
    programList_->setToolTip("List of Zibbit A.I. files. Double click on one to add it to the battle list.");
    v->addWidget(programList_, 1);
    auto* row = new QHBoxLayout;
    QPushButton* browse = makeButton("&Browse", "Search for A.I. file not listed.");
    QPushButton* editor = makeButton("&Program A.I.", "Open A.I. editor to edit selected Zibbit.");
    for (QPushButton* b : {browse, editor}) {
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(b);
    }
    v->addLayout(row);
    v->addWidget(buildScenarioList());
    // The filter watches the viewport for a drag with the right button held, which asks to rename
    // the current program (see eventFilter).
    programList_->viewport()->installEventFilter(this);
    connect(programList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { addUnit(item->text(), true); });
    // A single click on a program sets redo to -1, as adding a unit or clearing the battle list
    // also does.
    connect(programList_, &QListWidget::itemClicked, this, [this] { window_.context().redo = -1; });
    connect(browse, &QPushButton::clicked, this, &SetupScreen::browseProgram);
    connect(editor, &QPushButton::clicked, this, [this] { open_program_editor(window_, EditorStart::SetupScreen); });
    return w;
}

QWidget* SetupScreen::buildMapColumn() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    mapList_ = new QListWidget;
    mapList_->setToolTip(
        "List of map files. Click on one to view it below. The selected map will be used in the next battle. ");
    mapList_->setFixedHeight(62);
    v->addWidget(mapList_);
    auto* row = new QHBoxLayout;
    QPushButton* browse = makeButton("Bro&wse", "This will allow you to search for a map file not in the list above.");
    QPushButton* editor = makeButton("&Map editor", "Sends the selected map to the map editor.");
    for (QPushButton* b : {browse, editor}) {
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(b);
    }
    v->addLayout(row);
    backgroundList_ = new QComboBox;
    backgroundList_->setToolTip("Sets the map background for the next battle.");
    backgroundList_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    v->addWidget(backgroundList_);
    mapName_ = new QLabel;
    mapName_->setAlignment(Qt::AlignCenter);
    mapName_->setStyleSheet("color: red; font-weight: bold;");
    v->addWidget(mapName_);
    preview_ = new MapPreview;
    v->addWidget(preview_, 0, Qt::AlignHCenter);
    connect(mapList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { selectMap(item->text()); });
    connect(backgroundList_, &QComboBox::textActivated, this, &SetupScreen::selectBackground);
    connect(browse, &QPushButton::clicked, this, &SetupScreen::browseMap);
    connect(editor, &QPushButton::clicked, this, [this] {
        BattleContext& ctx = window_.context();
        // The callback rebuilds the map list and reselects whichever map file the settings name at
        // the moment it runs.
        open_map_editor(ctx, window_, ctx.settings.mapFile, [this] {
            rebuildMapList();
            selectMap(to_qt(window_.context().settings.mapFile));
        });
    });
    return w;
}

QWidget* SetupScreen::buildOptionsPanel() {
    auto* box = new QGroupBox("VEVE options");
    auto* v = new QVBoxLayout(box);
    v->setSpacing(1);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(makeOption("Disable IFF codes (no friendly Zibbits)",
                            "If checked, Zibbits will ignore IFF codes and treat all Zibbits as enemy units.",
                            &BattleSettings::iffDisabled));
    v->addWidget(makeOption("Disable shield overheat", "If checked, shields will never overheat.",
                            &BattleSettings::shieldOverheatDisabled));
    QCheckBox* noNode = makeOption("Disable strategy node", "If checked, there will be no strategy node in the battle.",
                                   nullptr);
    v->addWidget(noNode);
    v->addWidget(makeOption("End battle if Zibbits stop roaming",
                            "If checked and no Zibbits move from a single location the battle will end after 100 "
                            "clicks.",
                            &BattleSettings::endIfNotRoaming));
    v->addWidget(makeOption("Battle ends on Queens death", "If checked, the battle will end when a Queen is killed.",
                            &BattleSettings::queenDeathEnds));
    v->addWidget(makeOption("Last Zibbit alive fuel to point bonus",
                            "If checked, the last Zibbit will have its fuel converted to points as a bonus.",
                            &BattleSettings::lastAliveBonus));
    v->addWidget(makeOption("Blood mode (no health points)",
                            "If checked, Zibbits will get no points for good health at the end of a battle. This "
                            "will prevent passive Zibbits from winning by simply hiding.",
                            &BattleSettings::bloodMode));
    v->addWidget(makeOption("Debug mode on for marked Zibbit",
                            "If checked, a debug display will be shown in the top left corner of the Birds Eye view "
                            "for the currently selected Zibbit.",
                            &BattleSettings::debugMarked));
    // Also built unbound: its handler below writes recordBattle only and does not call
    // optionChanged.
    QCheckBox* record = makeOption("Save battle recording to file listed below", QString(), nullptr);
    v->addWidget(record);
    recordFile_ = new QLineEdit;
    v->addWidget(recordFile_);
    v->addWidget(new QLabel("Mark Zibbit     Click limit               Battles"));
    auto* fields = new QHBoxLayout;
    fields->addWidget(makeField(SetupField::MarkedUnit,
                                "Currently marked Zibbit. A marked Zibbit will have a small red flag above it during "
                                "the battle."));
    fields->addWidget(makeField(SetupField::ClickLimit,
                                "Sets a number limit to the clicks in a battle.  The battle will be forced to end when "
                                "this number is reached.  A zero turns this option off. "));
    fields->addWidget(makeField(SetupField::BattleCount, "Sets the number of battles to run before a summary is generated."));
    v->addLayout(fields);
    viewGroup_ = new QButtonGroup(this);
    auto* views = new QHBoxLayout;
    views->setSpacing(2);
    views->addWidget(makeChoice("Follow Cam",
                                "View of the battle centered on a selected Zibbit. This view defaults to the currently "
                                "marked Zibbit.",
                                viewGroup_));
    views->addWidget(makeChoice("Birds Eye", "Complete view of the battlefield.", viewGroup_));
    views->addWidget(makeChoice("Text Mode", "Text only view of the battle.", viewGroup_));
    v->addLayout(views);
    start_ = makeButton("Start &battle simulation!", "Starts the battle using your current battle settings.");
    QFont bold = start_->font();
    bold.setBold(true);
    start_->setFont(bold);
    v->addWidget(start_);
    QPushButton* tournament = makeButton("&Tournament mode", "Allows you to run a tournament.");
    QPushButton* more = makeButton("Music, video and other settings",
                                   "Gives you access to advanced battle settings and the battle recorder.");
    QPushButton* advanced = makeButton("&Advanced settin&gs",
                                       "Allows you to edit most battle settings like damage, points, fuel and ammo costs.");
    QPushButton* replay = makeButton("&View recorded battles", "View battle recordings.");
    connect(tournament, &QPushButton::clicked, this, [this] { window_.tournamentScreen()->open(); });
    connect(advanced, &QPushButton::clicked, this, &SetupScreen::openAdvancedSettings);
    for (QPushButton* b : {tournament, more, advanced, replay}) v->addWidget(b);

    connect(noNode, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_) return;
        BattleSettings& s = window_.context().settings;
        s.nodeDisabled = on;
        // Turning the node off also turns off positioning it. showOptions then unchecks "Position
        // strategy node" and disables the X and Y fields. The handler for that box does the
        // reverse, so the two are never both set.
        if (on) s.positionNode = false;
        showOptions();
        optionChanged();
    });
    connect(record, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_) return;
        window_.context().settings.recordBattle = on;
    });
    connect(recordFile_, &QLineEdit::editingFinished, this,
            [this] { window_.context().settings.recordFile = from_qt(recordFile_->text().trimmed()); });
    connect(viewGroup_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        const ViewMode modes[] = {ViewMode::FollowCam, ViewMode::BirdsEye, ViewMode::TextMode};
        // The clicked button's position in the group picks the mode: first Follow Cam, then Birds
        // Eye, then Text Mode, in the order the makeChoice calls run. showOptions goes the other
        // way and uses the mode's integer value as the index.
        window_.context().settings.viewMode = modes[viewGroup_->buttons().indexOf(b)];
        optionChanged();
    });
    // A new marked unit, typed or scrolled into its field, moves the marked light at once.
    connect(field(SetupField::MarkedUnit), &SetupFieldEdit::changed, this, [this] { refreshBattleList(); });
    connect(start_, &QPushButton::clicked, this, [this] { window_.startBattle(); });
    connect(more, &QPushButton::clicked, this, [this] { optionPanels_->setCurrentIndex(1); });
    connect(replay, &QPushButton::clicked, this, [this] { show_replay_viewer(window_); });
    return box;
}

QWidget* SetupScreen::buildSettingsPanel() {
    auto* box = new QGroupBox("Music, video and other settings");
    auto* v = new QVBoxLayout(box);
    v->setSpacing(1);
    v->setContentsMargins(4, 4, 4, 4);
    auto fieldRow = [&](const QString& title, SetupField a, SetupField b, SetupField c) {
        // The spacing in each title places its three words above the three fields of the row
        // beneath.
        v->addWidget(new QLabel(title));
        auto* row = new QHBoxLayout;
        for (SetupField f : {a, b, c}) row->addWidget(makeField(f));
        v->addLayout(row);
    };
    fieldRow(" Flag ammo    Flag fuel         Overheat", SetupField::FlagAmmo, SetupField::FlagFuel,
             SetupField::OverheatLimit);
    fieldRow("Node ammo   Node fuel        Node points", SetupField::NodeAmmo, SetupField::NodeFuel,
             SetupField::NodePoints);
    fieldRow("Start ammo    Max damage    Start fuel", SetupField::StartAmmo, SetupField::MaxDamage,
             SetupField::StartFuel);
    QCheckBox* position = makeOption("Position strategy node",
                                     "Allows you to set the exact location of the strategy node.", nullptr);
    auto* nodeRow = new QHBoxLayout;
    nodeRow->addWidget(position);
    nodeRow->addWidget(new QLabel("x"));
    nodeRow->addWidget(makeField(SetupField::PositionNodeX));
    nodeRow->addWidget(new QLabel("y"));
    nodeRow->addWidget(makeField(SetupField::PositionNodeY));
    v->addLayout(nodeRow);
    v->addWidget(makeOption("Save map snapshot to summary",
                            "If checked, a ASCII version of the map will be saved to the summary.",
                            &BattleSettings::mapSnapshot));
    v->addWidget(makeOption("Show battle settings in summary",
                            "If checked, a grid of the battle settings will be added to the summary.",
                            &BattleSettings::settingsInSummary));
    v->addWidget(makeOption("One click, one command.",
                            "If checked, zibbits will get to execute only one line per click. If not checked, "
                            "zibbits will have smart clicks where logic commands will cost only 1/10th of a click, "
                            "scan commands will only take 1/3rd of a click.",
                            &BattleSettings::oneCommandPerClick));
    auto* sizes = new QGroupBox("Window size");
    auto* sizeRow = new QHBoxLayout(sizes);
    windowGroup_ = new QButtonGroup(this);
    for (const char* caption : {"640x480", "800x600", "1024x768"})
        sizeRow->addWidget(makeChoice(caption, QString(), windowGroup_));
    v->addWidget(sizes);
    auto* music = new QGroupBox("Music options");
    auto* musicLayout = new QVBoxLayout(music);
    musicList_ = new QListWidget;
    musicList_->setObjectName("musicList");
    musicList_->setMaximumHeight(60);
    musicList_->setFont(fixed_pitch_font());
    connect(musicList_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // A null item, meaning nothing is current, leaves musicEntry empty. fillMusicList blocks
        // this signal while it refills the list.
        window_.context().settings.musicEntry = item ? from_qt(item->text()) : std::string();
    });
    musicLayout->addWidget(musicList_);
    auto* sources = new QHBoxLayout;
    musicGroup_ = new QButtonGroup(this);
    for (const char* caption : {"MIDI", "CD", "None"}) sources->addWidget(makeChoice(caption, QString(), musicGroup_));
    musicLayout->addLayout(sources);
    musicLayout->addWidget(new VolumeSliders(window_.audio()));
    v->addWidget(music);
    QPushButton* ok = makeButton("OK", QString());
    v->addWidget(ok);

    connect(position, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_) return;
        BattleSettings& s = window_.context().settings;
        s.positionNode = on;
        // Positioning the node turns off "Disable strategy node", mirroring that box's handler.
        if (on) s.nodeDisabled = false;
        showOptions();
        optionChanged();
    });
    connect(windowGroup_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        // Positions map to 1-based sizes: "640x480" is 1, "800x600" 2 and "1024x768" 3.
        // showOptions subtracts one to pick the button, and the window is resized at once.
        int option = windowGroup_->buttons().indexOf(b) + 1;
        window_.context().settings.windowSize = option;
        window_.applyWindowSize(option);
        optionChanged();
    });
    connect(musicGroup_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        const MusicSource sources[] = {MusicSource::Midi, MusicSource::Cd, MusicSource::None};
        window_.context().settings.musicSource = sources[musicGroup_->buttons().indexOf(b)];
        // The list is refilled for the new source. A saved entry missing from the new source's
        // list is then cleared.
        fillMusicList();
        optionChanged();
    });
    connect(ok, &QPushButton::clicked, this, [this] { optionPanels_->setCurrentIndex(0); });
    return box;
}

QWidget* SetupScreen::buildBattleList() {
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    auto* top = new QHBoxLayout;
    QPushButton* clear = makeButton("&Clear battle list", "Clear the Battle list below.");
    top->addWidget(heading("Battle list   (Zibbits in next battle)"));
    top->addStretch();
    top->addWidget(clear);
    v->addLayout(top);
    auto* rowsAndCompact = new QHBoxLayout;
    auto* rows = new QGridLayout;
    rows->setSpacing(1);
    for (int k = 0; k < 10; ++k) {
        lights_[k] = new QLabel;
        rows_[k] = new RowLabel(two_digits(k + 1) + " ");
        rows_[k]->setToolTip(kRowToolTip);
        rows_[k]->setCursor(Qt::PointingHandCursor);
        rows_[k]->setMinimumWidth(80);
        rows_[k]->setFixedHeight(16);
        // Ten rows in two columns of five: k from 0 to 4 fills grid columns 0 and 1, k from 5 to 9
        // columns 2 and 3, each on grid row k % 5. For example, k = 7 sits on row 2 in columns 2
        // and 3. A click marks unit k + 1.
        int column = (k / 5) * 2;
        rows->addWidget(lights_[k], k % 5, column);
        rows->addWidget(rows_[k], k % 5, column + 1);
        connect(rows_[k], &RowLabel::clicked, this, [this, k] { markUnit(k + 1); });
    }
    rowsAndCompact->addLayout(rows, 1);
    compactList_ = new QListWidget;
    compactList_->setFont(fixed_pitch_font());
    compactList_->setFixedHeight(84);
    compactList_->setFixedWidth(120);
    rowsAndCompact->addWidget(compactList_);
    v->addLayout(rowsAndCompact);
    connect(clear, &QPushButton::clicked, this, &SetupScreen::clearBattleList);
    connect(compactList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { markUnit(compactList_->row(item) + 1); });
    return box;
}

QWidget* SetupScreen::buildButtonsAndScenarios() {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    QPushButton* last = makeButton("&Last summary", "Show you the last battle summary.");
    QPushButton* create = makeButton("Create &scenario",
                                     "Saves all of your selected settings into a scenario file to be listed below.");
    QPushButton* help = makeButton("&Help", "Mandibax documentation viewer.");
    QPushButton* exit = makeButton("E&xit", "Exit Battle setup and return to title screen.");
    exit->setShortcut(Qt::Key_Escape);
    for (QPushButton* b : {last, create, help, exit}) {
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        h->addWidget(b);
    }
    connect(last, &QPushButton::clicked, this, [this] { window_.showSummaryScreen(); });
    connect(create, &QPushButton::clicked, this, &SetupScreen::createScenario);
    connect(help, &QPushButton::clicked, this, [this] { window_.helpPanel()->open(); });
    connect(exit, &QPushButton::clicked, this, [this] { window_.leaveSetupScreen(); });
    return w;
}

QWidget* SetupScreen::buildScenarioList() {
    auto* scenarios = new QGroupBox("Scenarios");
    auto* sv = new QVBoxLayout(scenarios);
    sv->setContentsMargins(2, 2, 2, 2);
    scenarioList_ = new QListWidget;
    scenarioList_->setFont(fixed_pitch_font());
    scenarioList_->setToolTip("List of scenarios. You can create scenarios by selecting desired settings and clicking "
                              "on the create scenario button.");
    scenarioList_->setFixedHeight(84);
    sv->addWidget(scenarioList_);
    connect(scenarioList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { loadScenario(scenarioList_->row(item)); });
    return scenarios;
}

// Matches the exact caption and returns null if none matches. showOptions dereferences the result
// for three captions, so those strings must stay equal to the ones given to makeOption.
QCheckBox* SetupScreen::optionBox(const QString& caption) const {
    for (QCheckBox* b : options_)
        if (b->text() == caption) return b;
    return nullptr;
}

QRadioButton* SetupScreen::optionButton(const QString& caption) const {
    // Searches the view group, then the window-size group, then the music group, and returns the
    // first button whose caption matches.
    for (QButtonGroup* g : {viewGroup_, windowGroup_, musicGroup_})
        for (QAbstractButton* b : g->buttons())
            if (b->text() == caption) return static_cast<QRadioButton*>(b);
    return nullptr;
}

SetupFieldEdit* SetupScreen::field(SetupField f) const {
    for (SetupFieldEdit* e : fields_)
        if (e->field() == f) return e;
    return nullptr;
}

// findChild searches all descendants by object name, which makeButton set to the caption.
QPushButton* SetupScreen::button(const QString& caption) const { return findChild<QPushButton*>(caption); }

void SetupScreen::optionChanged() {
    // While showOptions is filling the widgets, nothing is saved.
    if (showing_) return;
    savesettings(window_.context());
}

void SetupScreen::showOptions() {
    // showing_ stays set for the whole pass, so every toggled handler and optionChanged ignore the
    // changes made here.
    showing_ = true;
    BattleSettings& s = window_.context().settings;
    for (auto& [box, flag] : optionFlags_) box->setChecked(s.*flag);
    optionBox("Disable strategy node")->setChecked(s.nodeDisabled);
    optionBox("Position strategy node")->setChecked(s.positionNode);
    optionBox("Save battle recording to file listed below")->setChecked(s.recordBattle);
    recordFile_->setText(to_qt(s.recordFile));
    // The node's X and Y fields can only be edited while positioning is on.
    for (SetupField f : {SetupField::PositionNodeX, SetupField::PositionNodeY}) field(f)->setEnabled(s.positionNode);
    auto select = [](QButtonGroup* g, int index) {
        // An index outside the group leaves its buttons as they were; a windowSize below 1 selects
        // no size at all.
        if (index >= 0 && index < g->buttons().size()) g->buttons()[index]->setChecked(true);
    };
    select(viewGroup_, static_cast<int>(s.viewMode));
    select(musicGroup_, static_cast<int>(s.musicSource));
    if (s.windowSize >= 1) select(windowGroup_, s.windowSize - 1);
    // Each field reads its value again, since the settings may have been reloaded from a scenario
    // or the table.
    for (SetupFieldEdit* e : fields_) e->refresh();
    showing_ = false;
}

void SetupScreen::reopen() {
    BattleContext& ctx = window_.context();
    std::error_code ec;
    // The working folder becomes the game's path. A failure is held in ec and ignored.
    std::filesystem::current_path(ctx.path, ec);
    rebuildScenarioList();
    // This only disables start; addUnit and a successful scenario load enable it again.
    if (ctx.state.battleList[1].empty()) start_->setEnabled(false);
    rebuildProgramList();
    rebuildMapList();
    fillMusicList();
    // The background titles are read once. Later reopens keep the titles from the first catalogue
    // read.
    if (backgroundList_->count() == 0) {
        for (const std::string& t : background_titles(read_background_catalogue(ctx.path)))
            backgroundList_->addItem(to_qt(t));
    }
    // Both selections write their title or file name back into the settings and update the preview
    // before the options are shown.
    selectBackground(to_qt(ctx.settings.backgroundTitle));
    selectMap(to_qt(ctx.settings.mapFile));
    rebuildBattleListFromRecords();
    showOptions();
    refreshBattleList();
}

void SetupScreen::rebuildProgramList() {
    programList_->clear();
    for (const std::string& name : program_file_names(window_.context().path)) programList_->addItem(to_qt(name));
}

void SetupScreen::refreshProgramList() {
    // The selection is kept by its text. If that name is no longer listed, nothing is reselected.
    const QString selected = programList_->currentItem() ? programList_->currentItem()->text() : QString();
    rebuildProgramList();
    const auto found = programList_->findItems(selected, Qt::MatchExactly);
    if (!found.isEmpty()) programList_->setCurrentItem(found.front());
}

void SetupScreen::rebuildMapList() {
    mapList_->clear();
    for (const std::string& m : mandibax::map_list(window_.context().path)) mapList_->addItem(to_qt(m));
}

void SetupScreen::rebuildScenarioList() {
    scenarios_ = list_scenarios(window_.context().path);
    scenarioList_->clear();
    for (const ScenarioEntry& e : scenarios_) scenarioList_->addItem(to_qt(e.title));
}

// The list for the music source; its selection is the battle's piece or track.
void SetupScreen::fillMusicList() {
    BattleSettings& s = window_.context().settings;
    musicList_->setEnabled(s.musicSource != MusicSource::None);
    // With no source the list is disabled and keeps whatever entries it had.
    if (s.musicSource == MusicSource::None) return;
    // Without the blocker, clearing the list would run the currentItemChanged handler with a null
    // item and wipe musicEntry before it could be looked up.
    QSignalBlocker quiet(musicList_);
    musicList_->clear();
    musicList_->addItems(music_list_entries(window_.context().path, s.musicSource));
    auto kept = musicList_->findItems(to_qt(s.musicEntry), Qt::MatchExactly);
    // The saved entry survives only if the new list holds exactly that text; otherwise it is
    // cleared.
    if (kept.isEmpty()) s.musicEntry.clear();
    else musicList_->setCurrentItem(kept.front());
}

void SetupScreen::rebuildBattleListFromRecords() {
    const BattleState& st = window_.context().state;
    compactList_->clear();
    for (int k = 0; k < st.unitCount && k < 10; ++k) {
        QString number = QString::number(k + 1);
        // Numbers 1 to 9 get two spaces and 10 gets one, so the names line up in the fixed-pitch
        // font: "9  ant.ai" and "10 ant.ai".
        compactList_->addItem(number + (k + 1 == 10 ? " " : "  ") + to_qt(st.battleList[k]));
    }
}

void SetupScreen::addUnit(const QString& program, bool enableStart) {
    BattleContext& ctx = window_.context();
    // Start is enabled even when the list is already full and the unit is dropped.
    if (enableStart) start_->setEnabled(true);
    if (ctx.state.unitCount < 10) {
        ++ctx.state.unitCount;
        int n = ctx.state.unitCount;
        // The compact list shows the program text as given, a full path after Browse for example,
        // while the record keeps it trimmed. Slot n - 1 is used, so the first unit lands in
        // battleList[0].
        compactList_->addItem(QString::number(n) + (n == 10 ? " " : "  ") + program);
        ctx.state.battleList[n - 1] = std::string(trim_blanks(from_qt(program)));
        ctx.redo = -1;
    }
    refreshBattleList();
}

void SetupScreen::clearBattleList() {
    BattleContext& ctx = window_.context();
    start_->setEnabled(false);
    compactList_->clear();
    ctx.redo = -1;
    // Every slot is emptied, not just the first unitCount, and start stays off until a unit is
    // added.
    for (std::string& e : ctx.state.battleList) e.clear();
    ctx.state.unitCount = 0;
    refreshBattleList();
}

void SetupScreen::markUnit(int row) {
    // Going through the field applies the MarkedUnit rule, which may change the row number before
    // it is stored.
    field(SetupField::MarkedUnit)->setText(QString::number(row));
    refreshBattleList();
}

void SetupScreen::refreshBattleList() {
    const BattleContext& ctx = window_.context();
    for (int k = 0; k < 10; ++k) {
        bool filled = k < ctx.state.unitCount;
        lightState_[k] = filled ? 81 : 80;
        // Rows below unitCount show only the program's file name, and the rest show just their
        // number.
        rows_[k]->setText(two_digits(k + 1) + " " + (filled ? file_name_of(ctx.state.battleList[k]) : QString()));
    }
    int marked = ctx.settings.markedUnit;
    // The marked light overrides the row's state, even on an empty row. With unitCount 3 and
    // markedUnit 5, rows 1 to 3 are on, row 5 is marked and the rest are off.
    if (marked >= 1 && marked <= 10) lightState_[marked - 1] = 83;
    for (int k = 0; k < 10; ++k) lights_[k]->setPixmap(QPixmap(light_picture(lightState_[k])));
}

void SetupScreen::selectMap(const QString& name) {
    BattleContext& ctx = window_.context();
    // The name is stored as given even when the list lacks it, such as a full path from Browse.
    // The list match ignores case.
    ctx.settings.mapFile = from_qt(name);
    mapName_->setText(name);
    auto found = mapList_->findItems(name, Qt::MatchFixedString);
    if (!found.isEmpty()) mapList_->setCurrentItem(found.front());
    preview_->setMap(find_in_folder(ctx.path, ctx.settings.mapFile));
}

void SetupScreen::selectBackground(const QString& title) {
    BattleContext& ctx = window_.context();
    ctx.settings.backgroundTitle = from_qt(title);
    // The title is stored as given. The combo follows only if it has a case-insensitive match, and
    // the preview shows the picture the catalogue chooses for the stored title.
    int index = backgroundList_->findText(title, Qt::MatchFixedString);
    if (index >= 0) backgroundList_->setCurrentIndex(index);
    BackgroundChoice choice = choose_background(read_background_catalogue(ctx.path), ctx.settings.backgroundTitle, 1);
    preview_->setBackground(to_qt(background_picture_path(ctx.path, choice.picture)));
}

bool SetupScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == programList_->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) renameAsked_ = false;
        // One rename per press: a mouse move with the right button held and a program current
        // opens the dialog. renameAsked_ blocks repeats until a button is released, and the move
        // event is consumed.
        if (event->type() == QEvent::MouseMove && !renameAsked_ &&
            (static_cast<QMouseEvent*>(event)->buttons() & Qt::RightButton) && programList_->currentItem()) {
            renameAsked_ = true;
            renameProgram(programList_->currentItem()->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SetupScreen::renameProgram(const QString& name) {
    BattleContext& ctx = window_.context();
    std::optional<std::string> answer = ctx.fe().inputBox("Rename " + from_qt(name) + " as:", "Rename", false);
    // A cancelled or empty answer leaves the file alone.
    if (!answer || answer->empty()) return;
    // The check accepts any name that contains ".ai" in any case.
    if (lower_case(*answer).find(".ai") == std::string::npos) {
        ctx.fe().messageBox("Sorry the file must end with the .ai extension");
        return;
    }
    // A name in use is a failure like any other: the file keeps its name.
    std::error_code ec;
    std::filesystem::path from = find_in_folder(ctx.path, from_qt(name));
    std::filesystem::path to = std::filesystem::path(ctx.path) / *answer;
    // The rename runs only when no file has the new name, and its errors are ignored. Either way
    // the setup screen is reopened and the battle list cleared.
    if (!std::filesystem::exists(to, ec)) std::filesystem::rename(from, to, ec);
    window_.openSetupScreen();
    clearBattleList();
}

void SetupScreen::browseProgram() {
    QString file = QFileDialog::getOpenFileName(this, "Open", to_qt(window_.context().path), "AI Files (*.ai)");
    std::error_code ec;
    // The working folder is set back to the game's path before a cancelled dialog, which returns
    // an empty name, returns.
    std::filesystem::current_path(window_.context().path, ec);
    if (file.isEmpty()) return;
    // The full chosen path is added; the battle row shows only its file name.
    addUnit(file, true);
}

void SetupScreen::browseMap() {
    QString file = QFileDialog::getOpenFileName(this, "Open", to_qt(window_.context().path), "Map Files (*.map)");
    std::error_code ec;
    std::filesystem::current_path(window_.context().path, ec);
    if (!file.isEmpty()) selectMap(file);
}

void SetupScreen::createScenario() {
    FrontEnd& fe = window_.context().fe();
    std::optional<std::string> title = fe.inputBox("Enter Scenario Title:", "Create scenario", false);
    // A cancelled or blank answer to either question stops without writing anything.
    if (!title || trim_blanks(*title).empty()) return;
    std::optional<std::string> file =
        fe.inputBox("Enter Scenario File Name: (.SCN file extension.)", "Create scenario", false);
    if (!file || trim_blanks(*file).empty()) return;
    // The scenario takes the music list's current entry, or an empty one when nothing is current.
    std::string music = musicList_->currentItem() ? from_qt(musicList_->currentItem()->text()) : std::string();
    std::string error = write_scenario(window_.context(), *title, std::string(trim_blanks(*file)), music);
    if (!error.empty()) fe.messageBox(error);
    // Reopening refills the scenario list, so a new scenario shows up; this happens after an error
    // too.
    window_.openSetupScreen();
}

void SetupScreen::openAdvancedSettings() {
    BattleContext& ctx = window_.context();
    {
        // The dialog lives in its own block, so it is destroyed before the table is reloaded.
        AdvancedSettingsWindow editor(ctx, this);
        editor.exec();
    }
    // The edited table takes effect now, the setup fields with it.
    loadblob(ctx);
    showOptions();
}

void SetupScreen::loadScenario(int index) {
    if (index < 0 || index >= static_cast<int>(scenarios_.size())) return;
    BattleContext& ctx = window_.context();
    // The widgets are redrawn from the context whether or not the load succeeded, but start is
    // enabled only on success.
    bool loaded = load_scenario(ctx, find_in_folder(ctx.path, scenarios_[index].fileName));
    rebuildBattleListFromRecords();
    selectBackground(to_qt(ctx.settings.backgroundTitle));
    selectMap(to_qt(ctx.settings.mapFile));
    showOptions();
    refreshBattleList();
    if (loaded) start_->setEnabled(true);
}

}  // namespace mandibax
