# Wraps CMake. `make run` starts the engine; `make demo` opens the driver's window in a GUI
# stand-in; `make test` runs the suite twice, the second time under AddressSanitizer and
# UndefinedBehaviorSanitizer, and then the driver's threaded tests under ThreadSanitizer.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
CONFIGURE_RELEASE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

.PHONY: all packages build quiet-build run demo test test-release test-sanitize test-thread bench clean

all: build

packages:
	@bash scripts/install-packages.sh

build: packages
	$(CONFIGURE_RELEASE)
	cmake --build $(BUILD) -j $(JOBS)

# The build before a program starts: only the lines of real work show as they happen; the whole
# output goes to $(BUILD)/build.log, which is printed when the build fails. At a terminal make
# exports MAKE_TERMOUT, for which CMake colours its progress lines even into a pipe; without it
# they come plain, so the filter sees them and the log holds no colour codes.
quiet-build: SHELL := /bin/bash
quiet-build: .SHELLFLAGS := -o pipefail -c
quiet-build: packages
	@mkdir -p $(BUILD)
	@unset MAKE_TERMOUT MAKE_TERMERR; { $(CONFIGURE_RELEASE) && cmake --build $(BUILD) -j $(JOBS); } 2>&1 \
	  | tee $(BUILD)/build.log | { grep --line-buffered -E '^\[ *[0-9]+%\] (Building|Linking|Generating)' || true; } \
	  || { cat $(BUILD)/build.log; exit 1; }

run: quiet-build
	@./$(BUILD)/engine/vorblit

demo: quiet-build
	@./$(BUILD)/driver/velqel-demo ./$(BUILD)/driver/libvel-QEL.so

test: test-release test-sanitize test-thread

test-release: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: packages
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE slow

# Only the driver has threads: its tests alone, built with -fsanitize=thread.
test-thread: packages
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE_THREAD=ON
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target driver_core_tests driver_test_host velqel-demo
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	  ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) -L driver -LE slow

# The speed figures: nps at a fixed movetime, perft speeds, the cost of a position command,
# and the same measured on toga2 and stockfish when they are installed
# (scripts/install-packages.sh --peers), with the ratios.
bench: packages
	$(CONFIGURE_RELEASE)
	cmake --build $(BUILD) -j $(JOBS) --target vorblit vorblit-bench
	python3 scripts/bench-compare.py --build $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
