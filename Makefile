# The two commands of a fresh machine: `make run` and `make test`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all bootstrap build run test bench clean test-sanitize fuzz package format format-check

all: build

bootstrap:
	@scripts/bootstrap

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: bootstrap $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Starts the workbench; without a display it runs under a virtual one.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/src/kav-studio; \
	else xvfb-run -a $(BUILD)/src/kav-studio; fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer, optimised
# (the randomized proofs take half an hour at -O0); SANITIZE_FLAGS=-DKAV_BUILD_GUI=OFF for the
# codec tests alone.
test-sanitize: bootstrap
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAV_SANITIZE=ON \
	    -DKAV_BUILD_BENCH=OFF $(SANITIZE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every libFuzzer target (clang, AddressSanitizer, UndefinedBehaviorSanitizer) for FUZZ_SECONDS.
fuzz:
	@scripts/bootstrap fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAV_FUZZ=ON \
	    -DKAV_BUILD_GUI=OFF -DKAV_BUILD_TESTS=OFF -DKAV_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target make_seeds \
	    bitmap_fuzzer bitmap_grid_fuzzer jkav_fuzzer pkav_fuzzer rkav_fuzzer wkav_fuzzer imageio_fuzzer \
	    $(foreach f,png jpeg bmp gif tiff webp ppm,imageio_$(f)_fuzzer)
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The Debian package, from the build folder that `make test` uses: $(BUILD)/kav-compression_*.deb
package: build
	@scripts/bootstrap package
	cd $(BUILD) && cpack -G DEB

# Every C++ file in the house style (.clang-format); format-check only says which differ.
SOURCES = find src tests bench fuzz -name '*.cpp' -o -name '*.h'
format:
	@scripts/bootstrap format
	$(SOURCES) | xargs clang-format -i

format-check:
	@scripts/bootstrap format
	$(SOURCES) | xargs clang-format --dry-run -Werror

bench:
	@scripts/bootstrap bench
	$(MAKE) build
	bench/run-all $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
