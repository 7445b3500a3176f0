// quorvel-check: tells a magazine's editor what readers will meet in it.
//
//   quorvel-check [--json] [--preview DIR] [FOLDER | ZIP]
//
// Exit status: 0 when the magazine has no error, 1 when it has, 2 for a usage
// error. Warnings never change the status.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/system/magazine_opening.h"
#include "tools/check/magazine_check.h"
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
    "  --json         print the report as JSON\n"
    "  --preview DIR  also write PNG sheets of every section and category into DIR\n"
    "  --help         print this help\n"
    "\n"
    "Exit status: 0 without errors, 1 with errors, 2 for a usage error.\n";

struct Options {
  std::string folder = ".";
  std::string preview_dir;
  bool json = false;
};

// False, with the usage printed, for anything it does not know.
bool Parse(int argc, char** argv, Options& options) {
  bool folder_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--preview" && i + 1 < argc) {
      options.preview_dir = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return false;
    } else if (!folder_given) {
      options.folder = arg;
      folder_given = true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return kNoErrors;
  }
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return kUsageError;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(options.folder, error) && !std::filesystem::is_regular_file(options.folder, error)) {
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
    const check::MagazineReport report = check::CheckMagazine(magazine, options.folder, progress);
    if (show_progress) std::fputs("\r\033[K", stderr);
    const std::string text = options.json ? check::ReportJson(report) : check::ReportText(report);
    std::fputs(text.c_str(), stdout);
    if (!options.preview_dir.empty()) {
      const int sheets = check::WritePreviewSheets(magazine, report, options.preview_dir);
      std::fprintf(stderr, "Wrote %d preview sheets into %s\n", sheets, options.preview_dir.c_str());
    }
    return report.HasErrors() ? kErrors : kNoErrors;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvel-check: %s\n", e.what());
    return kErrors;
  }
}
