#pragma once

#include <string>

#include "platform/files/magazine_source.h"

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
// Names are looked up in `magazine`; where it already finds names without
// regard to letter case (a folder on Windows), the result is `folder` +
// `relative`. A zip archive is spelt one way on every system, so there the
// lookup is done on Windows too.
std::string PathIgnoringCase(const platform::MagazineSource& magazine, const std::string& folder,
                             const std::string& relative);

}  // namespace listing
