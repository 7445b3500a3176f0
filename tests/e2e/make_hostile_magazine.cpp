// Writes the hostile magazine of the scenario tests into a folder, for the
// end-to-end walk of the real reader, and with --zip also a zip archive of
// it, for comparing the checkers of both systems on one input:
//   make_hostile_magazine FOLDER [--zip ARCHIVE]
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "tests/support/hostile_magazine.h"
#include "tests/support/zip_writer.h"

int main(int argc, char** argv) {
  const bool zip = argc == 4 && std::string(argv[2]) == "--zip";
  if (argc != 2 && !zip) {
    std::fprintf(stderr, "usage: %s FOLDER [--zip ARCHIVE]\n", argv[0]);
    return 2;
  }
  try {
    const std::string folder = std::string(argv[1]) + "/";
    testing_support::WriteHostileMagazine(folder);
    if (zip) {
      std::ofstream out(argv[3], std::ios::binary);
      out << testing_support::ZipOfFolder(folder);
      if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
