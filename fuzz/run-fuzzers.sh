#!/usr/bin/env bash
# Runs fuzz targets one after another, each for a number of seconds, and
# fails when any of them finds something: a crash, a sanitizer report, a leak
# of the project's own code, a timeout or running out of memory.
#
#   fuzz/run-fuzzers.sh BUILD_DIR SECONDS TARGET...
#
# Each target starts from the seeds in fuzz/corpus (and the language files),
# plus, when the real skins are at hand (../shared/skins, or TAVRELLE_SKINS),
# seeds made from them at run time inside BUILD_DIR (nothing of them enters
# the project), and mutates with the words of its dictionary in fuzz/dict.
# What a target learns stays in BUILD_DIR/fuzz-corpus/TARGET, findings go to
# BUILD_DIR/fuzz-findings/TARGET, logs to BUILD_DIR/fuzz-logs.
set -uo pipefail

build=$(cd "$1" && pwd)
seconds=$2
shift 2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
# The real skins lie beside the source tree, or beside the folder of worktrees.
skins=${TAVRELLE_SKINS:-}
if [ -z "$skins" ]; then
    for candidate in "$source_dir/../shared/skins" "$source_dir/../../shared/skins"; do
        [ -d "$candidate" ] && skins=$candidate && break
    done
fi

export QT_QPA_PLATFORM=offscreen
# The targets' private folders in memory where there is such a place: the
# loads copy files, the saves sync them to disk, and neither is what is tested.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$source_dir/tools/sanitize/lsan.supp:print_suppressions=0

# The seed folders of a target, and which real skins feed it.
seeds_of() {
    case $1 in
    fuzz_profile_file) echo "$source_dir/fuzz/corpus/profile $source_dir/fuzz/corpus/tsf" ;;
    fuzz_language_file) echo "$source_dir/resources/Lang" ;;
    fuzz_msf_*) echo "$source_dir/fuzz/corpus/msf" ;;
    fuzz_tsf_*) echo "$source_dir/fuzz/corpus/tsf" ;;
    fuzz_tga_decoder) echo "$source_dir/fuzz/corpus/tga" ;;
    esac
}
real_skins_of() {
    case $1 in
    fuzz_profile_file) echo "*.msf *.tsf" ;;
    fuzz_msf_*) echo "*.msf" ;;
    fuzz_tsf_*) echo "*.tsf" ;;
    fuzz_tga_decoder) echo "*.tga" ;;
    esac
}
# The dictionary of a target's words (fuzz/dict).
dictionary_of() {
    case $1 in
    fuzz_profile_file) echo profile ;;
    fuzz_language_file) echo language ;;
    fuzz_msf_*) echo msf ;;
    fuzz_tsf_*) echo tsf ;;
    fuzz_tga_decoder) echo tga ;;
    esac
}
# The longest input of the fast readers, which run thousands of times a
# second on inputs of this size; their longer seeds are cut into pieces of
# whole lines, so that every part of a real skin gets its turn. The other
# targets take libFuzzer's own limit (the longest seed).
max_len_of() {
    case $1 in
    fuzz_profile_file | fuzz_language_file | fuzz_msf_reader | fuzz_tsf_reader) echo 4096 ;;
    *) echo 0 ;;
    esac
}
# The sanitizer's settings of a target. The fast readers record only the
# place of each allocation: the system's Qt is built without frame pointers,
# so the deeper frames of the quick unwind are stray words of the stack,
# which make almost every trace new, and the sanitizer keeps every trace for
# good (about 2 KB an execution: 2 GB in ten minutes of a fast reader). To
# see whole traces, replay a finding by hand (see the README).
asan_options_of() {
    case $(max_len_of "$1") in
    0) echo "$ASAN_OPTIONS" ;;
    *) echo "$ASAN_OPTIONS:malloc_context_size=1" ;;
    esac
}
# Seconds one input may take before it counts as a hang.
timeout_of() {
    case $1 in
    *_render) echo 20 ;;
    *) echo 5 ;;
    esac
}

