/*
 * Builds the modal window where the player picks tournament entrants. It has a list of places (the
 * game folder, home and the player's disks), a folder list running from the chosen place down to
 * the current folder, and the .ai files of that folder. placeChosen sets placeRoot_ and calls
 * showFolder, which sets folder_ and calls listFiles. addSelected appends each selected file to
 * entrants_ and to the visible entrant list, keeping both in the same order. startTournament
 * checks the count, asks askYesNo, reorders by shuffled_order when Randomize is checked, and
 * writes the entrants; only a successful write sets started_ and accepts the dialog.
 */
#include "settings/gui/tournament_selection_window.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include "display/gui/qt_text.h"
#include "display/gui/window_placement.h"
#include "settings/tournament.h"

namespace mandibax {
namespace {

// The item role on folder and file entries that holds the full path; the shown text is only a
// name.
constexpr int kPathRole = Qt::UserRole;
const char* const kTitle = "Tournament Zibbit Selection";

// Mounted volumes where a player may keep files: the root file system and
// removable or extra disks, not the system's own pseudo file systems.
bool player_volume(const QStorageInfo& volume) {
    // Invalid or not-ready mounts, such as an empty drive, are skipped.
    if (!volume.isValid() || !volume.isReady()) return false;
    const QString root = volume.rootPath();
    // Only "/" and mounts under /media/, /mnt/ or /run/media/ count, so mounts such as /proc or
    // /sys are left out.
    return root == "/" || root.startsWith("/media/") || root.startsWith("/mnt/") || root.startsWith("/run/media/");
}

// A folder can be listed when it can be read and entered.
bool listable(const QString& folder) {
    QFileInfo info(folder);
    // Listing a directory needs read permission, and entering it needs execute permission. Lacking
    // either, showFolder falls back to the first place.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

}  // namespace

TournamentSelectionWindow::TournamentSelectionWindow(BattleContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setWindowTitle(kTitle);
    setModal(true);

    auto* nest = new QGroupBox("Zibbit nest");
    places_ = new QComboBox;
    // Long folder names are cut, not made room for.
    places_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this policy the box is sized for 24 characters, and longer entries are cut.
    places_->setMinimumContentsLength(24);
    places_->setToolTip("Where Zibbits are kept: the game folder, your home folder and the mounted disks.");
    folders_ = new QListWidget;
    folders_->setMinimumWidth(120);
    // The Ignored horizontal policy lets the list shrink below its content width.
    folders_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    folders_->setToolTip("Double click a folder to open it.");
    files_ = new QListWidget;
    // Extended selection lets Shift and Ctrl pick many files for one addSelected.
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    files_->setMinimumWidth(140);
    files_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    files_->setToolTip("Zibbit A.I. files of the folder. Select them and add them to the tournament.");
    auto* lists = new QHBoxLayout;
    lists->addWidget(folders_, 1);
    lists->addWidget(files_, 1);
    auto* nestLayout = new QVBoxLayout(nest);
    nestLayout->addWidget(places_);
    nestLayout->addLayout(lists, 1);

    add_ = new QPushButton("Add selected >>");
    selectAll_ = new QPushButton("<< Select All");
    clear_ = new QPushButton("Clear list");
    randomize_ = new QCheckBox("Randomize");
    start_ = new QPushButton("Start Tournament");
    start_->setEnabled(false);   // until entrants are added
    QFont bold = start_->font();
    bold.setBold(true);
    start_->setFont(bold);
    auto* buttons = new QVBoxLayout;
    buttons->addSpacing(24);
    for (QWidget* w : {static_cast<QWidget*>(add_), static_cast<QWidget*>(selectAll_),
                       static_cast<QWidget*>(clear_), static_cast<QWidget*>(randomize_)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(start_);

    auto* chosen = new QGroupBox("Tournament Zibbits");
    entrantList_ = new QListWidget;
    // The file name first, its folder after it, cut where the list ends.
    entrantList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    entrantList_->setMinimumWidth(240);
    entrantList_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* chosenLayout = new QVBoxLayout(chosen);
    chosenLayout->addWidget(entrantList_);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(nest, 3);
    layout->addLayout(buttons);
    layout->addWidget(chosen, 2);
    resize(760, 400);

    // The default asks through a message box; tests replace it before calling startTournament.
    askYesNo = [this](const std::string& question) {
        QMessageBox box(QMessageBox::Question, "Mandibax", to_qt(question), QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };

    fillPlaces();
    connect(places_, &QComboBox::activated, this, &TournamentSelectionWindow::placeChosen);
    // Queued: the list the double-clicked entry belongs to is rebuilt.
    connect(
        folders_, &QListWidget::itemActivated, this,
        [this](QListWidgetItem* item) { showFolder(item->data(kPathRole).toString()); }, Qt::QueuedConnection);
    connect(add_, &QPushButton::clicked, this, &TournamentSelectionWindow::addSelected);
    connect(selectAll_, &QPushButton::clicked, this, &TournamentSelectionWindow::selectAll);
    connect(clear_, &QPushButton::clicked, this, &TournamentSelectionWindow::clearList);
    connect(start_, &QPushButton::clicked, this, &TournamentSelectionWindow::startTournament);
    // Opens the first place, normally the game folder, so the lists are already filled when the
    // window appears.
    placeChosen(0);
    centerOnWorkArea(*this);
}

void TournamentSelectionWindow::fillPlaces() {
    QStringList seen;
    // Paths are cleaned before the duplicate check, so "/home/a/" and "/home/a" give one entry. A
    // path that cleans to empty adds nothing.
    auto add = [&](const QString& title, const QString& path) {
        QString clean = QDir::cleanPath(path);
        if (clean.isEmpty() || seen.contains(clean)) return;
        seen << clean;
        // The shown text uses native separators, while the item data keeps the cleaned path that
        // placeChosen reads.
        places_->addItem(title + "  (" + QDir::toNativeSeparators(clean) + ")", clean);
    };
    add("Game folder", QFile::decodeName(ctx_.path.c_str()));
    add("Home", QDir::homePath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!player_volume(volume)) continue;
        // The root volume is titled "File system"; other volumes use their display name.
        add(volume.rootPath() == "/" ? QString("File system") : volume.displayName(), volume.rootPath());
    }
}

void TournamentSelectionWindow::placeChosen(int index) {
    // An out-of-range index, including -1 or an empty place list, changes nothing.
    if (index < 0 || index >= places_->count()) return;
    places_->setCurrentIndex(index);
    placeRoot_ = places_->itemData(index).toString();
    showFolder(placeRoot_);
}

void TournamentSelectionWindow::showFolder(const QString& folder) {
    QString path = QDir::cleanPath(folder);
    // If the first place itself cannot be listed, placeChosen(0) sets placeRoot_ to that path and
    // calls back here. The test below then sees index 0 and the same path, and returns instead of
    // looping.
    if (!listable(path)) {
        // Back to the first place, as a drive that cannot be read goes back to the first drive.
        if (places_->currentIndex() != 0 || path != placeRoot_) placeChosen(0);
        return;
    }
    folder_ = path;
    // For example, with placeRoot_ "/home/a" and path "/home/ab", the test against "/home/a/"
    // fails, so the root becomes "/". The added '/' keeps "/home/ab" from counting as inside
    // "/home/a". A root of "/" is tested as it is, since "//" would match nothing.
    if (!(path == placeRoot_ || path.startsWith(placeRoot_ == "/" ? placeRoot_ : placeRoot_ + "/"))) placeRoot_ = "/";

    // The folder list: the way from the place down to the folder, then its subfolders.
    folders_->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    // For example, placeRoot_ "/home/a" and path "/home/a/x/y" give the steps x and y at depths 1
    // and 2, and the subfolders at depth 3.
    QStringList steps = QDir(placeRoot_).relativeFilePath(path).split('/', Qt::SkipEmptyParts);
    // When the path is the place itself, no step is listed, so the place appears only once.
    if (path == placeRoot_) steps.clear();
    QString at = placeRoot_;
    auto addFolder = [this](const QIcon& icon, const QString& text, const QString& full, int depth) {
        // Two spaces of indent per depth level show the nesting inside a flat list.
        auto* item = new QListWidgetItem(icon, QString(depth * 2, ' ') + text, folders_);
        item->setData(kPathRole, full);
        item->setToolTip(QDir::toNativeSeparators(full));
        return item;
    };
    // `current` ends as the item for `path` itself: the last step, or the root when there are no
    // steps.
    QListWidgetItem* current = addFolder(open, QDir::toNativeSeparators(placeRoot_), placeRoot_, 0);
    int depth = 0;
    for (const QString& step : steps) {
        at = QDir::cleanPath(at + "/" + step);
        current = addFolder(open, step, at, ++depth);
    }
    // Subfolders are sorted by name ignoring case, with . and .. left out, and marked with the
    // closed-folder icon.
    for (const QString& sub : QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        addFolder(closed, sub, QDir::cleanPath(path + "/" + sub), depth + 1);
    folders_->setCurrentItem(current);
    listFiles();
}

void TournamentSelectionWindow::listFiles() {
    files_->clear();
    const QFileInfoList found = QDir(folder_).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : found) {
        // Only files whose suffix is "ai" in any case are listed: "x.AI" appears, "x.ai.bak" does
        // not.
        if (file.suffix().compare("ai", Qt::CaseInsensitive) != 0) continue;
        auto* item = new QListWidgetItem(file.fileName(), files_);
        item->setData(kPathRole, file.absoluteFilePath());
    }
}

void TournamentSelectionWindow::addSelected() {
    // Enabled on any click of Add, whether or not a file is selected.
    start_->setEnabled(true);
    // Selected rows are taken in list order. A file added again is entered again, since entrants_
    // is not checked for it.
    for (int row = 0; row < files_->count(); ++row) {
        QListWidgetItem* item = files_->item(row);
        if (!item->isSelected()) continue;
        QString path = item->data(kPathRole).toString();
        // The file system's own bytes: the loader opens the file by them.
        entrants_.push_back(QFile::encodeName(path).toStdString());
        QFileInfo file(path);
        // The entry shows the file name followed by its folder in native form; the tool tip shows
        // the full path.
        auto* entry = new QListWidgetItem(file.fileName() + "   (" + QDir::toNativeSeparators(file.path()) + ")",
                                          entrantList_);
        entry->setToolTip(QDir::toNativeSeparators(path));
    }
    entrantList_->scrollToBottom();
    // Rebuilding the file list clears the selection, so a second click adds nothing until files
    // are selected again.
    listFiles();
}

void TournamentSelectionWindow::selectAll() { files_->selectAll(); }

// start_ stays enabled, so an empty list reaches startTournament with n at 0, and
// tournament_refusal judges it there.
void TournamentSelectionWindow::clearList() {
    entrants_.clear();
    entrantList_->clear();
}

void TournamentSelectionWindow::startTournament() {
    const int n = static_cast<int>(entrants_.size());
    const bool randomize = randomize_->isChecked();
    std::string refusal = tournament_refusal(n, randomize);
    // A refusal is shown as a message, and the window stays open with nothing written.
    if (!refusal.empty()) {
        ctx_.fe().messageBox(refusal);
        return;
    }
    // A Yes answer returns with nothing written and the window still open; only No goes on to
    // write.
    if (askYesNo(tournament_question(n, tournament_battle_size(n)))) return;
    std::vector<std::string> order = entrants_;
    if (randomize) {
        order.clear();
        // The positions are 1-based indexes into entrants_, hence the -1 below.
        std::vector<int> positions = shuffled_order(ctx_, n);
        for (size_t place = 0; place < positions.size(); ++place) {
            order.push_back(entrants_[positions[place] - 1]);
            setWindowTitle(QString("%1 Randomizing %2 of %3").arg(kTitle).arg(place + 2).arg(n));
            // Repaints the changing title without handling user input, so clicks cannot act in the
            // middle of the shuffle.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    std::string error = write_tournament_entrants(ctx_, order, false);
    // If writing fails, the error is shown, the window stays open and started_ stays false.
    if (!error.empty()) {
        ctx_.fe().messageBox(error);
        return;
    }
    // Set only after the write succeeds. accept() then ends the exec() in selectAndRun.
    started_ = true;
    accept();
}

}  // namespace mandibax
