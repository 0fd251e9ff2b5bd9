#!/bin/bash
# edit_test.sh RUNNER WORK
# The edit screen under the runner: after every change a script makes (add,
# move-point, delete, undo, redo) the hull written by --hull is the hull
# qconvex finds for the same points, the points saved are the points the
# changes leave, and the saved file read back gives the same hull.
set -u
runner=$1 work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v qconvex >/dev/null || { echo "qconvex not installed: skipped"; exit 0; }

printf '0 0 0\n40 0 0\n0 40 0\n0 0 40\n10 10 10\n' > start.txt
changes=(
    "add 40 40 40"
    "add 20 20 -30"
    "move-point 4 -20 -20 -20"
    "delete 1"
    "undo"
    "redo"
    "delete 0"
    "undo"
    "undo"
    "add 5 5 5"
    "move-point 6 30 30 30"
)

# The points the first k changes leave, worked out here from their meaning.
expected_points() {
    python3 - "$1" start.txt "${changes[@]}" <<'PY'
import sys
k = int(sys.argv[1]); points = [l.split() for l in open(sys.argv[2]) if l.strip()]
done, undone = [], []
def apply(c, forwards):
    kind, i, before, after = c
    if kind == 'move': points[i] = after if forwards else before
    elif (kind == 'add') == forwards: points.insert(i, after if kind == 'add' else before)
    else: del points[i]
for line in sys.argv[3:3 + k]:
    w = line.split()
    if w[0] == 'add': c = ('add', len(points), None, w[1:4])
    elif w[0] == 'move-point': c = ('move', int(w[1]), points[int(w[1])], w[2:5])
    elif w[0] == 'delete': c = ('delete', int(w[1]), points[int(w[1])], None)
    elif w[0] == 'undo':
        c = done.pop(); apply(c, False); undone.append(c); continue
    else:
        c = undone.pop(); apply(c, True); done.append(c); continue
    apply(c, True); done.append(c); undone.clear()
for p in points: print(' '.join(p))
PY
}

# The OFF file's vertices and volume against qconvex's extreme points,
# facets and volume for the points file.
same_hull() {
    python3 - "$1" "$2" <<'PY'
import subprocess, sys
off, pts = sys.argv[1], sys.argv[2]
w = open(off).read().split()
assert w[0] == 'OFF', 'not OFF'
nv, nf = int(w[1]), int(w[2])
v = [tuple(int(x) for x in w[4 + 3 * i: 7 + 3 * i]) for i in range(nv)]
f = [tuple(int(x) for x in w[4 + 3 * nv + 4 * i + 1: 4 + 3 * nv + 4 * i + 4]) for i in range(nf)]
def det(a, b, c):
    return (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]))
volume = sum(det(v[a], v[b], v[c]) for a, b, c in f) / 6
points = [tuple(int(x) for x in l.split()) for l in open(pts) if l.strip()]
text = '3\n%d\n' % len(points) + ''.join('%d %d %d\n' % p for p in points)
fx = subprocess.run(['qconvex', 'Fx'], input=text, capture_output=True, text=True, check=True).stdout.split()
extreme = {points[int(i)] for i in fx[1:]}
fs = subprocess.run(['qconvex', 'FS'], input=text, capture_output=True, text=True, check=True).stdout.split()
q_volume = float(fs[3])
# Every extreme point is a vertex; a vertex more lies on the hull's surface
# (a point on an edge or a face taken in before the points around it).
if not extreme <= set(v): sys.exit('vertices %s, qconvex %s' % (sorted(set(v)), sorted(extreme)))
n = subprocess.run(['qconvex', 'n'], input=text, capture_output=True, text=True, check=True).stdout.split()
planes = [[float(x) for x in n[2 + 4 * i: 6 + 4 * i]] for i in range(int(n[1]))]
for p in set(v) - extreme:
    height = max(a * p[0] + b * p[1] + c * p[2] + d for a, b, c, d in planes)
    if abs(height) > 1e-9 * max(1, max(abs(x) for x in p)): sys.exit('vertex %s is off the surface by %g' % (p, height))
if abs(volume - q_volume) > 1e-6 * max(1, q_volume): sys.exit('volume %g, qconvex %g' % (volume, q_volume))
PY
}

for ((k = 0; k <= ${#changes[@]}; ++k)); do
    {
        echo "wait 200"
        for ((i = 0; i < k; ++i)); do echo "${changes[i]}"; done
        echo "save points.txt"
        echo "wait 20"
        echo "key Enter"
        echo "wait 200"
    } > edit.script
    rm -rf out && mkdir out
    "$runner" --points start.txt --edit --hull out/hull.off --out out edit.script > out/log 2>&1 ||
        fail "after $k changes the run failed: $(cat out/log)"
    expected_points "$k" > expected.txt
    cmp -s expected.txt out/points.txt || fail "after $k changes the saved points differ: $(diff expected.txt out/points.txt)"
    why=$(same_hull out/hull.off out/points.txt 2>&1) || fail "after $k changes: $why"
    # Read back, the saved file gives the same hull.
    mkdir out/back
    printf 'wait 200\n' > back.script
    "$runner" --points out/points.txt --hull out/back/hull.off --out out/back back.script > out/log 2>&1 ||
        fail "the saved file after $k changes is not read back: $(cat out/log)"
    cmp -s out/hull.off out/back/hull.off || fail "the saved file after $k changes gives another hull"
done

# A set with no hull while editing is shown, not ended: three points, Enter
# refused, a fourth point and then the hull.
cat > flat.script <<'SCRIPT'
wait 200
delete 4
delete 3
key Enter
wait 20
shot flat
add 0 0 -40
wait 20
key Enter
wait 200
SCRIPT
rm -rf out && mkdir out
"$runner" --points start.txt --edit --hull out/hull.off --out out flat.script > out/log 2>&1 ||
    fail "a flat set while editing ended the run: $(cat out/log)"
[ -f out/flat.png ] || fail "the run ended before the flat set was shown"
printf '0 0 0\n40 0 0\n0 40 0\n0 0 -40\n' > flat-expected.txt
why=$(same_hull out/hull.off flat-expected.txt 2>&1) || fail "after the flat set: $why"

# S saves points-N.txt beside the others, never over one that is there.
rm -rf out && mkdir out && echo keep > out/points-1.txt
printf 'wait 200\nkey s\nwait 20\nkey S\nwait 20\n' > save.script
"$runner" --points start.txt --edit --out out save.script > out/log 2>&1 || fail "S failed: $(cat out/log)"
[ "$(cat out/points-1.txt)" = keep ] || fail "S overwrote points-1.txt"
cmp -s start.txt out/points-2.txt || fail "S did not write points-2.txt"
cmp -s start.txt out/points-3.txt || fail "a second S did not write points-3.txt"

# save takes a plain file name only.
for bad in "save ../x.txt" "save /tmp/x.txt" "save .hidden" "save steps.tsv" "add 1 2" "add 1 2 40000" \
           "move-point -1 0 0 0" "delete x" "undo 1"; do
    printf '%s\n' "$bad" > bad.script
    "$runner" --points start.txt --edit --out out bad.script > out/log 2>&1 && fail "'$bad' was taken"
done
echo ok
