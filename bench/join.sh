#!/usr/bin/env bash
# The join's benchmark, run by hand: a drawing of PIECES two-vertex pieces laid end to end in
# rows of ten (default 10 million, some 900 MB), converted without --join RUNS times (default 3),
# then with it as often, the file in the page cache; prints the median time and the largest peak
# resident memory (GNU time) of each, and the ratio of the times. The joined file is checked to
# hold one point list a row.
#
#   bench/join.sh [PIECES] [DIRECTORY]   the drawing goes to DIRECTORY/polydump-join (default /tmp)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pieces=${1:-10000000}
work=${2:-/tmp}/polydump-join
runs=${RUNS:-3}

cmake -S "$root" -B "$root/build-bench" -DPOLYDUMP_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" -j"$(nproc)" --target seawrack_polydump make_pieces >/dev/null
program=$root/build-bench/src/seawrack_polydump
mkdir -p "$work"
cd "$work"
"$root/build-bench/bench/make_pieces" "$pieces" pieces.dxf
cat pieces.dxf >/dev/null

# Prints the median seconds and the largest peak memory in MiB of RUNS runs of the arguments.
measure() {
  local times=() peak=0
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %M' -o time.txt "$program" -q -l SHORE "$@" -o out.rak pieces.dxf
    read -r seconds kib <time.txt
    times+=("$seconds")
    peak=$((kib > peak ? kib : peak))
  done
  printf '%s %d\n' "$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")" $((peak / 1024))
}

read -r plain plain_mib < <(measure)
read -r joined joined_mib < <(measure --join)
lists=$(grep -c '^7' out.rak)
[ "$lists" -eq $(((pieces + 9) / 10)) ] || { echo "join.sh: $lists point lists, not one a row" >&2; exit 1; }
echo "$pieces pieces, $(du -m pieces.dxf | cut -f1) MB:"
echo "  without --join: ${plain} s, ${plain_mib} MiB"
echo "  with --join:    ${joined} s, ${joined_mib} MiB ($lists point lists)"
echo "  ratio: $(echo "$joined / $plain" | bc -l | cut -c1-4)"
