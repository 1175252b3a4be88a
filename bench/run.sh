#!/usr/bin/env bash
# Throughput benchmark: generated survey drawings of 10 MB and 1 GB, in the AutoCAD R12 and the
# AutoCAD 2000 layout and in the curves layout (a shore of lines, arcs, circles and splines), converted by both readers (the word scan through the dialogue, the entity
# reader through the command line) and timed beside `LC_ALL=C wc -w` and `cat` on the same file,
# alternating, RUNS times each (default 7), with the file in the page cache. Prints for each
# drawing and command the median time, MB/s, the ratio to wc -w and the peak resident memory as
# the kernel accounts it (GNU time), and the processor time; the entity reader at -j 1 and at
# its default -j, every processor, reading one drawing in pieces. Then a batch of 200 drawings
# of 1 MB, half in each layout, converted by the entity reader one after another (-j 1) and side
# by side (the default -j), alternating, with the ratio of their times.
#
#   bench/run.sh [--check] [DIRECTORY]   drawings go to DIRECTORY/polydump-bench (default /tmp)
#
# Before timing, each drawing and the records of each reader are checked against
# bench/checksums.txt (the entity reader's in both geometries), and on R12 drawings the word
# scan's records against the stored geometry's. With --check only that is done, for the 10 MB
# drawings, with warnings as errors: CI runs it.
# POLYDUMP_PROGRAM names another build of the program to measure; a program without the command
# line is measured with its dialogue alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check_only=false
if [ "${1:-}" = --check ]; then
  check_only=true
  shift
fi
work=${1:-/tmp}/polydump-bench
runs=${RUNS:-7}

if ! $check_only && [ ! -x /usr/bin/time ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null && apt-get install -y -q time >/dev/null
fi

cmake -S "$root" -B "$root/build-bench" -DPOLYDUMP_BENCH=ON -DPOLYDUMP_WERROR=$check_only -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" -j"$(nproc)" --target seawrack_polydump make_drawing >/dev/null
program=${POLYDUMP_PROGRAM:-$root/build-bench/src/seawrack_polydump}
mkdir -p "$work/images/bench"
cd "$work"

# A program without the command line ignores its arguments and starts the dialogue, which ends
# with status 1 when its console input is empty.
if "$program" --version </dev/null >/dev/null 2>&1; then
  command_line=true
else
  command_line=false
  echo "The program takes no arguments yet: the entity reader is neither checked nor timed."
fi
# A program with -j is timed at -j 1 and at its default, every processor.
if $command_line && "$program" -j 1 --version </dev/null >/dev/null 2>&1; then with_jobs=true; else with_jobs=false; fi
# A program from before the world geometry writes the stored geometry, and knows no --geometry.
if $command_line && "$program" --help 2>/dev/null | grep -q -- --geometry; then
  geometries=true
else
  geometries=false
fi

# Runs a command under GNU time, its standard input from the file $1; prints its wall time in
# seconds, its peak RSS in KiB and its processor time (user and system) in seconds.
timed() {
  local input=$1 start end
  shift
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M %U %S' -o "$work/time.out" "$@" <"$input" >/dev/null
  end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }') $(tail -n 1 "$work/time.out" | awk '{ print $1, $2 + $3 }')"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

sha() { sha256sum <"$1" | cut -d' ' -f1; }

# Stops the run unless the SHA-256 of file $1 is $2; $3 says what the file is.
expect_sum() {
  [ "$(sha "$1")" = "$2" ] && return
  echo "$name: $3" >&2
  exit 1
}

$check_only || printf '%-14s %-17s %-10s %8s %8s %10s %10s\n' drawing command median MB/s "/ wc -w" "peak RSS" "processor"
while read -r layout size drawing_sum words_sum stored_sum world_sum; do
  if $check_only && [ "$size" -gt 10000000 ]; then continue; fi
  name=${layout}_$size
  dxf=images/bench/$name.dxf
  words_rak=images/bench/$name.rak
  entities_rak=images/bench/$name.entities.rak
  stored_rak=images/bench/$name.stored.rak
  "$root/build-bench/bench/make_drawing" --layout "$layout" "$size" "$dxf"
  expect_sum "$dxf" "$drawing_sum" "the generated drawing differs from the one the checksums were taken on"

  answers=$work/$name.answers
  printf 'bench\n%s\n%s\n0\n' "$name" "$name" >"$answers"
  "$program" <"$answers" >/dev/null
  expect_sum "$words_rak" "$words_sum" "the word scan's records differ from those of the token-by-token scan"
  checked="the word scan's records are those of the token-by-token scan"
  entities=("$program" -q -r entities -l HA_6292 -o "$entities_rak" "$dxf")
  entities_one=("$program" -q -j 1 -r entities -l HA_6292 -o "$entities_rak" "$dxf")
  if $command_line; then
    "${entities[@]}" </dev/null
    if $geometries; then
      "$program" -q -r entities --geometry stored -l HA_6292 -o "$stored_rak" "$dxf" </dev/null
      expect_sum "$entities_rak" "$world_sum" "the entity reader's world geometry differs from the one checked"
      checked+=", the entity reader's world geometry the one checked"
    else
      mv "$entities_rak" "$stored_rak"
    fi
    if [ "$layout" = r12 ] && ! cmp -s "$words_rak" "$stored_rak"; then
      echo "$name: the entity reader's stored geometry differs from the word scan's records" >&2
      exit 1
    fi
    expect_sum "$stored_rak" "$stored_sum" "the entity reader's stored geometry differs from a plain group-pair reading"
    checked+=", its stored geometry a plain group-pair reading"
  fi
  if $check_only; then
    echo "$name: $checked"
    rm -f "$dxf" "$words_rak" "$entities_rak" "$stored_rak"
    continue
  fi

  cat "$dxf" >/dev/null
  : >"$work/times"
  for _ in $(seq "$runs"); do
    echo "words $(timed "$answers" "$program")" >>"$work/times"
    if $command_line; then
      echo "entities $(timed /dev/null "${entities[@]}")" >>"$work/times"
      if $with_jobs; then echo "entities-one $(timed /dev/null "${entities_one[@]}")" >>"$work/times"; fi
    fi
    echo "wc $(timed /dev/null env LC_ALL=C wc -w "$dxf")" >>"$work/times"
    echo "cat $(timed /dev/null cat "$dxf")" >>"$work/times"
  done
  med() { awk -v k="$1" '$1 == k { print $2 }' "$work/times" | median; }
  wc_s=$(med wc)
  for command in words entities-one entities wc cat; do
    grep -q "^$command " "$work/times" || continue
    seconds=$(med "$command")
    rss=$(awk -v k="$command" '$1 == k { print $3 }' "$work/times" | sort -n | tail -n 1)
    processor=$(awk -v k="$command" '$1 == k { print $4 }' "$work/times" | median)
    case $command in
      words) shown="words (dialogue)" ;;
      entities-one) shown="entities -j 1" ;;
      entities) if $with_jobs; then shown="entities -j $(nproc)"; else shown=entities; fi ;;
      wc) shown="wc -w" ;;
      *) shown=$command ;;
    esac
    awk -v d="$layout $((size / 1000000)) MB" -v c="$shown" -v t="$seconds" -v w="$wc_s" -v b="$size" -v r="$rss" \
      -v p="$processor" 'BEGIN { printf "%-14s %-17s %8.4f s %8.0f %8.3f %6d KiB %8.3f s\n", d, c, t, b / 1e6 / t, t / w, r, p }'
  done
  rm -f "$dxf" "$words_rak" "$entities_rak" "$stored_rak"
