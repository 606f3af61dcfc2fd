// Where the supplied content lies. An installed program finds it in
// share/mandibax beside its own bin/ folder, so an install can be moved
// anywhere; a program run from its build folder finds the source and build
// content through a list the build leaves beside it. Both programs ask here.
#pragma once

#include <string>
#include <vector>

namespace mandibax {

// The list a build writes beside its programs: one content folder a line.
inline constexpr char kBuildContentList[] = "mandibax-content.txt";

// The folder of the running program's executable; empty when unknown.
std::string running_program_folder();

// The content folders for a program in `programFolder`, the first to be
// copied first: those of the build's list when it is there, otherwise the
// installed share/mandibax relative to the program. Only folders that exist
// are answered; empty when there are none.
std::vector<std::string> supplied_content_folders(const std::string& programFolder);

// The same for the running program, or the reason it found none.
std::vector<std::string> locate_supplied_content(std::string& error);

}  // namespace mandibax
