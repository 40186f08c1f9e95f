# The two commands of the README: `make run` starts the viewer, `make test` runs the tests.
# Each installs what it needs from Debian's packages first.

JOBS ?= $(shell nproc)
BUILD := build
SANITIZE_BUILD := build-sanitize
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

# Every source of the system's own code against the real Windows headers (mingw-w64), syntax only.
check-windows: setup
	JOBS=$(JOBS) bash scripts/check-windows.sh

run: build
	./$(BUILD)/app/quorvex $(ARGS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
