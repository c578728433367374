# What the benchmarks share: the games compared (bench/frame_cost.sh, bench/size_sweep.sh), the
# run loop and the summary (bench/frame_cost.sh, bench/timedemo.sh).
# Each run starts every game of the array "games" at the same moment, so that the builds
# compared share the machine's load; the sourcing script's measure GAME FILE writes that run's
# figures, one line of numbers, or a line beginning "failed" that the summary leaves out, and
# may leave a note in FILE.setting that is printed under that run's line.
#   bench_games GAME...           sets "games" to the GAMEs, each a word of the executable and any
#                                 arguments after it: the executable made absolute, arguments kept
#   bench_runs RUNS WORK          prints "run R game I: LINE"; collects WORK/all.I
#   bench_summary WORK NAME...    min / median / max of each column, named in order, per game
#   bench_columns FILE NAME...    "NAME MIN MEDIAN MAX" for each column of FILE, named in order
#                                 (bench/size_sweep.sh lays its own table out of them)

bench_games() {
    local word executable arguments
    games=()
    for word in "$@"; do
        read -r executable arguments <<<"$word"
        games+=("$(realpath "$executable")${arguments:+ $arguments}")
    done
}

bench_runs() {
    local runs=$1 work=$2 run i
    for run in $(seq 1 "$runs"); do
        for i in "${!games[@]}"; do
            measure "${games[$i]}" "$work/result.$i.$run" &
        done
        wait
        for i in "${!games[@]}"; do
            echo "run $run game $i: $(cat "$work/result.$i.$run")"
            [ ! -s "$work/result.$i.$run.setting" ] || echo "  $(cat "$work/result.$i.$run.setting")"
            grep -q '^failed' "$work/result.$i.$run" || cat "$work/result.$i.$run" >>"$work/all.$i"
        done
    done
}

bench_columns() {
    local file=$1 c
    shift
    local names=("$@")
    for c in "${!names[@]}"; do
        awk -v c=$((c + 1)) '{ print $c }' "$file" | sort -g |
            awk -v name="${names[$c]}" '{ v[NR] = $1 } END {
                print name, v[1], v[int((NR + 1) / 2)], v[NR] }'
    done
}

bench_summary() {
    local work=$1 i name low mid high
    shift
    for i in "${!games[@]}"; do
        echo "game $i (min / median / max): ${games[$i]}"
        [ -s "$work/all.$i" ] || { echo "  no run finished"; continue; }
        bench_columns "$work/all.$i" "$@" | while read -r name low mid high; do
            printf "  %-12s %10s %10s %10s\n" "$name" "$low" "$mid" "$high"
        done
    done
}
