#pragma once

#include <string>

namespace app {

/// The resources folder to use when none is given: next to an installed binary at `executable` (its
/// folder's ../share/brookvane) when that exists, else `buildResources` (the build's own folder).
std::string findResources(const std::string& executable, const std::string& buildResources);

/// Why the game cannot start from the resources under `root` ("" when it can): the folder is missing,
/// a folder the game reads at start is missing (the databases, fonts, texts, splash and art folders), or
/// one of the databases is missing or damaged. Read-only; a few milliseconds.
std::string checkResources(const std::string& root);

/// Why `folder` cannot hold the player's progress ("" when it can): it cannot be created, or a file
/// cannot be written in it. Creates the folder when missing and leaves no file behind.
std::string checkDataFolder(const std::string& folder);

/// Why the progress database at `path` cannot keep the player's progress ("" when it can): it is
/// missing, no file, damaged or has no profile table. Read-only; safe while the game has it open.
std::string checkProgressFile(const std::string& path);

}  // namespace app