done < <(grep -v '^#' "$root/bench/checksums.txt")

# A program from before -j has no batch to time.
if $check_only || ! $with_jobs; then exit 0; fi
batch=$work/batch
mkdir -p "$batch"
for layout in r12 r2000; do
  "$root/build-bench/bench/make_drawing" --layout "$layout" 1000000 "$work/$layout.dxf"
  for i in $(seq -w 1 100); do cp "$work/$layout.dxf" "$batch/$layout-$i.dxf"; done
  rm "$work/$layout.dxf"
done
cat "$batch"/*.dxf >/dev/null
: >"$work/times"
for _ in $(seq "$runs"); do
  echo "one $(timed /dev/null "$program" -q -j 1 "$batch"/*.dxf)" >>"$work/times"
  echo "default $(timed /dev/null "$program" -q "$batch"/*.dxf)" >>"$work/times"
done
printf '\n%-14s %-17s %-10s %8s %8s %10s %10s\n' drawings command median MB/s "/ -j 1" "peak RSS" "processor"
one_s=$(med one)
for command in one default; do
  seconds=$(med "$command")
  rss=$(awk -v k="$command" '$1 == k { print $3 }' "$work/times" | sort -n | tail -n 1)
  processor=$(awk -v k="$command" '$1 == k { print $4 }' "$work/times" | median)
  shown=$([ "$command" = one ] && echo "entities -j 1" || echo "entities -j $(nproc)")
  awk -v c="$shown" -v t="$seconds" -v o="$one_s" -v r="$rss" -v p="$processor" \
    'BEGIN { printf "%-14s %-17s %8.4f s %8.0f %8.3f %6d KiB %8.3f s\n", "200 x 1 MB", c, t, 200 / t, t / o, r, p }'
done
rm -rf "$batch"
