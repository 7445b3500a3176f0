#pragma once

#include <string>

#include "tools/check/magazine_report.h"

namespace check {

// The report for a person: the magazine as the reader shows it, then the
// errors and the warnings, each with its path.
std::string ReportText(const MagazineReport& report);

// The same report as one JSON object, for build scripts.
std::string ReportJson(const MagazineReport& report);

// `text` as a JSON string, quoted and escaped; a byte that is not part of
// valid UTF-8 (a name from the disk may hold one) becomes U+FFFD.
std::string JsonString(const std::string& text);

}  // namespace check
