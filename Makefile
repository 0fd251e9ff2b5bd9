# hulldemo: set-up, build, run and test.
#   make run      install what building and running needs, build the two programs, start the demo
#   make test     install the test tools as well, build everything, run every test (plain and sanitized)
#   make install  install the programs, man pages, desktop entry and icons under PREFIX
#   make deb      build a Debian package of the same files (build/hulldemo_VERSION_ARCH.deb)

# What building and running the programs needs. make run builds the window
# program and the scripted runner (the README's screenshots and the desktop
# icon are made with it), so the runner's libraries belong here too.
RUN_PACKAGES := build-essential cmake pkg-config python3 libsdl2-dev libpng-dev libgif-dev \
	hershey-fonts-data console-data
# What the tests, benchmarks and the web page need on top (the model importer
# and its test models: an independent reader the point file tests compare with).
TEST_PACKAGES := libgtest-dev libbenchmark-dev qhull-bin xvfb xdotool x11-utils sox emscripten chromium libassimp-dev \
	clang clang-format libclang-rt-14-dev lintian desktop-file-utils mandoc assimp-testmodels
# Node and npm drive the browser test; any installation of them will do.
TEST_PACKAGES += $(if $(shell command -v node),,nodejs) $(if $(shell command -v npm),,npm)

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

PREFIX ?= /usr/local
# The programs and what is installed with them; the tests are built by make test only.
PROGRAM_TARGETS := hulldemo hulldemo-script hulldemo-packaging

.PHONY: golden all deps run-deps test-deps npm-deps programs build build-asan run test test-plain test-asan \
	install deb bench fuzz idle web page-bench lighthouse screenshots clean

all: build

# install_missing PACKAGES: apt-get the ones not installed when root, else
# print the command that would.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	  else \
	    echo "Missing Debian packages. Install them with:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi
endef

run-deps:
	$(call install_missing,$(RUN_PACKAGES))

test-deps: run-deps
	$(call install_missing,$(TEST_PACKAGES))
	@$(MAKE) --no-print-directory npm-deps

deps: test-deps

# Installed again whenever the lock file is newer than what npm last installed.
npm-deps:
	@if [ -f tests/web/package.json ] && { [ ! -f tests/web/node_modules/.package-lock.json ] || \
	    [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; }; then \
	  cd tests/web && npm ci --no-audit --no-fund; \
	fi

# make run configures build/ without the tests (no GoogleTest needed); make
# test turns them on in the same tree.
build/CMakeCache.txt:
	cmake -S . -B build -DHULLDEMO_TESTS=OFF $(CMAKE_FLAGS)

programs: run-deps build/CMakeCache.txt
	cmake --build build -j$(JOBS) --target $(PROGRAM_TARGETS)

build: test-deps build/CMakeCache.txt
	@grep -q '^HULLDEMO_TESTS:BOOL=ON' build/CMakeCache.txt || cmake -S . -B build -DHULLDEMO_TESTS=ON
	cmake --build build -j$(JOBS)

build-asan/CMakeCache.txt:
	cmake -S . -B build-asan -DHULLDEMO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)

build-asan: test-deps build-asan/CMakeCache.txt
	cmake --build build-asan -j$(JOBS)

# make run ARGS=--steps passes options to the program.
ARGS ?=
run: programs
	./build/hulldemo $(ARGS)

# DESTDIR is honoured as usual, for staging.
install: programs
	cmake --install build --prefix $(PREFIX)

deb: programs
	cd build && cpack -G DEB

test-plain: build web
	cd build && ctest --output-on-failure -j$(JOBS)

test-asan: build-asan
	cd build-asan && ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan-suppressions.txt:print_suppressions=0 \
	  ctest --output-on-failure -j$(JOBS)

test: test-plain test-asan

bench: test-deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DHULLDEMO_TESTS=OFF -DHULLDEMO_BENCH=ON
	cmake --build build-bench -j$(JOBS) --target hulldemo-bench hulldemo-bench-viewer hulldemo-bench-steps \
	  hulldemo-bench-model hulldemo-bench-algorithms hulldemo-bench-plane hulldemo-bench-plane-work \
	  hulldemo-bench-delaunay
	./build-bench/bench/hulldemo-bench
	./build-bench/bench/hulldemo-bench-model
	./build-bench/bench/hulldemo-bench-viewer
	./build-bench/bench/hulldemo-bench-steps
	./build-bench/bench/hulldemo-bench-algorithms
	./build-bench/bench/hulldemo-bench-plane
	./build-bench/bench/hulldemo-bench-delaunay
	./build-bench/bench/hulldemo-bench-plane-work --write docs/MEASUREMENTS.md

