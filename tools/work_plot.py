#!/usr/bin/env python3
"""The work of the incremental construction, plotted from the runner's files.

  work_plot.py sorted-points LISTS.tsv > POINTS.txt
      The vertex rows of a `lists` file (every input point at the start),
      as x y z lines sorted by x, then y, then z.
  work_plot.py plot RANDOM.tsv SORTED.tsv OUT.svg
      The faces seen and made so far against the points added, from two
      steps.tsv files of the same points: in the program's random order and
      sorted. Written as an SVG picture.
"""
import sys


def sorted_points(lists_path):
    points = []
    with open(lists_path) as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if cols[0] == "vertex":
                points.append(tuple(int(c) for c in cols[3:6]))
    for x, y, z in sorted(points):
        print(x, y, z)


def running_totals(steps_path):
    """Per visited point k: the faces seen and made up to it."""
    seen = made = 0
    out = [(0, 0, 0)]
    with open(steps_path) as f:
        header = f.readline().rstrip("\n").split("\t")
        col = {name: i for i, name in enumerate(header)}
        for line in f:
            c = line.rstrip("\n").split("\t")
            seen += int(c[col["seen"]])
            made += int(c[col["added"]])
            out.append((int(c[col["k"]]), seen, made))
    return out


def plot(random_path, sorted_path, out_path):
    random_rows, sorted_rows = running_totals(random_path), running_totals(sorted_path)
    series = [
        ("random order: faces made", random_rows, 2, "#d62728", ""),
        ("random order: faces seen", random_rows, 1, "#d62728", "6,4"),
        ("sorted by x, y, z: faces made", sorted_rows, 2, "#1f77b4", ""),
        ("sorted by x, y, z: faces seen", sorted_rows, 1, "#1f77b4", "6,4"),
    ]
    width, height, left, right, top, bottom = 640, 400, 70, 20, 40, 50
    k_max = max(s[1][-1][0] for s in series) or 1
    y_max = max(max(row[s[2]] for row in s[1]) for s in series) or 1
    def px(k):
        return left + (width - left - right) * k / k_max
    def py(v):
        return height - bottom - (height - top - bottom) * v / y_max
    svg = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="12">',
        f'<rect width="{width}" height="{height}" fill="white"/>',
        f'<text x="{width / 2}" y="20" text-anchor="middle" font-size="14">'
        "The same points added in two orders: the work so far</text>",
        f'<line x1="{left}" y1="{py(0)}" x2="{width - right}" y2="{py(0)}" stroke="black"/>',
        f'<line x1="{left}" y1="{top}" x2="{left}" y2="{py(0)}" stroke="black"/>',
        f'<text x="{(left + width - right) / 2}" y="{height - 12}" text-anchor="middle">points added</text>',
        f'<text x="16" y="{(top + height - bottom) / 2}" text-anchor="middle" '
        f'transform="rotate(-90 16 {(top + height - bottom) / 2})">faces so far</text>',
    ]
    for i in range(5):
        k, v = k_max * i / 4, y_max * i / 4
        svg.append(f'<text x="{px(k)}" y="{py(0) + 16}" text-anchor="middle">{round(k)}</text>')
        svg.append(f'<text x="{left - 6}" y="{py(v) + 4}" text-anchor="end">{round(v)}</text>')
    for n, (name, rows, index, colour, dash) in enumerate(series):
        points = " ".join(f"{px(row[0]):.1f},{py(row[index]):.1f}" for row in rows)
        dashes = f' stroke-dasharray="{dash}"' if dash else ""
        svg.append(f'<polyline points="{points}" fill="none" stroke="{colour}" stroke-width="2"{dashes}/>')
        y = top + 10 + 18 * n
        svg.append(f'<line x1="{left + 16}" y1="{y}" x2="{left + 46}" y2="{y}" stroke="{colour}" '
                   f'stroke-width="2"{dashes}/>')
        svg.append(f'<text x="{left + 52}" y="{y + 4}">{name}: {rows[-1][index]}</text>')
    svg.append("</svg>")
    with open(out_path, "w") as f:
        f.write("\n".join(svg) + "\n")


def main(argv):
    if len(argv) == 3 and argv[1] == "sorted-points":
        sorted_points(argv[2])
    elif len(argv) == 5 and argv[1] == "plot":
        plot(argv[2], argv[3], argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
