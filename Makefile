# The commands a newcomer needs: make run and make test.
BUILD      ?= build/release
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: deps configure build run install test test-asan bench format clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset release >/dev/null

build: configure
	@cmake --build --preset release -j $(JOBS)

# On the user's own desktop with their own Trash and settings; without a display, on a test
# desktop of its own in a sandbox, seen through a browser (scripts/test-desktop).
run: build
	@if [ -n "$$DISPLAY" ]; then \
	  echo "Starting Bramblet on your desktop ($$DISPLAY): the real application, with your own Trash and settings."; \
	  exec $(BUILD)/src/app/bramblet; \
	else \
	  exec scripts/test-desktop $(BUILD)/src/app/bramblet; \
	fi

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

test: build
	@ctest --preset release -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The micro-benchmarks, the panel opened on a large Trash, then the Trash read and empty
# compared side by side with the peers.
bench: build
	@$(BUILD)/bench/bramblet-bench
	@$(BUILD)/bench/bramblet-panel-open-bench
	@$(BUILD)/bench/bramblet-provider-compare 3

format:
	@find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
