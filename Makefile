# The commands a developer and continuous integration run. The builds are
# described once, in CMakePresets.json (one preset per build folder: build,
# build-asan, build-fuzz, build-windows, build-web); each target here is one
# call to a preset or a script. Every target installs what it is missing
# first (tools/setup.sh), so they all work on a fresh machine.
JOBS ?= $(shell nproc)
export JOBS
export CMAKE_BUILD_PARALLEL_LEVEL = $(JOBS)
export CTEST_PARALLEL_LEVEL = $(JOBS)

# The Python tests and benchmarks import their harness (tests/harness) and the
# magazine tools' modules, and read the skin's points from the build.
export PYTHONPATH := $(CURDIR)/tests:$(CURDIR)/tools/magazine
export QUORVEL_LAYOUT_POINTS := $(CURDIR)/build/layout_points.json

# The version, from the one place the build keeps it.
VERSION := $(shell grep -o 'quorvel VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)

# What the libraries' builders and the shipped readers' tests keep between runs.
CACHE := $(HOME)/.cache

.PHONY: setup sdl configure build run test test-sanitize setup-fuzz fuzz bench soak clean \
	setup-windows windows test-windows setup-dist dist test-dist setup-web web test-web

setup:
	@./tools/setup.sh

# The SDL every Linux build links and the self-contained reader carries:
# Debian 13's, built once from its source.
sdl: setup
	@./tools/linux/build-libs.sh

configure: sdl
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default

# Builds just the reader and its demo magazine, then starts the reader there.
run: configure
	@cmake --build --preset run && build/magazine/quorvel

# The whole suite, then the sanitizers' pass.
test: sdl
	@cmake --workflow --preset default
	@$(MAKE) --no-print-directory test-sanitize

# The program and its tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# all but the slow end-to-end tests, in build-asan.
test-sanitize: sdl
	@cmake --workflow --preset sanitizers

setup-fuzz:
	@./tools/setup.sh fuzz

# Every fuzz target for FUZZ_SECONDS each (default ten minutes), one after the
# other, built with clang, AddressSanitizer and UBSan in build-fuzz.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?=
fuzz: sdl setup-fuzz
	@cmake --preset fuzz >/dev/null && cmake --build --preset fuzz
	@./tools/fuzz.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Each figure beside its baseline from the same run, and the reader itself
# measured under Xvfb; the web reader's figures in headless Chromium when it
# has been built.
bench: build
	@/usr/bin/python3 bench/run_benchmarks.py build
	@if [ -f build-web/quorvel.wasm ]; then cmake --build --preset web-bench && /usr/bin/python3 bench/web_bench.py build-web; \
	else echo "web: not built (make web), no figures"; fi

# The real reader given random input under Xvfb for SOAK_MINUTES, with the
# music playing on a sound server of its own whose devices come and go; its
# memory, descriptors, threads and the music's gaps are reported. Not part of
# `make test`: it takes half an hour by default.
SOAK_MINUTES ?= 30
soak: build
	@/usr/bin/python3 tests/e2e/soak.py build/magazine/quorvel build/tests/e2e/make_hostile_magazine \
		build/magazine --minutes $(SOAK_MINUTES)

setup-windows:
	@./tools/setup.sh windows

# build-windows/quorvel.exe and quorvel-check.exe, cross-compiled with
# mingw-w64 against static libraries built once from Debian's sources.
windows: setup-windows
	@./tools/windows/build.sh

# The Windows reader under Wine and Xvfb, compared with the Linux build's
# headless frames and libopenmpt's render; the Windows checker's reports
# compared with the Linux checker's.
test-windows: windows configure
	@cmake --build --preset default --target quorvel_screenshot quorvel-check make_hostile_magazine layout_points_json
	@/usr/bin/python3 tests/ship/wine_test.py build-windows build $(CACHE)/quorvel-windows
	@/usr/bin/python3 tests/ship/wine_check_test.py build-windows build $(CACHE)/quorvel-windows

setup-dist:
	@./tools/setup.sh dist

# dist/quorvel-linux-x86_64/ with its .tar.gz, the demo magazine with both
# readers as one zip, and the web reader with the demo magazine as another.
# The Linux reader and checker are the developer build's, which the tests ran,
# carried with their libraries and the SDL they were built with.
dist: configure setup-dist windows web
	@cmake --build --preset dist
	@./tools/dist/make-dist.sh build build-windows dist $(VERSION)
	@./tools/web/make-web-dist.sh build-web dist $(VERSION)

# The bundled Linux reader run in a minimal root file system under Xvfb.
test-dist: dist
	@cmake --build --preset default --target quorvel_screenshot layout_points_json
	@/usr/bin/python3 tests/ship/clean_root_test.py dist/quorvel-linux-x86_64 build/magazine build $(CACHE)/quorvel-dist

setup-web:
	@./tools/setup.sh web

# build-web/: index.html, quorvel.js, quorvel.wasm and the demo magazine as
# magazine.zip, ready for any static web host.
web: setup-web
	@./tools/web/build.sh

# The web reader in headless Chromium and Firefox, its frames compared with
# the headless backend's, its music with libopenmpt's render; then in both on
# the screens of a desktop, two laptops, a phone and a tablet, by mouse and by
# touch; then links into the magazine, its addresses and history. Then the
# magazine as quorvel-check --pack-web lays it out, read in Chromium without
# the network after one visit, and a new upload read at the next visit with it.
test-web: web configure
	@cmake --build --preset default --target quorvel_screenshot layout_points_json quorvel-check
	@/usr/bin/python3 tests/web/web_test.py build-web build
	@/usr/bin/python3 tests/web/viewport_test.py build-web build
	@/usr/bin/python3 tests/web/addresses_test.py build-web build
	@/usr/bin/python3 tests/web/offline_test.py build-web build

clean:
	rm -rf build build-asan build-fuzz build-windows build-dist build-web dist
