# Wraps CMake. `make run` starts the engine; `make demo` opens the driver's window in a GUI
# stand-in; `make test` runs the suite twice, the second time under AddressSanitizer and
# UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: all packages build run demo test test-release test-sanitize bench clean

all: build

packages:
	@bash scripts/install-packages.sh

build: packages
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/engine/vorblit

demo: build
	@./$(BUILD)/driver/velqel-demo ./$(BUILD)/driver/libvel-QEL.so

test: test-release test-sanitize

test-release: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: packages
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE slow

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
