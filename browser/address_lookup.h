#pragma once

#include <string>

#include "browser/reader_address.h"
#include "platform/files/magazine_source.h"

namespace browser {

// What the reader says of an address whose `missing`th name (2 the
// category, 3 the entry) the magazine does not hold: the address up to it.
std::string NotHeldMessage(const ReaderAddress& address, int missing);
// What it says of a text that is no address.
std::string NotAnAddressMessage(const std::string& text);

// Whether `magazine` holds what `text` names, found as the reader finds it
// (its section folder, the category among the menu's, the entry among the
// list's, letter case as Windows ignores it); without opening anything.
// Empty when it does; else what the reader says of it.
std::string MissingFromMagazine(const platform::MagazineSource& magazine, const std::string& text);

}  // namespace browser
