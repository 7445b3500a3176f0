// Writes the hostile magazine of the scenario tests into a folder, for the
// end-to-end walk of the real reader: make_hostile_magazine FOLDER
#include <cstdio>
#include <exception>
#include <string>

#include "tests/support/hostile_magazine.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    testing_support::WriteHostileMagazine(std::string(argv[1]) + "/");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
