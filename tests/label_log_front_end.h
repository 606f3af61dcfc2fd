// A headless front end that also keeps what the end of a battle showed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/headless_front_end.h"

namespace mandibax::test {

// Records every setLabel call as an (id, text) pair in call order, and counts calls to show the
// summary button, show the summary screen and stop battle audio.
class LabelLogFrontEnd : public HeadlessFrontEnd {
public:
    void setLabel(LabelId id, const std::string& text) override { labels.emplace_back(id, text); }
    void showSummaryButton() override { ++summaryButtonShown; }
    void showSummaryScreen() override { ++summaryScreenShown; }
    void stopBattleAudio() override { ++audioStopped; }

    // Returns the texts set for one id in the order they were set; empty if that id was never set.
    std::vector<std::string> labelsOf(LabelId id) const {
        std::vector<std::string> out;
        for (const auto& [which, text] : labels)
            if (which == id) out.push_back(text);
        return out;
    }

    // Every call is kept, duplicates included, so repeated settings of one label can be counted.
    std::vector<std::pair<LabelId, std::string>> labels;
    int summaryButtonShown = 0;
    int summaryScreenShown = 0;
    int audioStopped = 0;
};

}  // namespace mandibax::test
