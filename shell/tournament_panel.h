// The tournament screen as a panel of the main window: the main window
// answers what the screen asks of it.
#pragma once

namespace mandibax {

class MainWindow;
class TournamentScreen;

TournamentScreen* make_tournament_screen(MainWindow& window);

}  // namespace mandibax