# Fuzzes the script parser, then the point file reader, with clang's
# libFuzzer for FUZZ_SECONDS each; new inputs they find go to
# build-fuzz/corpus and build-fuzz/points (copy the telling ones into
# tests/fuzz/corpus or tests/fuzz/points, which every test run replays).
FUZZ_SECONDS ?= 60
fuzz: test-deps
	cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DHULLDEMO_TESTS=OFF -DHULLDEMO_FUZZ=ON
	cmake --build build-fuzz -j$(JOBS) --target script-parser-fuzz point-file-fuzz
	mkdir -p build-fuzz/corpus build-fuzz/points
	./build-fuzz/script-parser-fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=70000 -timeout=10 -rss_limit_mb=2048 \
	  build-fuzz/corpus tests/fuzz/corpus
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan-suppressions.txt \
	  ./build-fuzz/point-file-fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=70000 -timeout=10 -rss_limit_mb=2048 \
	  build-fuzz/points tests/fuzz/points

# What a program waiting for input costs, in the window (a private Xvfb) and
# in the page (Chromium), and how fast a button lights up. Not part of test.
IDLE_SECONDS ?= 10
idle: build web
	cmake --build build --target pointer_latency
	bench/idle/window_idle.sh build/hulldemo build/bench/idle/pointer_latency build/idle $(IDLE_SECONDS)
	node bench/idle/page_idle.mjs build-web/site $(IDLE_SECONDS)

# What a step of the step screen costs in the page with the lists open and
# closed, at 32 767 points, on this CPU and on one throttled 4x; and
# Lighthouse's accessibility and performance scores in mobile emulation.
# Neither is part of test: both follow the machine's load.
page-bench: web
	node tests/web/page_bench.mjs build-web/site
lighthouse: web
	CHROME_PATH=$${CHROME_PATH:-/usr/bin/chromium} node tests/web/lighthouse.mjs build-web/site

# The web page: build-web/site/ holds index.html, hulldemo.js and hulldemo.wasm, the
# manifest, icon and service worker alone, ready to serve.
# Debian's emscripten needs the system's Node modules on NODE_PATH.
EM_ENV := NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}

build-web/CMakeCache.txt:
	$(EM_ENV) emcmake cmake -S . -B build-web -DHULLDEMO_TESTS=OFF -DCMAKE_BUILD_TYPE=Release

web: test-deps build-web/CMakeCache.txt
	$(EM_ENV) cmake --build build-web -j$(JOBS)

# The README's screenshots, made by the scripted runner from docs/session.script.
# The golden pictures of tests/golden/, written anew from the program's own
# drawing by the tests that compare with them. Look at every picture listed
# as changed before committing it.
golden: build
	HULLDEMO_GOLDEN_WRITE=1 ./build/tests/ui/test_ui --gtest_brief=1
	HULLDEMO_GOLDEN_WRITE=1 ./build/tests/view/test_view --gtest_brief=1
	@changed=$$(git status --porcelain -- tests/golden); \
	if [ -z "$$changed" ]; then echo "golden pictures: none changed"; \
	else echo "golden pictures changed (look at each before committing):"; echo "$$changed"; fi

screenshots: programs
	./build/hulldemo-script --out docs/screenshots docs/session.script
	./build/hulldemo-script --gif docs/screenshots/spin.gif --out build/screenshots-spin docs/spin.script
	./build/hulldemo-script --steps --out docs/screenshots docs/steps.script
	./build/hulldemo-script --steps --gif docs/screenshots/construction.gif --out build/screenshots-construction docs/construction.script
	./build/hulldemo-script --points examples/pawn.ply --out build/screenshots-pawn docs/pawn.script
	cp build/screenshots-pawn/10-pawn-perspective.png build/screenshots-pawn/11-pawn-fill.png docs/screenshots/
	rm -f docs/screenshots/tones.tsv docs/screenshots/steps.tsv
	./build/hulldemo-script --steps --out build/screenshots-work docs/work.script
	python3 tools/work_plot.py sorted-points build/screenshots-work/points.tsv > build/screenshots-work/sorted.txt
	./build/hulldemo-script --steps --points build/screenshots-work/sorted.txt --out build/screenshots-work/sorted docs/work-sorted.script
	python3 tools/work_plot.py plot build/screenshots-work/steps.tsv build/screenshots-work/sorted/steps.tsv docs/screenshots/work.svg
	./build/hulldemo-script --compare quickhull divide --out build/screenshots-compare docs/compare.script
	cp build/screenshots-compare/10-compare.png build/screenshots-compare/11-compare-table.png docs/screenshots/
	cmake --build build -j$(JOBS) --target algorithm_plot
	./build/bench/plot/algorithm_plot docs/screenshots/algorithm-tests.png
	./build/hulldemo-script --plane --out build/screenshots-plane docs/plane.script
	cp build/screenshots-plane/12-plane-graham.png docs/screenshots/
	./build/hulldemo-script --delaunay --out build/screenshots-delaunay docs/delaunay.script
	cp build/screenshots-delaunay/13-delaunay.png docs/screenshots/
	cmake --build build -j$(JOBS) --target plane_plot
	./build/bench/plot/plane_plot docs/screenshots/plane-tests.png

clean:
	rm -rf build build-asan build-bench build-fuzz build-web
