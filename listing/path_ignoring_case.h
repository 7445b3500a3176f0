#pragma once

#include <string>

namespace listing {

// `folder` (given with its trailing separator) followed by `relative`, one of
// the reader's fixed names ("quorvel.png", "MAG/ASCII/"), whose names are
// found as Windows finds them: without regard to letter case. A magazine made
// on Windows may arrive as "Mag/Ascii/" or with "Quorvel.PNG", and must read
// the same on a file system that tells the two apart.
//
// A name that exists exactly as given is kept. Otherwise it becomes a name of
// the same kind (a folder where a separator follows, any other entry at the
// end) that differs from it only in letter case, the first in byte order when
// there are several. A name with neither stays as given, so the path names
// nothing, as it would have. Separators are kept as given, a trailing one too.
//
// On Windows, whose file system already ignores letter case, the result is
// `folder` + `relative`.
std::string PathIgnoringCase(const std::string& folder, const std::string& relative);

}  // namespace listing
