# Sourced by the start-up benchmarks.
# stats FILE COLUMN: min median max of that column of the file's rows
stats() { sort -n -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { printf "%s %s %s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
