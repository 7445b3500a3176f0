# The environment Debian's Emscripten needs here. Sourced by the web libraries'
# builder; the "web" preset of CMakePresets.json sets the same for the reader.
#
# A Node.js that is not Debian's own does not look in Debian's module folder,
# where the acorn parser Emscripten's JavaScript optimiser needs lives.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
# Node 20's built-in fetch takes the .wasm file's path for a URL and fails:
# programs run under Node (CMake's test programs) run without it.
node_emulator="/usr/bin/node;--no-experimental-fetch"
