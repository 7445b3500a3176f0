# Thin wrapper around CMake. `make run` and `make test` install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The SDL every Linux build links and the self-contained reader carries:
# Debian 13's, built once from its source into SDL_CACHE.
SDL_CACHE ?= $(HOME)/.cache/quorvel-sdl
SDL_PREFIX := $(SDL_CACHE)/prefix

# The version, from the one place the build keeps it.
VERSION := $(shell grep -o 'quorvel VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)

# The Windows reader: cross-compiled with mingw-w64 against static libraries
# built once from Debian's sources and kept in WINDOWS_CACHE for later builds.
WINDOWS_BUILD ?= build-windows
WINDOWS_CACHE ?= $(HOME)/.cache/quorvel-windows
WINDOWS_TOOLCHAIN := cmake/mingw-w64-x86_64.cmake

# The self-contained Linux reader: a release build that loads its libraries
# from quorvel-lib beside it; the minimal root file system it is tested in is
# kept in DIST_CACHE.
DIST_BUILD ?= build-dist
DIST_CACHE ?= $(HOME)/.cache/quorvel-dist

# The reader for web browsers: built with Emscripten against static libraries
# built once from Debian's sources and kept in WEB_CACHE.
WEB_BUILD ?= build-web
WEB_CACHE ?= $(HOME)/.cache/quorvel-web

.PHONY: setup sdl configure build run test test-sanitize fuzz bench soak clean \
	setup-windows windows test-windows setup-dist dist test-dist setup-web web test-web

setup:
	@./tools/setup.sh

sdl: setup
	@JOBS=$(JOBS) ./tools/build-sdl.sh $(SDL_CACHE)

configure: sdl
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DQUORVEL_SDL2_PREFIX=$(SDL_PREFIX) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds just the reader and its demo magazine, then starts the reader there.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target quorvel magazine
	@$(BUILD)/magazine/quorvel

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: sdl
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_SDL2_PREFIX=$(SDL_PREFIX) >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS) -LE slow

# Every fuzz target for FUZZ_SECONDS each (default ten minutes), one after the
# other, built with clang, AddressSanitizer and UBSan in $(BUILD)-fuzz.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?=
fuzz: sdl
	@./tools/setup.sh --fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_FUZZ=ON \
		-DQUORVEL_SDL2_PREFIX=$(SDL_PREFIX) >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_targets
	@./tools/fuzz.sh $(BUILD)-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Each figure beside its baseline from the same run, and the reader itself
# measured under Xvfb; the web reader's figures in headless Chromium when it
# has been built.
bench: build
	@/usr/bin/python3 bench/run_benchmarks.py $(BUILD)
	@if [ -f $(WEB_BUILD)/quorvel.wasm ]; then /usr/bin/python3 bench/web_bench.py $(WEB_BUILD); \
	else echo "web: not built (make web), no figures"; fi

# The real reader given random input under Xvfb for SOAK_MINUTES, with the
# music playing on a sound server of its own whose devices come and go; its
# memory, descriptors, threads and the music's gaps are reported. Not part of
# `make test`: it takes half an hour by default.
SOAK_MINUTES ?= 30
soak: build
	@/usr/bin/python3 tests/e2e/soak.py $(BUILD)/magazine/quorvel $(BUILD)/tests/e2e/make_hostile_magazine \
		$(BUILD)/magazine --minutes $(SOAK_MINUTES)

setup-windows:
	@./tools/setup-windows.sh

windows: setup-windows
	@JOBS=$(JOBS) ./tools/windows/build-libs.sh $(WINDOWS_CACHE) $(WINDOWS_TOOLCHAIN)
	@cmake -S . -B $(WINDOWS_BUILD) --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) \
		-DQUORVEL_WINDOWS_PREFIX=$(WINDOWS_CACHE)/prefix -DCMAKE_BUILD_TYPE=Release >/dev/null
	@nice cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target quorvel quorvel-check magazine
	@cp $(WINDOWS_BUILD)/magazine/quorvel.exe $(WINDOWS_BUILD)/quorvel.exe
	@cp $(WINDOWS_BUILD)/tools/check/quorvel-check.exe $(WINDOWS_BUILD)/quorvel-check.exe
	@ls -l $(WINDOWS_BUILD)/quorvel.exe $(WINDOWS_BUILD)/quorvel-check.exe

# The Windows reader under Wine and Xvfb, compared with the Linux build's
# headless frames and libopenmpt's render; the Windows checker's reports
# compared with the Linux checker's.
test-windows: windows configure
	@cmake --build $(BUILD) -j $(JOBS) --target quorvel_screenshot quorvel-check make_hostile_magazine
	@/usr/bin/python3 tests/ship/wine_test.py $(WINDOWS_BUILD) $(BUILD) $(WINDOWS_CACHE)
	@/usr/bin/python3 tests/ship/wine_check_test.py $(WINDOWS_BUILD) $(BUILD) $(WINDOWS_CACHE)

setup-dist:
	@./tools/setup-dist.sh

# dist/quorvel-linux-x86_64/ with its .tar.gz, the demo magazine with both
# readers as one zip, and the web reader with the demo magazine as another.
# Its SDL is the developer build's, carried in the bundle instead of being
# looked for where it was built.
dist: sdl setup-dist windows web
	@cmake -S . -B $(DIST_BUILD) -DCMAKE_BUILD_TYPE=Release '-DCMAKE_BUILD_RPATH=$$ORIGIN/quorvel-lib' \
		-DCMAKE_EXE_LINKER_FLAGS=-Wl,--disable-new-dtags -DQUORVEL_SDL2_PREFIX=$(SDL_PREFIX) \
		-DQUORVEL_SDL2_RPATH=OFF >/dev/null
	@nice cmake --build $(DIST_BUILD) -j $(JOBS) --target quorvel quorvel-check magazine
	@./tools/dist/make-dist.sh $(DIST_BUILD) $(WINDOWS_BUILD) $(WINDOWS_CACHE) dist $(VERSION) $(SDL_PREFIX)
	@./tools/web/make-web-dist.sh $(WEB_BUILD) $(WEB_CACHE) dist $(VERSION)

# The bundled Linux reader run in a minimal root file system under Xvfb.
test-dist: dist configure
	@cmake --build $(BUILD) -j $(JOBS) --target quorvel_screenshot
	@/usr/bin/python3 tests/ship/clean_root_test.py dist/quorvel-linux-x86_64 $(DIST_BUILD)/magazine $(BUILD) $(DIST_CACHE)

setup-web:
	@./tools/setup-web.sh

# $(WEB_BUILD)/: index.html, quorvel.js, quorvel.wasm and the demo magazine as
# magazine.zip, ready for any static web host.
web: setup-web
	@JOBS=$(JOBS) ./tools/web/build-libs.sh $(WEB_CACHE)
	@JOBS=$(JOBS) ./tools/web/build.sh $(WEB_BUILD) $(WEB_CACHE)/prefix

# The web reader in headless Chromium, its frames compared with the headless
# backend's, its music with libopenmpt's render; then on the screens of a
# desktop, two laptops, a phone and a tablet, by mouse and by touch.
test-web: web configure
	@cmake --build $(BUILD) -j $(JOBS) --target quorvel_screenshot
	@/usr/bin/python3 tests/web/web_test.py $(WEB_BUILD) $(BUILD)
	@/usr/bin/python3 tests/web/viewport_test.py $(WEB_BUILD) $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz $(WINDOWS_BUILD) $(DIST_BUILD) $(WEB_BUILD) dist
