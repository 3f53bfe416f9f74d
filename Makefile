# Tarnwick: `make demo` builds and runs the program in a demo game directory;
# `make test` builds and runs every test (plain and sanitized builds).
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan

.PHONY: demo test deps build asan lint fuzz mappng clean install deb
# Where `make install` puts the programs.
PREFIX ?= $(HOME)/.local

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON -DTW_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Formatting and clang-tidy over the sources (uses the plain build's compile commands).
lint: build
	scripts/lint.sh $(BUILD)

test: build asan lint
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE slow

demo: build
	scripts/make-demo.sh $(BUILD)

# The user's commands into PREFIX/bin, the shipped data into PREFIX/share/tarnwick, the
# manual pages into PREFIX/share/man; says so when PREFIX/bin is not on the PATH.
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"
	@scripts/path-hint.sh "$(PREFIX)/bin"

# The Debian package, build/tarnwick_VERSION_ARCH.deb.
deb: build
	cd $(BUILD) && cpack -G DEB

FUZZ_SECONDS ?= 60
fuzz: deps
	fuzz/run.sh $(FUZZ_SECONDS)

# E1M1 of Freedoom's first IWAD as the map viewer draws it at the fit zoom.
mappng: build
	$(BUILD)/bin/mapview_bench --png $(BUILD)/e1m1.png /usr/share/games/doom/freedoom1.wad E1M1

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
