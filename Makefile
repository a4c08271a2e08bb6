# Tavrelle: the two everyday commands are `make run` and `make test`.
BUILD_DIR ?= build
PACKAGES  := cmake ninja-build g++ pkg-config ccache qt6-base-dev qt6-base-dev-tools \
             libgl-dev libgtest-dev libgmock-dev libbenchmark-dev \
             libstb-dev
# Qt's own translations (file dialogs, colour dialog, standard buttons) for the
# interface languages.
PACKAGES  += qt6-translations-l10n
# The application icon drawn from its SVG; the install and package checks of
# make test (validators of the desktop entry and metainfo, the Debian package).
PACKAGES  += qt6-svg-dev desktop-file-utils appstream dpkg-dev file
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)

PREFIX    ?= /usr/local

.PHONY: all deps configure build run test bench clean sanitize fuzz install package

all: build

# Installs the Debian packages that are missing (as root), or says what to run.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq$$missing; \
	  else \
	    echo "Missing packages. Run as root:"; \
	    echo "  apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR)/bin && ./tavrelle

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# make install [PREFIX=/usr/local] [DESTDIR=...]: the programs, their data,
# the desktop entry, MIME types, thumbnailer, icons, metainfo and manual pages.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# make package: the Debian package, in $(BUILD_DIR)/packages/.
package: build
	cmake --build $(BUILD_DIR) --target package

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bin/tavrelle-bench \
	  --benchmark_out=$(BUILD_DIR)/bench.json --benchmark_out_format=json
	python3 bench/report.py $(BUILD_DIR)/bench.json

# Reliability -----------------------------------------------------------------
# make sanitize: the whole suite built with AddressSanitizer (leak detection
# on) and UndefinedBehaviorSanitizer in its own folder; the first report fails
# the test. Leaks inside system libraries are listed in tools/sanitize/lsan.supp.
SANITIZE_DIR ?= build-sanitize
# intercept_tls_get_addr=0: in some test programs the leak checker of GCC 12's
# runtime crashes at exit on a bogus dynamic thread-local block, its tracking
# of them not matching this glibc (the test passes, then "LeakSanitizer has
# encountered a fatal error"); without that tracking it checks and passes.
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp:print_suppressions=0

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTAVRELLE_SANITIZE=ON -DTAVRELLE_BUILD_BENCH=OFF
	$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen \
	  ctest --output-on-failure -j $(JOBS)

# make fuzz: every libFuzzer target of fuzz/ built with clang in its own
# folder and run for FUZZ_SECONDS each; any finding fails. The packages it
# needs are installed here only, so make test does not wait for them.
FUZZ_DIR      ?= build-fuzz
FUZZ_SECONDS  ?= 60
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
FUZZ_TARGETS  ?= fuzz_profile_file fuzz_language_file fuzz_msf_reader fuzz_tsf_reader \
                 fuzz_msf_render fuzz_tsf_render fuzz_tga_decoder

fuzz:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DTAVRELLE_FUZZ=ON \
	  -DTAVRELLE_BUILD_TESTS=OFF -DTAVRELLE_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) --target fuzzers -j $(JOBS)
	fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD_DIR)
