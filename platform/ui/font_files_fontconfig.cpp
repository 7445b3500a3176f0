#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "platform/files/native_files.h"
#include "platform/ui/font_files.h"

namespace ui {

namespace {

constexpr const char* kWineTahoma = "/usr/share/wine/fonts/tahoma.ttf";
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Asks fontconfig for `family`; a match counts only if its family name is the
// one asked for, since fontconfig otherwise answers with any sans-serif font.
std::string FontconfigMatch(const std::string& family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return "";
  if (std::filesystem::exists(kWineTahoma)) {
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(kWineTahoma));
  }
  std::string result;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (pattern != nullptr) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &res);
    if (match != nullptr) {
      FcChar8* matched_family = nullptr;
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FAMILY, 0, &matched_family) == FcResultMatch &&
          FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          FcStrCmpIgnoreCase(matched_family, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
        result = reinterpret_cast<const char*>(file);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return result;
}

// The reader's own copy of Wine's Tahoma, which a shipped reader carries.
std::string CarriedTahoma() {
  std::filesystem::path file = std::filesystem::path(platform::ExecutableFolder()) / kCarriedFontsFolder / "tahoma.ttf";
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) ? file.string() : "";
}

}  // namespace

// Tahoma through fontconfig first (accepted only if the match really is
// Tahoma), then the Wine project's Tahoma that Debian's fonts-wine installs,
// then the copy beside the reader; DejaVu Sans is the last fallback.
std::string FindFontFile(const std::string& family) {
  std::string file = FontconfigMatch(family);
  if (file.empty() && family == "Tahoma" && std::filesystem::exists(kWineTahoma)) file = kWineTahoma;
  if (file.empty() && family == "Tahoma") file = CarriedTahoma();
  if (file.empty()) file = FontconfigMatch("DejaVu Sans");
  if (file.empty()) file = kDejaVuSans;
  return file;
}

}  // namespace ui
