#pragma once

#include <memory>
#include <string>

#include "platform/files/magazine_source.h"

namespace platform {

// Opens the magazine a user named: a folder, or a zip archive that holds one
// at its root or in one top folder. The path is made absolute, so that every
// message names the place whatever the current folder was. Null, with
// `error` set to a sentence for the user, when it is neither.
std::unique_ptr<MagazineSource> OpenMagazine(const std::string& path, std::string& error);

}  // namespace platform
