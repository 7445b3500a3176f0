/* Included before SDL's sources when they are built for the web: SDL 2.32
   names the JavaScript helpers its browser audio needs with EM_JS_DEPS, which
   Debian's Emscripten 3.1.6 predates. Without it the helpers are named at
   the program's link instead (app/web/CMakeLists.txt). */
#ifndef EM_JS_DEPS
#define EM_JS_DEPS(tag, deps)
#endif
