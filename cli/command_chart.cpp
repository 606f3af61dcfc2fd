// mandibax-cli chart: the charts of a recorded battle (each unit's score,
// damage and fuel over the clicks of every battle of the run) as an SVG file
// to share. Both paths are taken as given; no game folder is needed.
#include <iostream>

#include "base/file_io.h"
#include "cli/cli.h"
#include "engine/battle_charts.h"
#include "replay/recorded_figures.h"
#include "replay/recording_reader.h"

namespace mandibax::cli {
namespace {

constexpr double kSvgWidth = 800;

int run_chart(Options& options) {
    std::vector<std::string> files;
    for (const std::string& a : options.args) {
        if (a.rfind("--", 0) == 0) return usage_error("unknown option '" + a + "'");
        files.push_back(a);
    }
    if (files.size() != 2) return usage_error("chart needs a recording and the SVG file to write");

    RecordingResult read = read_recording(files[0]);
    if (!read.ok) {
        std::cerr << "Cannot read the recording " << files[0] << ": " << read.error << "\n";
        return kFailed;
    }
    RunFigures figures = recorded_figures(read.recording);
    std::string svg = chart_svg(lay_out_charts(figures, kSvgWidth));
    std::string error;
    if (!write_file_atomically(files[1], svg, error)) {
        std::cerr << "Cannot write " << files[1] << ": " << error << "\n";
        return kFailed;
    }
    size_t clicks = figure_click_count(figures);
    std::cout << "written: " << files[1] << " (" << figures.battles.size()
              << (figures.battles.size() == 1 ? " battle, " : " battles, ") << clicks
              << (clicks == 1 ? " click)" : " clicks)") << "\n";
    if (read.recording.truncated) std::cout << "note: the recording's last click was cut off and is left out\n";
    return kOk;
}

CommandRegistration reg("chart", "chart RECORDING OUT.svg  draw a recorded battle's score, damage and fuel charts",
                        run_chart);

}  // namespace
}  // namespace mandibax::cli
