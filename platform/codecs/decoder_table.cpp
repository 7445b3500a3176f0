#include <algorithm>
#include <array>
#include <cctype>

#include "platform/codecs/bmp_decoder.h"
#include "platform/codecs/decoder.h"
#include "platform/codecs/emf_decoder.h"
#include "platform/codecs/ico_decoder.h"
#include "platform/codecs/jpeg_decoder.h"
#include "platform/codecs/png_decoder.h"
#include "platform/codecs/wmf_decoder.h"

namespace platform {
namespace {

struct DecoderEntry {
  std::string_view extension;  // lower case, without the dot
  DecodeFunction decode;
};

constexpr std::array kDecoders = {
    DecoderEntry{"bmp", DecodeBmp},  DecoderEntry{"ico", DecodeIco},   DecoderEntry{"wmf", DecodeWmf},
    DecoderEntry{"emf", DecodeEmf},  DecoderEntry{"jpg", DecodeJpeg},  DecoderEntry{"jpeg", DecodeJpeg},
    DecoderEntry{"png", DecodePng},
};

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
