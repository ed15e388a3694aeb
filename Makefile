# The commands a newcomer needs: make test (and, once the application exists, make run).
BUILD      ?= build/release
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)

.PHONY: deps configure build test test-asan bench format clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset release >/dev/null

build: configure
	@cmake --build --preset release -j $(JOBS)

test: build
	@ctest --preset release -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The micro-benchmarks, then the Trash read and empty compared side by side with the peers.
bench: build
	@$(BUILD)/bench/bramblet-bench
	@$(BUILD)/bench/bramblet-provider-compare 3

format:
	@find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
