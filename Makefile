# The two commands of the README: `make run` starts the viewer, `make test` runs the tests.
# Each installs what it needs from Debian's packages first.

JOBS ?= $(shell nproc)
BUILD := build
SANITIZE_BUILD := build-sanitize
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 60
ARGS ?=

.PHONY: setup configure build test test-sanitize check-windows run bench clean

setup:
	@bash scripts/install-deps.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_SANITIZE=ON -DQUORVEX_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Every source of engine, imagefile, gui and app compiled against the real Windows headers (mingw-w64).
check-windows: setup
	JOBS=$(JOBS) bash scripts/check-windows.sh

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
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
