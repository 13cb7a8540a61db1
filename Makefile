# The two set-up commands are `make setup` (the Debian packages) and `make build` (the game and
# its tests). Each build target is a short alias over a preset of CMakePresets.json; none of them
# installs anything.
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

.PHONY: setup configure build run test bench bench-against asan install deb monkey crawl fuzz soak balance audio powercut web web-run web-test web-bench

setup:
	@bash scripts/setup.sh

configure:
	cmake --preset default -B $(BUILD) >/dev/null

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The game alone, then it runs.
run: configure
	cmake --build $(BUILD) -j$(JOBS) --target wildfowl
	@if [ -n "$$DISPLAY" ]; then \
	  ./$(BUILD)/wildfowl $(PLAY_FLAGS); \
	else \
	  echo "No display (DISPLAY is not set): running the headless bot demo instead."; \
	  echo "./$(BUILD)/wildfowl $(DEMO_FLAGS)"; \
	  ./$(BUILD)/wildfowl $(DEMO_FLAGS); \
	fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(CTEST_JOBS) -LE bench

# The benchmarks share the default build folder (WF_BENCH adds their program to it).
bench:
	cmake --preset bench -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j$(JOBS) --target wf_bench
	cd $(BUILD) && ./wf_bench --benchmark_min_time=$(BENCH_MIN_TIME)

# The drawn frames beside those of an earlier commit (BENCH_BASE, default the build before the
# world's look), both programs run in turns: see scripts/bench_against.sh.
bench-against:
	@bash scripts/bench_against.sh

asan:
	cmake --preset asan -B $(ASAN_BUILD) >/dev/null
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(CTEST_JOBS) -LE bench

# The game and its menu entry under PREFIX (default /usr/local; DESTDIR=... for a staging root).
PREFIX ?= /usr/local
install: configure
	cmake --build $(BUILD) -j$(JOBS) --target wildfowl
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the game in $(BUILD)/ (wildfowl_<version>_<arch>.deb).
deb: configure
	cmake --build $(BUILD) -j$(JOBS) --target wildfowl
	cd $(BUILD) && cpack -G DEB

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

crawl: configure
	cmake --build $(BUILD) -j$(JOBS) --target wf_reliability_tests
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
