# hulldemo: set-up, build, run and test.
#   make run    install what is missing, build, start the demo in a window
#   make test   install what is missing, build, run every test (plain and sanitized)

DEB_PACKAGES := build-essential cmake pkg-config python3 libsdl2-dev libpng-dev \
	libgtest-dev libbenchmark-dev hershey-fonts-data console-data \
	xvfb xdotool x11-utils sox emscripten chromium

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build build-asan run test test-plain test-asan bench web screenshots clean

all: build

deps:
	@missing=""; for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	command -v node >/dev/null || missing="$$missing nodejs"; \
	command -v npm >/dev/null || missing="$$missing npm"; \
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
	@$(MAKE) --no-print-directory npm-deps

npm-deps:
	@if [ -f tests/web/package.json ] && [ ! -d tests/web/node_modules/playwright-core ]; then \
	  cd tests/web && npm install --no-audit --no-fund; \
	fi

build/CMakeCache.txt:
	cmake -S . -B build $(CMAKE_FLAGS)

build: deps build/CMakeCache.txt
	cmake --build build -j$(JOBS)

build-asan/CMakeCache.txt:
	cmake -S . -B build-asan -DHULLDEMO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)

build-asan: deps build-asan/CMakeCache.txt
	cmake --build build-asan -j$(JOBS)

run: build
	./build/hulldemo

test-plain: build web
	cd build && ctest --output-on-failure -j$(JOBS)

test-asan: build-asan
	cd build-asan && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j$(JOBS)

test: test-plain test-asan

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DHULLDEMO_TESTS=OFF -DHULLDEMO_BENCH=ON
	cmake --build build-bench -j$(JOBS) --target hulldemo-bench
	./build-bench/hulldemo-bench

# The web page: build-web/ holds index.html, hulldemo.js and hulldemo.wasm.
# Debian's emscripten needs the system's Node modules on NODE_PATH.
EM_ENV := NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}

build-web/CMakeCache.txt:
	$(EM_ENV) emcmake cmake -S . -B build-web -DHULLDEMO_TESTS=OFF -DCMAKE_BUILD_TYPE=Release

web: deps build-web/CMakeCache.txt
	$(EM_ENV) cmake --build build-web -j$(JOBS)

# The README's screenshots, made by the scripted runner from docs/session.script.
screenshots: build
	./build/hulldemo-script --out docs/screenshots docs/session.script
	rm -f docs/screenshots/tones.tsv

clean:
	rm -rf build build-asan build-bench build-web
