#include "tools/check/web_app_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "platform/codecs/decoder_table.h"
#include "platform/files/native_files.h"
#include "skin/skin.h"
#include "tools/check/report_output.h"
#include "tools/common/png_writer.h"

namespace check {

// app/web/service-worker.js, compiled in by the build (embed_text.cmake).
extern const std::string_view kServiceWorker;

namespace {

// The "Q" of the title on the skin's background: the program's mark, a
// square whole factors enlarge to both icon sizes (3 and 8 times).
constexpr int kMarkLeft = 312;
constexpr int kMarkTop = 23;
constexpr int kMarkSize = 64;
constexpr int kIconSizes[] = {192, 512};

platform::Bitmap SkinBackground() {
  const std::span<const uint8_t> bytes = skin::File("background.jpg");
  platform::Decoded decoded = platform::FindDecoder("jpg")(bytes);
  if (!decoded.ok()) throw std::logic_error("The skin's background is damaged: " + decoded.error);
  return std::move(decoded.bitmap);
}

void WriteText(const std::filesystem::path& path, std::string_view text, const std::string& path_text) {
  std::FILE* file = platform::OpenFile(platform::Utf8Text(path), "wb");
  const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (file == nullptr || std::fclose(file) != 0 || !written) throw std::runtime_error("Cannot write " + path_text);
}

}  // namespace

std::string WebManifest(const std::string& magazine_name) {
  const std::string name = magazine_name.empty() ? "Quorvel" : magazine_name + " \u2013 Quorvel";
  const std::string short_name = magazine_name.empty() ? "Quorvel" : magazine_name;
  std::string icons;
  for (const int size : kIconSizes) {
    const std::string pixels = std::to_string(size);
    icons += std::string(icons.empty() ? "" : ",\n") + "    {\"src\": \"icon-" + pixels + ".png\", \"sizes\": \"" +
             pixels + "x" + pixels + "\", \"type\": \"image/png\"}";
  }
  return "{\n"
         "  \"name\": " + JsonString(name) + ",\n"
         "  \"short_name\": " + JsonString(short_name) + ",\n"
         "  \"start_url\": \"./\",\n"
         "  \"scope\": \"./\",\n"
         "  \"display\": \"fullscreen\",\n"
         "  \"background_color\": \"#000000\",\n"
         "  \"theme_color\": \"#000000\",\n"
         "  \"icons\": [\n" + icons + "\n  ]\n"
         "}\n";
}

platform::Bitmap AppIcon(int size) {
  const platform::Bitmap skin = SkinBackground();
  const int factor = std::max(1, size / kMarkSize);
  // The skin pixels the icon shows, around the mark's middle, and how far
  // their enlargement reaches past the icon on each side.
  const int span = (size + factor - 1) / factor;
  const int left = kMarkLeft + kMarkSize / 2 - span / 2;
  const int top = kMarkTop + kMarkSize / 2 - span / 2;
  const int overhang = (span * factor - size) / 2;
  platform::Bitmap icon(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // A large icon of a small factor would reach past the skin's edge, which then repeats.
      const int skin_x = std::clamp(left + (x + overhang) / factor, 0, skin.width - 1);
      const int skin_y = std::clamp(top + (y + overhang) / factor, 0, skin.height - 1);
      icon.set_pixel(x, y, skin.pixel(skin_x, skin_y));
    }
  }
  return icon;
}

void WriteWebAppFiles(const std::string& out_folder, const std::string& magazine_name) {
  const std::filesystem::path out = platform::NativePath(out_folder);
  WriteText(out / kWebManifestFile, WebManifest(magazine_name), out_folder + "/" + kWebManifestFile);
  WriteText(out / kServiceWorkerFile, kServiceWorker, out_folder + "/" + kServiceWorkerFile);
  for (const int size : kIconSizes) {
    const std::string name = "icon-" + std::to_string(size) + ".png";
    if (!tools::WritePng(platform::Utf8Text(out / name), AppIcon(size))) {
      throw std::runtime_error("Cannot write " + out_folder + "/" + name);
    }
  }
}

}  // namespace check
