// Where the programs look for the supplied content: the build's list beside
// them, else share/mandibax relative to their bin/ folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/supplied_content.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

namespace fs = std::filesystem;

TEST(SuppliedContentFolders, BuildListOrInstalledShareBesideTheProgram) {
    const struct {
        const char* name;
        bool list;            // a build list beside the program
        bool share;           // an installed ../share/mandibax
        std::vector<std::string> expected;   // relative to the prefix
    } cases[] = {
        // The list names "build" and "source" (in that order) and a folder that is gone.
        {"build list", true, false, {"build", "source"}},
        {"build list wins over an install around it", true, true, {"build", "source"}},
        {"installed", false, true, {"share/mandibax"}},
        {"neither", false, false, {}},
    };
    for (const auto& c : cases) {
        fs::path prefix = test::make_temp_folder();
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "build");
        fs::create_directories(prefix / "source");
        if (c.list)
            test::write_file((prefix / "bin" / kBuildContentList).string(),
                             (prefix / "build").string() + "\n" + (prefix / "gone").string() + "\n" +
                                 (prefix / "source").string() + "\n");
        if (c.share) fs::create_directories(prefix / "share" / "mandibax");
        std::vector<std::string> expected;
        for (const std::string& e : c.expected) expected.push_back((prefix / e).string());
        EXPECT_EQ(supplied_content_folders((prefix / "bin").string()), expected) << c.name;
    }
}

}  // namespace
}  // namespace mandibax
