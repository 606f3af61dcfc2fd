/*
 * Builds a desktop test's world in a temporary game folder: the constructor fills the folder from
 * the content directories and points XDG_CONFIG_HOME into it, then start() builds the main window
 * with a recording audio output and a non-interactive front end and runs the normal start-up on
 * that folder with seed 1. The constructor's work has to come first, since start-up reads the
 * folder and the preferences land where XDG_CONFIG_HOME points. The helpers read and write folder
 * files, double-click a program list entry, and run the command-line program on a copy of this
 * folder's settings.
 */
#include "desktop_fixture.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <fstream>
#include <sstream>

#include "base/game_folder.h"
#include "shell/setup_screen.h"

namespace mandibax::testing {

DesktopFixture::DesktopFixture() {
    // A folder that cannot be prepared ends the whole test run through qFatal instead of letting
    // tests run on half-made content.
    std::string error = prepare_game_folder(folder(), {MANDIBAX_GENERATED_CONTENT_DIR, MANDIBAX_CONTENT_DIR});
    if (!error.empty()) qFatal("%s", error.c_str());
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder() + "/config"));
}

void DesktopFixture::start(const CommandLine& commandLine) {
    auto audio = std::make_unique<test::RecordingAudioOutput>();
    // The raw pointer is taken before the unique_ptr is moved into the window, which owns the
    // output from then on; audio() is only usable after start().
    audio_ = audio.get();
    window_ = std::make_unique<MainWindow>(nullptr, std::move(audio));
    window_->frontEnd().interactive = false;
    StartUpOptions options;
    options.folder = folder();
    options.seed = 1;
    options.showPictures = false;
    options.commandLine = commandLine;
    start_up(*window_, options);
    window_->show();
}

std::string DesktopFixture::readFile(const std::string& name) const {
    std::ifstream in(folder() + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void DesktopFixture::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder() + "/" + name, std::ios::binary) << bytes;
}

void DesktopFixture::doubleClickProgram(const QString& name) {
    QListWidget* list = window_->setupScreen()->programList();
    auto found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) qFatal("no program %s in the list", qPrintable(name));
    // The item is scrolled into view first because visualItemRect gives the rect in viewport
    // coordinates, and a clicked point outside the viewport would miss the item.
    list->scrollToItem(found.front());
    QRect r = list->visualItemRect(found.front());
    // A double click is a press, a release and the double-click press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

std::string DesktopFixture::runCli(const QStringList& args) const {
    // The fresh folder is removed when this function returns, so only the captured standard output
    // survives.
    QTemporaryDir fresh;
    std::string error =
        prepare_game_folder(fresh.path().toStdString(), {MANDIBAX_GENERATED_CONTENT_DIR, MANDIBAX_CONTENT_DIR});
    if (!error.empty()) qFatal("%s", error.c_str());
    // Only settings.dat is carried over, so the program sees this test's options but none of the
    // files that battles in this folder left behind.
    QFile::copy(dir_.path() + "/settings.dat", fresh.path() + "/settings.dat");
    QProcess cli;
    // Seed 1 matches the seed start() gives the desktop program, so the two can be expected to
    // print the same battle.
    cli.start(MANDIBAX_CLI, QStringList{"--folder", fresh.path(), "--seed", "1"} + args);
    if (!cli.waitForFinished(120000) || cli.exitCode() != 0)
        qFatal("mandibax-cli failed: %s", cli.readAllStandardError().constData());
    return cli.readAllStandardOutput().toStdString();
}

}  // namespace mandibax::testing
