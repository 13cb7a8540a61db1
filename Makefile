# The two set-up commands are `make setup` and `make build`; `make run` and `make test` do both.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 4)
CTEST_JOBS ?= $(shell nproc 2>/dev/null || echo 8)
# Keeps the whole benchmark run under two minutes.
BENCH_MIN_TIME ?= 0.1

# The demo's --set values go to a profile of its own, never the player's. The window run opens
# the menu, whose first-time reward fills a new profile's bag.
PLAY_FLAGS :=
DEMO_FLAGS := --headless --scene WaveMode --wave 1 --bot --set Bag=50 --set Ammo=5 --data $(BUILD)/demo-data

.PHONY: setup build run test bench asan monkey crawl fuzz soak balance audio powercut web web-run web-test web-bench

setup:
	@bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -n "$$DISPLAY" ]; then \
	  ./$(BUILD)/wildfowl $(PLAY_FLAGS); \
	else \
	  echo "No display (DISPLAY is not set): running the headless bot demo instead."; \
	  echo "./$(BUILD)/wildfowl $(DEMO_FLAGS)"; \
	  ./$(BUILD)/wildfowl $(DEMO_FLAGS); \
	fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(CTEST_JOBS)

bench: setup
	cmake -S . -B $(BUILD) -DWF_BENCH=ON
	cmake --build $(BUILD) -j$(JOBS) --target wf_bench
	cd $(BUILD) && ./wf_bench --benchmark_min_time=$(BENCH_MIN_TIME)

asan: setup
	cmake -S . -B $(ASAN_BUILD) -DWF_SANITIZE=ON -DWF_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(CTEST_JOBS)

# The long runs of the reliability tools (none of them is part of `make test`'s time budget).
monkey: setup
	@bash scripts/monkey.sh

# Each fuzzer for FUZZ_SECONDS (default 60); clang and libFuzzer are installed when missing.
fuzz: setup
	@bash scripts/fuzz.sh

balance: setup
	@bash scripts/balance.sh

soak: setup
	@bash scripts/soak.sh

# The power-cut test with many cuts (POWERCUT_CUTS, default 2000): one line with the cuts, the
# returned saves lost and the damaged profiles.
powercut: setup
	@bash scripts/powercut.sh

# A hunt's sound recorded through SDL's disk audio driver, and sox's statistics of it.
audio: setup
	@bash scripts/audio_stats.sh

crawl: build
	WF_CRAWL_PLACES=400 ./$(BUILD)/wf_reliability_tests --gtest_filter='Scenes/Crawl.*'

# The browser build (build-web/): the toolchain and the libraries are installed and built once by
# scripts/web_libs.sh and kept outside the work tree; see README "In the browser".
WEB_BUILD ?= build-web
WEB_PORT  ?= 8080
web:
	@bash scripts/web.sh build $(WEB_BUILD)

web-run: web
	node web/serve.js $(WEB_BUILD) $(WEB_PORT)

web-test: web
	@bash scripts/web.sh test $(WEB_BUILD)

web-bench: web build
	@bash scripts/web.sh bench $(WEB_BUILD)
