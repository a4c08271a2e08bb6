# Tavrelle: the two everyday commands are `make run` and `make test`.
BUILD_DIR ?= build
PACKAGES  := cmake ninja-build g++ pkg-config ccache qt6-base-dev qt6-base-dev-tools \
             libgl-dev libgtest-dev libgmock-dev libbenchmark-dev \
             libstb-dev
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench clean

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

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bin/tavrelle-bench \
	  --benchmark_out=$(BUILD_DIR)/bench.json --benchmark_out_format=json
	python3 bench/report.py $(BUILD_DIR)/bench.json

clean:
	rm -rf $(BUILD_DIR)
