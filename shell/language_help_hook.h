// The window "&ZAICL Help" shows inside the editor shell. This is the one
// place that makes it: the language window of the documentation replaces
// the stand-in here.
#pragma once

class QWidget;

namespace mandibax {

class MainWindow;

QWidget* make_language_help_window(MainWindow& window);

}  // namespace mandibax
