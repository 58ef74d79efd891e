#!/usr/bin/env bash
# Boots the test virtual machine once with a scenario and collects what it
# reports over its serial console (see scripts/vm/lib.sh for the lines).
#
# Usage: scripts/vm/run.sh [--build DIR] [--out DIR] [--timeout SECONDS] [--verbose] SCENARIO
#   --build    the build tree whose programs run inside (default: build)
#   --out      where the results go (default: BUILD/vm/last-run), emptied first:
#                console.log   the whole serial console
#                steps         one "NAME CODE" line per step, in order
#                files/NAME    each file the scenario sent
#   --timeout  the machine is killed after this many seconds (default 240)
#   --verbose  also shows the "@rzvm" lines while the machine runs
# Exit status: 0 when the scenario ran to its end, 1 when the machine stopped
# before, 2 on the timeout, 3 when the machine could not be built or started.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
build=build out= timeout=240 verbose=0
while [ $# -gt 1 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    --verbose) verbose=1; shift ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { sed -n '2,15s/^# \{0,1\}//p' "$0" >&2; exit 3; }
scenario=$1
[ -f "$scenario" ] || { echo "run: no scenario $scenario" >&2; exit 3; }
out=${out:-$build/vm/last-run}

started=$(date +%s.%N)
elapsed() { awk -v s="$started" -v n="$(date +%s.%N)" 'BEGIN { printf "%.1f", n - s }'; }

image=$("$here/build_image.sh" "$build") || exit 3
kernel=$(awk '$1 == "kernel" { print $2 }' <<<"$image")
mapfile -t layers < <(awk '$1 == "initrd" { print $2 }' <<<"$image")

rm -rf "$out"
mkdir -p "$out/files"
out=$(cd "$out" && pwd)

# The scenario's own archive: /init, the result protocol, the world, the
# scenario. Small, so built every time.
stage="$out/stage"
mkdir -p "$stage/lib/rzvm" "$stage/etc/rzvm"
install -m 755 "$here/init" "$stage/init"
cp "$here/lib.sh" "$stage/lib/rzvm/lib.sh"
cp "$here"/world/* "$stage/etc/rzvm/"
install -m 755 "$scenario" "$stage/scenario"
(cd "$stage" && find . -mindepth 1 | LC_ALL=C sort | busybox cpio -o -H newc -R 0:0 2>/dev/null) >"$out/scenario.cpio"
cat "${layers[@]}" "$out/scenario.cpio" >"$out/initrd.cpio"
rm -rf "$stage" "$out/scenario.cpio"
echo "run: image ready after $(elapsed) s" >&2

# KVM is not used: it is not available on every machine this runs on, and
# TCG behaves the same everywhere. The machine has no network card. timeout
# bounds the machine's life even when this script is killed outright; the
# loop below stops it by its pid before that.
timeout --kill-after=5 $((timeout + 10)) \
  qemu-system-x86_64 -accel tcg -m 1024 -smp 2 -display none -monitor none -nic none \
  -no-reboot -serial "file:$out/console.log" \
  -kernel "$kernel" -initrd "$out/initrd.cpio" \
  -append "console=ttyS0 quiet loglevel=1 panic=-1 rdinit=/init" &
qemu=$!
cleanup() { kill "$qemu" 2>/dev/null || true; }
trap cleanup EXIT
trap 'cleanup; exit 3' TERM INT

timed_out=0
shown=0
deadline=$(($(date +%s) + timeout))
while kill -0 "$qemu" 2>/dev/null; do
  if [ "$verbose" = 1 ] && [ -f "$out/console.log" ]; then
    lines=$(tr -d '\r' <"$out/console.log" | grep -a '^@rzvm \(note\|step\|done\)' || true)
    count=$(grep -c . <<<"$lines" || true)
    if [ "$count" -gt "$shown" ]; then
      tail -n +$((shown + 1)) <<<"$lines" | sed "s/^/[$(elapsed) s] /" >&2
      shown=$count
    fi
  fi
  if [ "$(date +%s)" -ge "$deadline" ]; then
    timed_out=1
    kill "$qemu" 2>/dev/null || true
    break
  fi
  sleep 0.5
done
wait "$qemu" 2>/dev/null || true
trap - EXIT
rm -f "$out/initrd.cpio"

# The result lines into files: steps, and each file decoded.
tr -d '\r' <"$out/console.log" | awk -v dir="$out/files" -v steps="$out/steps" '
  /^@rzvm step / { print $3, $4 > steps; next }
  /^@rzvm file / { name = $3; file = dir "/" name ".b64"; printf "" > file; next }
  /^@rzvm end / { close(file); name = ""; next }
  name != "" { print >> file }
'
touch "$out/steps"
for f in "$out"/files/*.b64; do
  [ -e "$f" ] || continue
  base64 -d <"$f" | gunzip -c >"${f%.b64}" 2>/dev/null || echo "run: ${f##*/} came garbled" >&2
  rm -f "$f"
done

if [ "$timed_out" = 1 ]; then
  echo "run: the machine was killed after $timeout s (see $out/console.log)" >&2
  exit 2
fi
if ! tr -d '\r' <"$out/console.log" | grep -qx '@rzvm done'; then
  echo "run: the machine stopped before the end of the scenario (see $out/console.log)" >&2
  exit 1
fi
echo "run: scenario done after $(elapsed) s; results in $out" >&2