# Sets `children_seconds` to the processor seconds (user and system) that the
# finished children took so far. On a machine shared with other work a target
# gets only part of a processor: its executions per processor second tell slow
# code from a busy machine. `times` runs in this shell itself: a subshell (a
# pipe, $(...)) has no finished children of its own. The file is this run's
# own, so that two runs may go side by side on one build.
measure_children() {
    times >"$build/fuzz-logs/.times.$$"
    children_seconds=$(awk 'NR == 2 { split($0, t, /[ms ]+/); print t[1] * 60 + t[2] + t[3] * 60 + t[4] }' \
        "$build/fuzz-logs/.times.$$")
}

failed=()
summary=()
for target in "$@"; do
    corpus=$build/fuzz-corpus/$target
    findings=$build/fuzz-findings/$target
    real=$build/fuzz-seeds/$target
    log=$build/fuzz-logs/$target.log
    dictionary=$build/fuzz-dicts/$target.dict
    mkdir -p "$corpus" "$findings" "$real" "$build/fuzz-logs" "$build/fuzz-dicts"
    words=$source_dir/fuzz/dict/$(dictionary_of "$target").dict
    # The numbers as text go with the text formats only, not with TGA's bytes.
    case $target in
    fuzz_tga_decoder) cat "$words" >"$dictionary" ;;
    *) cat "$source_dir/fuzz/dict/numbers.dict" "$words" >"$dictionary" ;;
    esac
    patterns=$(real_skins_of "$target")
    if [ -n "$patterns" ] && [ -n "$skins" ] && [ -d "$skins" ]; then
        for pattern in $patterns; do
            # Named after their path: skins share file names ("skin.msf", "back.tga").
            find "$skins" -type f -name "$pattern" -print0 |
                while IFS= read -r -d '' file; do
                    name=${file#"$skins"/}
                    cp "$file" "$real/${name//\//_}"
                    chmod u+w "$real/${name//\//_}"
                done
        done
    fi
    max_len=$(max_len_of "$target")
    seeds=$(seeds_of "$target")
    if [ "$max_len" -gt 0 ]; then
        # Every seed in pieces of whole lines of at most max_len bytes.
        pieces=$build/fuzz-pieces/$target
        rm -rf "$pieces" && mkdir -p "$pieces"
        find $seeds "$real" -type f -print0 |
            while IFS= read -r -d '' file; do
                name=${file//\//_}
                split -C "$max_len" -d -a 3 "$file" "$pieces/$name."
            done
        seeds=$pieces
        real=
    fi
    echo "== $target: ${seconds}s"
    measure_children
    started=$children_seconds
    # shellcheck disable=SC2046
    ASAN_OPTIONS=$(asan_options_of "$target") \
        "$build/bin/$target" -max_total_time="$seconds" -timeout="$(timeout_of "$target")" \
        -max_len="$max_len" -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" -dict="$dictionary" \
        "$corpus" $seeds $real >"$log" 2>&1
    code=$?
    executions=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
    rate=$(awk '/stat::average_exec_per_sec/ {print $2}' "$log")
    measure_children
    cpu=$(awk -v a="$started" -v b="$children_seconds" 'BEGIN { printf "%.0f", b - a }')
    per_cpu=$(awk -v n="${executions:-0}" -v c="$cpu" 'BEGIN { if (c > 0) printf "%.0f", n / c; else print "?" }')
    line=$(printf '%-20s %10s executions %8s per second (%s per processor second, %s s of processor)' \
        "$target" "${executions:-?}" "${rate:-?}" "$per_cpu" "$cpu")
    if [ "$code" -ne 0 ]; then
        line="$line   FAILED (see $log, findings in $findings)"
        failed+=("$target")
        grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$log" | head -5
    fi
    summary+=("$line")
done

echo
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
    echo "Findings in: ${failed[*]}"
    exit 1
fi
