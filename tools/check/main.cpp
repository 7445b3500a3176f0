// quorvel-check: tells a magazine's editor what readers will meet in it.
//
//   quorvel-check [--json] [--preview DIR] [FOLDER | ZIP]
//   quorvel-check --pack OUT.zip [--readers DIR] FOLDER
//   quorvel-check --pack-web OUTDIR --readers WEBDIR FOLDER
//
// Exit status: 0 when the magazine has no error, 1 when it has, 2 for a usage
// error. Warnings never change the status.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/magazine_opening.h"
#include "platform/files/native_files.h"
#include "tools/check/magazine_check.h"
#include "tools/check/magazine_pack.h"
#include "tools/check/preview_sheets.h"
#include "tools/check/report_output.h"

namespace {

constexpr int kNoErrors = 0;
constexpr int kErrors = 1;
constexpr int kUsageError = 2;

const char kUsage[] =
    "usage: quorvel-check [--json] [--preview DIR] [FOLDER | ZIP]\n"
    "\n"
    "Checks the magazine in FOLDER (default: the current folder), or in a zip\n"
    "archive, with the reader's own code and prints what a reader will see and\n"
    "every problem found.\n"
    "\n"
    "usage: quorvel-check --pack OUT.zip [--readers DIR] FOLDER\n"
    "\n"
    "Checks the magazine in FOLDER and, when it has no error, writes OUT.zip: the\n"
    "magazine with both readers, their licences and their README beside it, taken\n"
    "from DIR (default: the folder of quorvel-check). Nothing else is written.\n"
    "\n"
    "usage: quorvel-check --pack-web OUTDIR [--readers WEBDIR] FOLDER\n"
    "\n"
    "Checks the magazine in FOLDER and, when it has no error, writes into OUTDIR\n"
    "what a static web host serves: the web reader (index.html, quorvel.js,\n"
    "quorvel.wasm and its licences) from WEBDIR, an unpacked quorvel-VERSION-web.zip,\n"
    "the magazine as magazine.zip, and what lets a browser install it and keep it\n"
    "for visits without the network (manifest.webmanifest, its icons and\n"
    "service-worker.js). Nothing else is written.\n"
    "\n"
    "  --json         print the report as JSON\n"
    "  --preview DIR  also write PNG sheets of every section and category into DIR\n"
    "  --help         print this help\n"
    "\n"
    "Exit status: 0 without errors, 1 with errors, 2 for a usage error.\n";

struct Options {
  std::string folder = ".";
  std::string preview_dir;
  std::string pack;     // the archive to write, when packing
  std::string pack_web;  // the web folder to write, when packing for the web
  std::string readers;  // where the readers come from, when packing
  bool json = false;
};

// False, with the usage printed, for anything it does not know.
bool Parse(const std::vector<std::string>& argv, Options& options) {
  bool folder_given = false;
  const size_t argc = argv.size();
  for (size_t i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--preview" && i + 1 < argc) {
      options.preview_dir = argv[++i];
    } else if (arg == "--pack" && i + 1 < argc) {
      options.pack = argv[++i];
    } else if (arg == "--pack-web" && i + 1 < argc) {
      options.pack_web = argv[++i];
    } else if (arg == "--readers" && i + 1 < argc) {
      options.readers = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return false;
    } else if (!folder_given) {
      options.folder = arg;
      folder_given = true;
    } else {
      return false;
    }
  }
  // The readers come along only into an archive, and an archive is packed
  // only from a folder.
  if (!options.pack.empty() && !options.pack_web.empty()) return false;
  return options.readers.empty() || !options.pack.empty() || !options.pack_web.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = platform::CommandLineArguments(argc, argv);
  if (arguments.size() == 1 && arguments[0] == "--help") {
    std::fputs(kUsage, stdout);
    return kNoErrors;
  }
  Options options;
  if (!Parse(arguments, options)) {
    std::fputs(kUsage, stderr);
    return kUsageError;
  }
  std::error_code error;
  const std::filesystem::path folder = platform::NativePath(options.folder);
  const bool packing = !options.pack.empty() || !options.pack_web.empty();
  if (packing && !std::filesystem::is_directory(folder, error)) {
    std::fprintf(stderr, "quorvel-check: --pack takes a magazine folder; %s is none\n", options.folder.c_str());
    return kUsageError;
  }
  if (!std::filesystem::is_directory(folder, error) && !std::filesystem::is_regular_file(folder, error)) {
    std::fprintf(stderr, "quorvel-check: %s is not a folder or a zip archive\n", options.folder.c_str());
    return kUsageError;
  }
  // A file that is no zip archive, or a damaged one, is the magazine's error.
  std::string refusal;
  std::shared_ptr<const platform::MagazineSource> magazine = platform::OpenMagazine(options.folder, refusal);
  if (!magazine) {
    std::fprintf(stderr, "quorvel-check: %s\n", refusal.c_str());
    return kErrors;
  }
  // Names sort as the reader sorts them, in the user's locale.
  std::setlocale(LC_COLLATE, "");
  std::setlocale(LC_CTYPE, "");

  const bool show_progress = isatty(STDERR_FILENO) != 0;
  check::Progress progress;
  if (show_progress) {
    progress = [](std::size_t done, std::size_t total) {
      std::fprintf(stderr, "\rChecking: %zu of %zu files", done, total);
      std::fflush(stderr);
    };
  }
  try {
    check::MagazineReport report = check::CheckMagazine(magazine, options.folder, progress);
    if (show_progress) std::fputs("\r\033[K", stderr);
    // Packing follows no link; the editor hears of each with the rest.
    if (packing) {
      const std::vector<check::Problem> links = check::LinksLeftOut(options.folder);
      report.problems.insert(report.problems.end(), links.begin(), links.end());
    }
    const std::string text = options.json ? check::ReportJson(report) : check::ReportText(report);
    std::fputs(text.c_str(), stdout);
    if (!options.preview_dir.empty()) {
      const int sheets = check::WritePreviewSheets(magazine, report, options.preview_dir);
      std::fprintf(stderr, "Wrote %d preview sheets into %s\n", sheets, options.preview_dir.c_str());
    }
    if (report.HasErrors()) {
      if (packing) {
        std::fprintf(stderr, "quorvel-check: the magazine has errors (listed above); %s was not written\n",
                     (options.pack + options.pack_web).c_str());
      }
      return kErrors;
    }
    const std::string readers = options.readers.empty() ? platform::ExecutableFolder() : options.readers;
    if (!options.pack.empty()) {
      const int files = check::PackMagazine(options.folder, readers, options.pack);
      std::fprintf(stderr, "Packed %d files into %s\n", files, options.pack.c_str());
    }
    if (!options.pack_web.empty()) {
      const int files = check::PackWebFolder(options.folder, readers, options.pack_web);
      std::fprintf(stderr, "Packed %d files into %s with the web reader\n", files, options.pack_web.c_str());
    }
    return kNoErrors;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel-check: %s\n", e.what());
    return kErrors;
  }
}
