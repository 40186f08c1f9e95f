# The two commands of the README: `make run` starts the viewer, `make test` runs the tests.
# Each installs what it needs from Debian's packages first.

JOBS ?= $(shell nproc)
BUILD := build
SANITIZE_BUILD := build-sanitize
FUZZ_BUILD := build-fuzz
WINDOWS_BUILD := build-windows
WINDOWS_DEPS := $(WINDOWS_BUILD)/deps
FUZZ_SECONDS ?= 60
RUNS ?= 10
SCENARIOS ?=
DESKTOPS ?=
ARGS ?=

.PHONY: setup setup-windows windows-deps configure build test test-sanitize windows test-windows check-windows run bench desktop-load clean

setup:
	@bash scripts/install-deps.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 900 -j $(JOBS)

# Desktop scenarios RUNS times each with every processor kept busy (all of them, on bare X, openbox and
# mutter, unless SCENARIOS or DESKTOPS names some): a scenario that fails only under load is a race.
desktop-load: build
	bash tests/platform/sdl/under-load.sh $(RUNS) $(BUILD)/app/quorvex $(SCENARIOS) -- $(DESKTOPS)

test-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_SANITIZE=ON -DQUORVEX_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure --timeout 900 -j $(JOBS)

setup-windows: setup
	@bash scripts/install-deps.sh scripts/packages-windows.txt

# GMP, MPFR, zlib, libpng and libjpeg-turbo cross-built for Windows from Debian's sources, once.
windows-deps: setup-windows
	JOBS=$(JOBS) bash scripts/windows-deps.sh $(WINDOWS_DEPS)

# The viewer for 64-bit Windows, $(WINDOWS_BUILD)/quorvex.exe, with the engine and image tests.
windows: windows-deps
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=scripts/mingw-w64-x86_64.cmake \
	  -DQUORVEX_WINDOWS_DEPS=$(CURDIR)/$(WINDOWS_DEPS)/x86_64 -DCMAKE_BUILD_TYPE=Release -DQUORVEX_BENCH=OFF
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The engine and image tests under Wine without a display (Wine's settings in the build folder), then the
# viewer under Wine on a virtual X server beside the Linux build.
WINE_ENV := WINEPREFIX=$(CURDIR)/$(WINDOWS_BUILD)/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
test-windows: windows build
	$(WINE_ENV) /usr/lib/wine/wine64 wineboot -i
	cd $(WINDOWS_BUILD) && $(WINE_ENV) ctest --output-on-failure --timeout 900 -j 2
	bash tests/windows/wine-viewer.sh $(WINDOWS_BUILD)/quorvex.exe $(BUILD)/app/quorvex

# Every source of engine, imagefile, gui and app compiled against the real Windows headers (mingw-w64).
check-windows: windows-deps
	JOBS=$(JOBS) bash scripts/check-windows.sh $(WINDOWS_DEPS)

# Each libFuzzer target for FUZZ_SECONDS; new inputs stay in $(FUZZ_BUILD)/tests/fuzz/corpus, findings in .../findings.
fuzz: setup
	@bash scripts/install-deps.sh scripts/packages-fuzz.txt
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_FUZZ=ON \
	  -DQUORVEX_BENCH=OFF -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_run

run: build
	./$(BUILD)/app/quorvex $(ARGS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)
