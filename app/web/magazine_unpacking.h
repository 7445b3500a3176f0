#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Unpacks a magazine's zip archive, held in memory, into `folder` of the
// page's in-memory file system, and answers the magazine's folder in it (with
// a trailing "/"): the archive's root, or its one top folder when the
// magazine was zipped with its folder. Empty, with `error` set, when the
// bytes are not a zip archive that can be read. Members that would land
// outside `folder` ("..", absolute names) are left out.
std::string UnpackMagazine(const std::vector<uint8_t>& zip_bytes, const std::string& folder, std::string& error);
