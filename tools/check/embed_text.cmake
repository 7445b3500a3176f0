# Writes a C++ source defining one text file's bytes as a constant, so that
# quorvel-check carries the file inside it. Runs at build time as
#   cmake -DINPUT=<file> -DSYMBOL=<name> -DOUTPUT=<file.cpp> -P embed_text.cmake
# The bytes are written as numbers, which no quoting rule of C++ can upset.

file(READ "${INPUT}" hex HEX)
file(SIZE "${INPUT}" size)
string(REGEX REPLACE "(................................)" "\\1\n    " hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "// Generated at build time from ${name} by embed_text.cmake.
#include <string_view>

namespace check {

namespace {
const unsigned char kBytes[] = {
    ${bytes}};
}  // namespace

extern const std::string_view ${SYMBOL}(reinterpret_cast<const char*>(kBytes), ${size});

}  // namespace check
")
