#pragma once

#include <string>

#include "platform/codecs/bitmap.h"

// What makes a packed web magazine an app a browser can install and keep
// for visits without the network: its manifest, its icons and its worker.
namespace check {

// The file names, beside index.html.
inline constexpr char kWebManifestFile[] = "manifest.webmanifest";
inline constexpr char kServiceWorkerFile[] = "service-worker.js";

// The web app manifest of the magazine named `magazine_name` (UTF-8; empty
// for none): its name with the program's, full screen on black, started at
// the page beside it, with the two icons WriteWebAppFiles writes.
std::string WebManifest(const std::string& magazine_name);

// The program's mark from its skin (the title's first letter), `size`
// pixels square and opaque: enlarged by the largest whole factor that fits,
// each pixel a sharp block, centred on the skin's colour around it where
// `size` is no whole multiple of the mark.
platform::Bitmap AppIcon(int size);

// Writes the manifest, icon-192.png, icon-512.png and the service worker
// into `out_folder`. Throws std::runtime_error with a sentence for the editor.
void WriteWebAppFiles(const std::string& out_folder, const std::string& magazine_name);

}  // namespace check
