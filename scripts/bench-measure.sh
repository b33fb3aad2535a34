# Measuring helpers of the benchmark scripts (sourced).

# One run under Wine, stopped after MEASURE_TIMEOUT seconds (600 unless set): its wall time in
# ms, its peak resident memory in KiB as the parent sees them, and its exit code.
measure() {
  python3 - "${MEASURE_TIMEOUT:-600}" "$@" <<'PY'
import os, subprocess, sys, time
start = time.monotonic()
p = subprocess.Popen(["timeout", sys.argv[1], "wine"] + sys.argv[2:], stdin=subprocess.DEVNULL,
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, status, usage = os.wait4(p.pid, 0)
ms = (time.monotonic() - start) * 1000
print("%.0f %d %d" % (ms, usage.ru_maxrss, os.waitstatus_to_exitcode(status)))
PY
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# A Linux path as Wine's Z: drive shows it.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
