// The game folder: where the player's files live. Supplied content is copied
// into it where missing; nothing is ever written into the install tree.
#pragma once

#include <string>
#include <vector>

namespace mandibax {

// $XDG_DATA_HOME/mandibax, or ~/.local/share/mandibax.
std::string default_game_folder();

// Creates `folder` if needed and copies every file of the content folders
// that is missing there (earlier folders win). Returns an error text, or
// empty on success.
std::string prepare_game_folder(const std::string& folder,
                              const std::vector<std::string>& contentFolders);

// Prepares `folder` and makes it the working directory, as both programs do
// at start-up; `folder` becomes its absolute path. Returns an error text
// ("Cannot create ...", "Cannot copy ...", "Cannot enter ..."), or empty.
std::string enter_game_folder(std::string& folder, const std::vector<std::string>& contentFolders);

// Finds `name` in `folder` the way stored files expect: "\" is a separator
// and names match case-insensitively. Returns the real path, or `name`
// joined to the folder when nothing matches.
std::string find_in_folder(const std::string& folder, const std::string& name);

}  // namespace mandibax
