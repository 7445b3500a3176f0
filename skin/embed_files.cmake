# Writes a C++ source holding the bytes of every skin picture, so that the
# program carries its skin inside it. Runs at build time as
#   cmake -DSOURCE_DIR=<dir> -DNAMES=<name,name,...> -DOUTPUT=<file.cpp> -P embed_files.cmake
# Names are passed comma-separated because a semicolon would split the
# argument on its way through the build tool.

string(REPLACE "," ";" names "${NAMES}")
set(arrays "")
set(table "")
set(index 0)
foreach(name IN LISTS names)
  set(path "${SOURCE_DIR}/${name}")
  file(SIZE "${path}" size)
  if(size EQUAL 0)
    message(FATAL_ERROR "The skin picture ${path} is empty")
  endif()
  file(READ "${path}" hex HEX)
  # Sixteen bytes to a line keep the generated source readable.
  string(REGEX REPLACE "(................................)" "\\1\n    " hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "// ${name}, ${size} bytes\nconst uint8_t kFile${index}[] = {\n    ${bytes}};\n\n")
  string(APPEND table "    {\"${name}\", {kFile${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(source "// Generated at build time from the pictures in skin/ by embed_files.cmake.\n")
string(APPEND source "#include \"skin/embedded_file.h\"\n\nnamespace skin::detail {\nnamespace {\n\n")
string(APPEND source "${arrays}")
string(APPEND source "const EmbeddedFile kFiles[] = {\n${table}};\n\n}  // namespace\n\n")
string(APPEND source "std::span<const EmbeddedFile> EmbeddedFiles() { return kFiles; }\n\n}  // namespace skin::detail\n")
file(WRITE "${OUTPUT}" "${source}")
