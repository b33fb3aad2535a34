#!/usr/bin/env bash
# The house's layers point one way: each rule is a folder and the folders its files must not
# include from. Prints each include that breaks one; fails if any does.
# Usage: check_layers.sh <source tree>
set -euo pipefail
cd "$1"
failed=0
# folder, the include paths it must not use (an extended regex), and a path regex exempt from it
rule() {
  local folder=$1 forbidden=$2 exempt=${3:-^$}
  local hits
  hits=$(grep -rnE "^#include \"($forbidden)" --include='*.h' --include='*.cpp' "$folder" | grep -vE "$exempt" || true)
  if [ -n "$hits" ]; then
    echo "$folder must not include ($forbidden):"
    echo "$hits"
    failed=1
  fi
}
windows='retimer/ui/|retimer/batch_window/|retimer/import_window/'
# The platform-free floors.
rule core 'retimer/|win32/|medialength/'
rule medialength 'retimer/|win32/'
rule retimer/logic "retimer/engine/|retimer/cli/|$windows|win32/"
# The engine serves the command line and the windows, and knows neither.
rule retimer/engine "retimer/cli/|$windows"
rule retimer/cli "$windows"
# The kit serves both windows and knows neither; its model is platform-free.
rule retimer/ui 'retimer/batch_window/|retimer/import_window/'
rule retimer/ui/model "retimer/ui/[a-z_]+\.h|retimer/engine/|win32/"
# Neither window is made of the other; the batch window's end-to-end tests read both windows'
# labels.
rule retimer/import_window 'retimer/batch_window/'
rule retimer/batch_window 'retimer/import_window/' '^retimer/batch_window/e2e/'
exit $failed
