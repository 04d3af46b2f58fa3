# Thin wrapper: every target installs what is missing, configures and builds.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test bench build deps configure clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program (and the SQLite extension it ships), not the tests and benchmarks.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zondal
	@$(BUILD)/src/zondal

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every benchmark program, then one table of their ratios against their targets.
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@python3 scripts/bench-table.py $(BUILD)/bench

clean:
	@rm -rf $(BUILD)
