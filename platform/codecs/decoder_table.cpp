#include "platform/codecs/decoder_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <iterator>

#include "platform/codecs/bmp_decoder.h"
#include "platform/codecs/emf_decoder.h"
#include "platform/codecs/ico_decoder.h"
#include "platform/codecs/jpeg_decoder.h"
#include "platform/codecs/picture_formats.h"
#include "platform/codecs/png_decoder.h"
#include "platform/codecs/wmf_decoder.h"

namespace platform {
namespace {

struct DecoderEntry {
  std::string_view extension;  // lower case, without the dot
  DecodeFunction decode;
};

// In the order of the list of picture formats (picture_formats.txt).
constexpr std::array kDecoders = {
    DecoderEntry{"png", DecodePng}, DecoderEntry{"jpeg", DecodeJpeg}, DecoderEntry{"jpg", DecodeJpeg},
    DecoderEntry{"bmp", DecodeBmp}, DecoderEntry{"ico", DecodeIco},   DecoderEntry{"wmf", DecodeWmf},
    DecoderEntry{"emf", DecodeEmf},
};

// The table registers exactly the listed extensions. (That the extensions of
// one format share its decoder is the decoder tests' to check: compilers
// need not compare function addresses while compiling.)
constexpr bool RegisteredAsListed() {
  if (kDecoders.size() != std::size(kPictureExtensions)) return false;
  for (std::size_t i = 0; i < kDecoders.size(); ++i) {
    if (kDecoders[i].extension != kPictureExtensions[i].extension) return false;
  }
  return true;
}
static_assert(RegisteredAsListed(), "the decoder table and picture_formats.txt disagree");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

DecodeFunction FindDecoder(std::string_view extension) {
  for (const DecoderEntry& entry : kDecoders) {
    if (SameIgnoringCase(entry.extension, extension)) return entry.decode;
  }
  return nullptr;
}

}  // namespace platform
