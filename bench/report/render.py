#!/usr/bin/env python3
"""Writes bench/README.md and bench/plots/*.png from xml_report's results.

Usage: render.py RESULTS_DIR OUTPUT_DIR
RESULTS_DIR holds results-64.tsv, results-32.tsv, results-wine.tsv and
machine.txt (report.sh writes them); OUTPUT_DIR receives README.md and plots/. bench/baseline/,
when present, gives the "before" figures beside the current ones.
"""
import collections
import math
import os
import subprocess
import sys
import tempfile

SHAPES = ["records", "attrs", "wide", "deep", "small", "text"]
QJ = "QJXMLPsr"
MOVING = "QJXMLPsr (moving realloc)"
PEERS = ["pugixml", "tinyxml2", "RapidXML", "expat", "libxml2"]
MB = 1 << 20
OPERATIONS = ["parse", "free", "write", "select"]


def read(path):
    results = {"meta": {}, "lifecycle": {}, "scaling": collections.defaultdict(dict), "hostile": [],
               "elements": None}
    if not os.path.exists(path):
        return None
    with open(path) as f:
        for line in f:
            row = line.rstrip("\n").split("\t")
            kind = row[0]
            if kind == "meta":
                results["meta"][row[1]] = row[2]
            elif kind == "lifecycle":
                shape, library, size = row[1], row[2], int(row[3])
                median = dict(zip(OPERATIONS, map(float, row[4:8])))
                # Results of before the fastest rounds were kept have medians alone.
                fastest = dict(zip(OPERATIONS, map(float, row[14:18]))) if len(row) >= 18 else median
                results["lifecycle"][(shape, library)] = {
                    "bytes": size, "median": median, "fastest": fastest,
                    "held": int(row[8]), "peak": int(row[9]), "calls": int(row[10]),
                    "written": int(row[11]), "listed": int(row[12]), "tree": row[13] == "tree"}
            elif kind == "scaling":
                shape, library, size = row[1], row[2], int(row[3])
                median = dict(zip(OPERATIONS, map(float, row[4:8])))
                # Results of before the fastest rounds were kept have medians alone.
                fastest = dict(zip(OPERATIONS, map(float, row[8:12]))) if len(row) >= 12 else median
                results["scaling"][(shape, library)][size] = {"median": median, "fastest": fastest}
            elif kind == "elements":
                results["elements"] = {"fragment": row[1], "count": int(row[2]), "bytes": float(row[3])}
            elif kind == "hostile":
                results["hostile"].append({"case": row[1], "heap": row[2], "op": row[3], "n": int(row[4]),
                                           "once": float(row[5]), "twice": float(row[6]), "what": row[7]})
    return results


def fmt(value, digits=2):
    if value is None:
        return "–"
    return f"{value:.{digits}f}"


def seconds(value):
    if value is None or value < 0:
        return "–"
    if value >= 1:
        return f"{value:.2f} s"
    if value >= 1e-3:
        return f"{value * 1e3:.1f} ms"
    return f"{value * 1e6:.0f} µs"


def count(value):
    return f"{value:,}" if value else "–"


def size_text(size):
    return f"{size / MB:.1f} MB" if size >= MB else f"{size / 1024:.0f} KB"


def lifecycle_time(row, op, which="fastest"):
    """Seconds per call of one operation, in the fastest round or the median one."""
    if row is None:
        return None
    times = row[which]
    if op == "parse+free":
        return times["parse"] + times["free"]
    value = times[op]
    return value if value > 0 else None


def ratio_to(results, label, op, peer="pugixml", library=QJ, which="fastest"):
    """Peer's time over QJXMLPsr's: above 1, QJXMLPsr is faster."""
    if results is None:
        return None
    mine = lifecycle_time(results["lifecycle"].get((label, library)), op, which)
    theirs = lifecycle_time(results["lifecycle"].get((label, peer)), op, which)
    if not mine or not theirs:
        return None
    return theirs / mine


def file_labels(results):
    if results is None:
        return []
    return sorted({shape for shape, _ in results["lifecycle"] if shape.startswith("file:")})


def span(values, digits=2):
    values = [v for v in values if v is not None]
    if not values:
        return "–"
    low, high = min(values), max(values)
    return fmt(low, digits) if fmt(low, digits) == fmt(high, digits) else f"{fmt(low, digits)}-{fmt(high, digits)}"


def with_before(now, before):
    return now if before in (None, "–") else f"{now} ({before})"


OPS = [("parse", "parse"), ("parse+free", "parse + free of the tree"), ("write", "write (GetLength + ToString)"),
       ("select", "recursive Select, one attribute condition")]


def both_ratios(results, label, op, peer="pugixml"):
    """The ratio on the fastest rounds and on the medians, as "fastest / median"."""
    fastest, median = (ratio_to(results, label, op, peer, which=w) for w in ("fastest", "median"))
    return "–" if fastest is None else f"{fmt(fastest)} / {fmt(median)}"


def ratio_table(results, baseline):
    shapes = [s for s in SHAPES if (s, QJ) in results["lifecycle"]]
    head = "| | " + " | ".join(shapes) + " | real Debian files |"
    lines = [head, "|---" * (len(shapes) + 2) + "|"]
    rows = OPS + [("select", "Select against RapidXML's hand-written walk")]
    for index, (op, title) in enumerate(rows):
        peer = "RapidXML" if index == len(OPS) else "pugixml"
        cells = []
        for shape in shapes:
            before = fmt(ratio_to(baseline, shape, op, which="median")) if baseline and peer == "pugixml" else None
            cells.append(with_before(both_ratios(results, shape, op, peer), before))
        if op == "select":
            files = "–"
        else:
            files = with_before(span([ratio_to(results, f, op) for f in file_labels(results)]),
                                span([ratio_to(baseline, f, op, which="median") for f in file_labels(baseline)])
                                if baseline else None)
        lines.append(f"| {title} | " + " | ".join(cells) + f" | {files} |")
    return "\n".join(lines)


def per_byte(row, key):
    return row[key] / row["bytes"] if row else None


ELEMENT_LIMITS = {64: 256, 32: 160}


def target_checks(results):
    """(target, measured span, status) for every target, judged on the fastest rounds."""
    life = results["lifecycle"]
    shapes = [s for s in SHAPES if (s, QJ) in life] + file_labels(results)
    rows = []

    def check(name, values, passes):
        shown = []
        missed = []
        files_missed = []
        for shape, value in values:
            if value is None:
                continue
            shown.append(value)
            if passes(shape, value):
                continue
            if shape.startswith("file:"):
                files_missed.append(value)
            else:
                missed.append(f"{shape} {fmt(value)}")
        if files_missed:
            missed.append(f"{len(files_missed)} of {len(file_labels(results))} real files ({span(files_missed)})")
        if shown:
            rows.append((name, span(shown), "met" if not missed else "missed: " + ", ".join(missed)))

    check("parse ≥ 0.6 of pugixml (≥ 1.0 on text)", [(s, ratio_to(results, s, "parse")) for s in shapes],
          lambda s, v: v >= (1.0 if s == "text" else 0.6))
    check("parse + free ≥ 0.5 of pugixml", [(s, ratio_to(results, s, "parse+free")) for s in shapes],
          lambda s, v: v >= 0.5)
    check("parse + free ≥ 3 × tinyxml2", [(s, ratio_to(results, s, "parse+free", "tinyxml2")) for s in shapes],
          lambda s, v: v >= 3)
    check("free ≤ 0.05 of parse", [(s, free_share(life.get((s, QJ)))) for s in shapes], lambda s, v: v <= 0.05)
    check("heap held per byte ≤ pugixml's (QJXMLPsr / pugixml)",
          [(s, held_ratio(life, s)) for s in shapes], lambda s, v: v <= 1.0)
    check("write ≥ 1.0 of pugixml", [(s, ratio_to(results, s, "write")) for s in shapes], lambda s, v: v >= 1.0)
    check("select ≥ 1.0 of pugixml's compiled XPath", [(s, ratio_to(results, s, "select")) for s in shapes],
          lambda s, v: v >= 1.0)
    check("select ≥ 0.8 of a hand-written walk over RapidXML's tree",
          [(s, ratio_to(results, s, "select", "RapidXML")) for s in shapes], lambda s, v: v >= 0.8)
    elements = results["elements"]
    if elements:
        limit = ELEMENT_LIMITS[int(results["meta"]["pointer_bits"])]
        per_element = elements["bytes"]
        rows.append(("resident memory per hand-built element ≤ 256 bytes (64-bit), ≤ 160 (32-bit)",
                     f"{per_element:.0f} bytes",
                     "met" if per_element <= limit else f"missed: {per_element / limit:.1f} × the limit"))
    for library, heap in ((QJ, "ordinary heap"), (MOVING, "moving heap")):
        values = []
        for shape in SHAPES:
            for op in OPERATIONS:
                fitted = fitted_scaling(results, shape, library, op)
                if fitted is not None:
                    values.append((f"{shape} {op}", fitted))
        check(f"time(2n)/time(n) ≤ 2.2, 1 to 64 MB, {heap} (fitted over the sizes' fastest rounds)", values,
              lambda s, v: v <= 2.2)
    return rows


def targets_table(r64, r32):
    """Both widths side by side; a target that one width does not measure shows "–" there."""
    widths = [(64, target_checks(r64))] + ([(32, target_checks(r32))] if r32 else [])
    names = []
    for _, rows in widths:
        names += [name for name, _, _ in rows if name not in names]
    head = "| target |" + "".join(f" {bits}-bit | |" for bits, _ in widths) + "\n|---|" + "---|---|" * len(widths)
    lines = [head]
    for name in names:
        cells = []
        for _, rows in widths:
            found = [row for row in rows if row[0] == name]
            cells += [found[0][1], found[0][2]] if found else ["–", ""]
        lines.append(f"| {name} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def free_share(row, which="fastest"):
    if not row:
        return None
    times = row[which]
    return times["free"] / times["parse"] if times["parse"] > 0 else None


def held_ratio(life, shape):
    mine, theirs = life.get((shape, QJ)), life.get((shape, "pugixml"))
    if not mine or not theirs or not theirs["held"]:
        return None
    return mine["held"] / theirs["held"]


def scaling_times(results, shape, library, which="fastest"):
    """Each size's times, in the fastest round or the median one, by size."""
    series = results["scaling"].get((shape, library), {})
    return {size: rounds[which] for size, rounds in series.items()}


def scaling_ratios(results, shape, library, op, which="fastest"):
    series = scaling_times(results, shape, library, which)
    sizes = sorted(series)
    return [(sizes[i], series[sizes[i + 1]][op] / series[sizes[i]][op])
            for i in range(len(sizes) - 1) if series[sizes[i]][op] > 0]


def fitted_scaling(results, shape, library, op, which="fastest"):
    """2 to the slope of log time against log size, least squares over every size: the ratio
    time(2n)/time(n) that the whole series shows, which one noisy size moves little."""
    series = scaling_times(results, shape, library, which)
    points = [(math.log2(size), math.log2(t[op])) for size, t in series.items() if t[op] > 0]
    if len(points) < 2:
        return None
    mean_x = sum(x for x, _ in points) / len(points)
    mean_y = sum(y for _, y in points) / len(points)
    slope = (sum((x - mean_x) * (y - mean_y) for x, y in points) /
             sum((x - mean_x) ** 2 for x, _ in points))
    return 2 ** slope


def worst_scaling(results, shape, library, op):
    ratios = [r for _, r in scaling_ratios(results, shape, library, op)]
    return max(ratios) if ratios else None


def both_fitted(results, shape, library, op):
    """The fitted ratio of the fastest rounds, in bold, and of the medians, as "fastest / median"."""
    fastest, median = (fitted_scaling(results, shape, library, op, w) for w in ("fastest", "median"))
    return "–" if fastest is None else f"**{fmt(fastest)}** / {fmt(median)}"


def library_table(results, shape):
    life = results["lifecycle"]
    lines = ["| library | parse | parse + free | free / parse | write | select | held / byte | peak / byte "
             "| heap calls | bytes written | elements listed |", "|---|---|---|---|---|---|---|---|---|---|---|"]
    for library in [QJ] + PEERS:
        row = life.get((shape, library))
        if not row:
            continue
        mbps = lambda t: f"{row['bytes'] / t / MB:.0f} MB/s" if t and t > 0 else "–"
        note = "" if row["tree"] else " (no tree: tokenizes only)"
        fastest = row["fastest"]
        lines.append(f"| {library}{note} | {mbps(fastest['parse'])} | {mbps(fastest['parse'] + fastest['free'])} | "
                     f"{fmt(free_share(row), 3)} | {mbps(fastest['write'])} | {seconds(fastest['select'])} | "
                     f"{fmt(per_byte(row, 'held'))} | {fmt(per_byte(row, 'peak'))} | {row['calls']:,} | "
                     f"{count(row['written'])} | {count(row['listed'])} |")
    return "\n".join(lines)


def library_tables(results):
    out = []
    for shape in SHAPES:
        row = results["lifecycle"].get((shape, QJ))
        if row:
            out.append(f"**{shape}** ({size_text(row['bytes'])}):\n\n{library_table(results, shape)}\n")
    return "\n".join(out)


def widths_table(r64, r32):
    """QJXMLPsr's own times in the two widths, fastest rounds."""
    lines = ["| shape | parse, 64-bit | parse, 32-bit | free, 64-bit | free, 32-bit | write, 64-bit | write, 32-bit "
             "| held / byte, 64 / 32-bit |", "|---|---|---|---|---|---|---|---|"]
    for shape in SHAPES:
        a, b = r64["lifecycle"].get((shape, QJ)), r32["lifecycle"].get((shape, QJ))
        if not a or not b:
            continue
        cells = []
        for op in ("parse", "free", "write"):
            cells += [seconds(a["fastest"][op]), seconds(b["fastest"][op])]
        lines.append(f"| {shape} ({size_text(a['bytes'])}) | " + " | ".join(cells) +
                     f" | {fmt(per_byte(a, 'held'))} / {fmt(per_byte(b, 'held'))} |")
    return "\n".join(lines)


def wine_table(wine, r32):
    """The DLL under wine beside RapidXML in the same process, and beside the -m32 shared library's own times."""
    lines = ["| shape | DLL: parse | parse + free | free / parse | write | select | RapidXML / DLL: parse | "
             "parse + free | select | DLL / -m32 .so: parse | write |", "|---|---|---|---|---|---|---|---|---|---|---|"]
    for shape in SHAPES:
        row = wine["lifecycle"].get((shape, QJ))
        if not row:
            continue
        fastest = row["fastest"]
        linux = r32["lifecycle"].get((shape, QJ)) if r32 else None

        def against_linux(op):
            mine = lifecycle_time(row, op)
            return fmt(mine / lifecycle_time(linux, op)) if linux and mine and lifecycle_time(linux, op) else "–"

        rapid = [both_ratios(wine, shape, op, "RapidXML") for op in ("parse", "parse+free", "select")]
        lines.append(f"| {shape} ({size_text(row['bytes'])}) | {seconds(fastest['parse'])} | "
                     f"{seconds(fastest['parse'] + fastest['free'])} | {fmt(free_share(row), 3)} | "
                     f"{seconds(fastest['write'])} | {seconds(fastest['select'])} | " + " | ".join(rapid) +
                     f" | {against_linux('parse')} | {against_linux('write')} |")
    return "\n".join(lines)


def elements_line(r64, r32):
    cells = []
    for bits, results in ((64, r64), (32, r32)):
        elements = results["elements"] if results else None
        if elements:
            cells.append(f"{elements['bytes']:.0f} bytes in {bits}-bit (target ≤ {ELEMENT_LIMITS[bits]})")
    if not cells:
        return "not run"
    fragment = (r64["elements"] or r32["elements"])["fragment"]
    count_ = (r64["elements"] or r32["elements"])["count"]
    return (f"A root and {count_:,} elements, each made by `CreateQJXMLElement(0)`, given `{fragment}` by `Parse` and "
            f"adopted by `AddChild`; the growth of the process's resident memory (/proc/self/statm) over the "
            f"build, per element, measured first in a fresh process: **" + "**, **".join(cells) + "**.")


def scaling_table(results):
    lines = ["| shape | operation | time(2n)/time(n), 1→2 … 32→64 MB | worst pair | fitted, fastest / median | "
             "moving heap: worst pair, fitted | pugixml: worst pair, fitted | time at 64 MB (ordinary / moving heap) |",
             "|---|---|---|---|---|---|---|---|"]
    for shape in SHAPES:
        for op in ("parse", "free", "write", "select"):
            ratios = scaling_ratios(results, shape, QJ, op)
            if not ratios:
                continue
            normal = scaling_times(results, shape, QJ)
            moving = scaling_times(results, shape, MOVING)
            largest = max(normal)
            peer = (f"{fmt(worst_scaling(results, shape, 'pugixml', op))}, "
                    f"{both_fitted(results, shape, 'pugixml', op)}" if op != "free" else "–")
            lines.append(f"| {shape} | {op} | {' '.join(fmt(r) for _, r in ratios)} | "
                         f"{fmt(max(r for _, r in ratios))} | {both_fitted(results, shape, QJ, op)} | "
                         f"{fmt(worst_scaling(results, shape, MOVING, op))}, "
                         f"{both_fitted(results, shape, MOVING, op)} | {peer} | "
                         f"{seconds(normal[largest][op])} / {seconds(moving.get(largest, {}).get(op))} |")
    return "\n".join(lines)


def hostile_table(results, baseline):
    lines = ["| shape | operation | n | ordinary heap: n, 2n, ratio | moving heap: n, 2n, ratio |",
             "|---|---|---|---|---|"]
    cases = collections.OrderedDict()
    for row in results["hostile"]:
        cases.setdefault((row["case"], row["op"]), {})[row["heap"]] = row
    before = {}
    for row in (baseline or {}).get("hostile", []):
        before[(row["case"], row["op"], row["heap"])] = row
    descriptions = []
    for (case, op), heaps in cases.items():
        cells = []
        for heap in ("normal", "moving"):
            row = heaps.get(heap)
            if not row:
                cells.append("not run")
                continue
            if row["twice"] < 0:
                cells.append(f"{seconds(row['once'])}, 2n not run")
                continue
            ratio = row["twice"] / row["once"] if row["once"] > 0 else None
            cell = f"{seconds(row['once'])}, {seconds(row['twice'])}, **{fmt(ratio)}**"
            old = before.get((case, op, heap))
            if old and old["once"] > 0 and old["twice"] >= 0 and old != row:
                cell += f" (before {fmt(old['twice'] / old['once'])})"
            cells.append(cell)
        any_row = next(iter(heaps.values()))
        lines.append(f"| {case} | {op} | {any_row['n']:,} | " + " | ".join(cells) + " |")
        if (case, any_row["what"]) not in descriptions:
            descriptions.append((case, any_row["what"]))
    return "\n".join(lines) + "\n\n" + "\n".join(f"- {case}: {what}" for case, what in descriptions)


def files_table(results):
    life = results["lifecycle"]
    lines = ["| file | size | parse | parse + free | write | held / byte (pugixml) |", "|---|---|---|---|---|---|"]
    for label in file_labels(results):
        row, peer = life[(label, QJ)], life.get((label, "pugixml"))
        lines.append(f"| {label[5:]} | {row['bytes'] / 1024:.0f} KB | {both_ratios(results, label, 'parse')} | "
                     f"{both_ratios(results, label, 'parse+free')} | {both_ratios(results, label, 'write')} | "
                     f"{fmt(per_byte(row, 'held'))} ({fmt(per_byte(peer, 'held'))}) |")
    return "\n".join(lines)


def gnuplot(script, directory):
    with tempfile.NamedTemporaryFile("w", suffix=".gp", delete=False) as f:
        f.write(script)
    try:
        subprocess.run(["gnuplot", f.name], check=True, cwd=directory)
    finally:
        os.unlink(f.name)


def plot_throughput(results, plots, data):
    libraries = [QJ] + PEERS
    for op, title, name in (("parse", "Parse", "throughput-parse.png"),
                            ("parse+free", "Parse + free", "throughput-lifecycle.png")):
        path = os.path.join(data, f"throughput-{op}.dat")
        with open(path, "w") as f:
            f.write("shape " + " ".join(f'"{l}"' for l in libraries) + "\n")
            for shape in SHAPES:
                cells = []
                for library in libraries:
                    row = results["lifecycle"].get((shape, library))
                    t = lifecycle_time(row, op)
                    cells.append(f"{row['bytes'] / t / MB:.1f}" if row and t else "0")
                f.write(f"{shape} " + " ".join(cells) + "\n")
        columns = ", ".join(f"'{path}' using {i + 2}:xtic(1) title columnheader" for i in range(len(libraries)))
        gnuplot(f"""set terminal pngcairo size 1100,550 font ',10'
set output '{os.path.join(plots, name)}'
set title '{title} throughput, MB/s (higher is faster; log scale; expat builds no tree)'
set style data histograms
set style histogram clustered gap 1
set style fill solid border -1
set logscale y
set yrange [1:*]
set grid ytics
set key outside right
plot {columns}
""", data)


def plot_scaling(results, plots, data):
    blocks = []
    for shape in SHAPES:
        for library in (QJ, MOVING, "pugixml"):
            series = scaling_times(results, shape, library)
            if not series:
                continue
            path = os.path.join(data, f"scaling-{shape}-{library.split()[0]}{'-moving' if library == MOVING else ''}.dat")
            with open(path, "w") as f:
                for size in sorted(series):
                    s = series[size]
                    f.write(f"{size / MB:.3f} {s['parse']} {s['free']} {s['write']} {s['select']}\n")
            blocks.append((shape, library, path))
    script = ["set terminal pngcairo size 1400,900 font ',9'",
              f"set output '{os.path.join(plots, 'time-against-size.png')}'",
              "set multiplot layout 2,3 title 'Time against size (log-log; a slope of 1 is linear). Solid: QJXMLPsr, "
              "dashed: QJXMLPsr with the moving heap, dotted: pugixml'",
              "set logscale xy", "set xlabel 'MB'", "set ylabel 's'", "set grid", "set key top left font ',8'"]
    colors = {"parse": "#1f77b4", "free": "#d62728", "write": "#2ca02c", "select": "#9467bd"}
    dashes = {QJ: 1, MOVING: 2, "pugixml": 3}
    for shape in SHAPES:
        mine = [b for b in blocks if b[0] == shape]
        if not mine:
            continue
        plots_for_shape = []
        for _, library, path in mine:
            for column, op in enumerate(("parse", "free", "write", "select"), start=2):
                if library == "pugixml" and op == "free":
                    continue
                title = op if library == QJ else "notitle"
                plots_for_shape.append(f"'{path}' using 1:{column} with linespoints lc rgb '{colors[op]}' "
                                       f"dt {dashes[library]} " + (f"title '{title}'" if library == QJ else "notitle"))
        script += [f"set title '{shape}'", "plot " + ", ".join(plots_for_shape)]
    script.append("unset multiplot")
    gnuplot("\n".join(script) + "\n", data)


def machine_lines(directory):
    """The machine, the peers' Debian packages, the commit measured, wine and mingw, the time measuring took."""
    path = os.path.join(directory, "machine.txt")
    lines = open(path).read().splitlines() if os.path.exists(path) else []
    return (lines + ["unknown"] * 5)[:5]


def build_text(results):
    return f"{results['meta'].get('compiler')}, `{results['meta'].get('flags').strip()}`" if results else "not run"


def main():
    results_dir, output_dir = sys.argv[1], sys.argv[2]
    baseline_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "baseline")
    r64 = read(os.path.join(results_dir, "results-64.tsv"))
    r32 = read(os.path.join(results_dir, "results-32.tsv"))
    wine = read(os.path.join(results_dir, "results-wine.tsv"))
    baseline = read(os.path.join(baseline_dir, "results-64.tsv"))
    plots = os.path.abspath(os.path.join(output_dir, "plots"))
    os.makedirs(plots, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        plot_throughput(r64, plots, data)
        plot_scaling(r64, plots, data)

    meta = r64["meta"]
    machine = machine_lines(results_dir)
    before = baseline if baseline and baseline["lifecycle"] != r64["lifecycle"] else None
    if baseline is None:
        baseline_note = ""
    elif before is None:
        baseline_note = ("\nThis run is the baseline (bench/baseline/): the library before its rewrite for speed. Later "
                         "runs show its figures in brackets.\n")
    else:
        baseline_note = (f"\nIn brackets: the median ratio of the baseline (bench/baseline/, "
                         f"{machine_lines(baseline_dir)[2]}), the 64-bit library before its rewrite for speed.\n")
    size = r64["lifecycle"][("records", QJ)]["bytes"] / MB
    out = []
    out.append(f"""# Benchmarks

Everything below is regenerated by one command, from a fresh clone after `scripts/install-deps.sh`:

    bash bench/report.sh          # the full report (it took {machine[4]} on the machine below)
    bash bench/report.sh --quick  # a smoke test of every section (under a minute): small sizes, one round

It builds the `bench`, `bench-m32` and `bench-mingw` presets; runs `xml_report` (bench/report/) in the
64-bit and in the 32-bit build, each against the peers of its own width, and `dll_report`, the Windows DLL
beside RapidXML, under wine; and writes this file and the plots in bench/plots/ with
`bench/report/render.py`. Run mode: **{meta.get('mode')}**, {machine[2]}.
{baseline_note}
- Machine: {machine[0]}; {machine[3]}
- Compilers: {build_text(r64)} (the `bench` preset, CMake's Release); the 32-bit run: {build_text(r32)}
  (`bench-m32`); the DLL and its report program: {build_text(wine)} (`bench-mingw`, the `mingw` preset's DLL).
- The peers are Debian's own builds of them, the 32-bit ones its i386 packages ({machine[1]}).

## How it is measured

- Every library runs in the same process on the same document. Each round runs every library once, in an
  order rotated by one place per round, 7 rounds (the scaling runs: 3 rounds of every size, 1 to 64 MB).
  In a round, each call is timed on its own, in a host's order: parse, write, select, free. Documents
  under 1 MB go through that life repeatedly until a round of one library takes about 50 ms, and the mean
  per call is the round's figure.
- Each operation's figure is its fastest round; the ratios show the median round's beside it, as
  "fastest / median". On this shared machine the rounds of every library fall into two modes up to 2×
  apart, so a median of few rounds lands in either from run to run, while the fastest round gives the
  same ratio within about ±0.03, as long as each library has at least one round in the fast mode (where
  one has none, "fastest" and "median" of that shape part). The targets are judged on the fastest rounds.
  "parse + free" is the fastest parse plus the fastest free.
- Before each library's turn the C heap is settled, untimed, by one request of 4 KB. glibc merges freed
  small blocks only at the next request too large for its caches, and the order rotates but does not
  change who follows whom: without it QJXMLPsr, which follows libxml2 (five million blocks freed per 16 MB
  tree), paid for those frees in its own parse, 2 to 3 times its parse time in a test outside the report.
- parse: from the text in memory to a tree. QJXMLPsr: `CreateQJXMLElement` + `Parse` to the text's length.
  pugixml: `load_buffer` (which copies the text, as QJXMLPsr keeps none of the host's). tinyxml2:
  `XMLDocument::Parse`. RapidXML: `parse<0>` in place, on a fresh copy made untimed before each parse.
  libxml2: `xmlReadMemory`. expat builds no tree: it tokenizes with empty handlers.
- free: releasing the whole tree (`DeleteQJXMLElement`; the peer's document destructor; `xmlFreeDoc`).
- write: QJXMLPsr `GetLength` + `ToString` into a buffer kept between writes (the host's way: measure, then
  write); pugixml `save` raw, without declaration, into a string kept between writes; tinyxml2 compact
  `XMLPrinter`, kept; libxml2 `xmlDocDumpMemory` (a new block per write, with a declaration).
- select: every element of one name whose attribute `c` is "c3" (one in seven), from the whole tree, in
  document order. QJXMLPsr: `Select(name, root, 1, "attrib.c.value='c3'", 0)` into one list kept between
  selects. pugixml: the XPath `//name[@c='c3']`, compiled once (`xpath_query`), evaluated from the document
  into a node set. RapidXML, which has no query language: the walk a host would write over its tree,
  recursive, in document order, comparing each element's name and its attribute `c`, into a
  `std::vector` kept between selects.
- Ratios are the peer's time divided by QJXMLPsr's: **above 1 means QJXMLPsr is faster than the peer**.
- Heap: the report replaces malloc, calloc, realloc, free and the aligned forms for the whole process with
  wrappers around glibc's own, counting only while a measurement runs (timed runs pay one test per call).
  "held" is the sum of `malloc_usable_size` of the blocks obtained during the parse and still live after
  it; "peak" the most held during the parse; neither includes glibc's chunk header per block nor free
  memory that the C heap keeps. Heap calls are malloc/realloc/free calls during one parse + free.
  Every block of QJXMLPsr comes through its heap door (bench/support/counting_heap), which counts it the same
  way. It counts per call into the C heap, and pages make those calls few (one per page of up to 16 KB),
  so it costs no measurable time.
- The moving heap: QJXMLPsr's heap door set to move every reallocation to a non-zero size (allocate new,
  copy, free old), as a Windows heap may.
- 32-bit: the same program and documents built with `-m32`, against Debian's i386 builds of the peers
  (linked directly, with the ordinary headers) and RapidXML's header. It runs the same parse, free,
  write, select, heap and real-file measurements; time against size and the hostile shapes are 64-bit only.
- The DLL under wine: `dll_report.exe`, built by the same mingw-w64 compiler as QJXMLPsr.dll, calls the
  DLL through its exports, with RapidXML compiled into the program (from a folder holding only its
  header), in one process, so that one heap, the C runtime's, serves both. No heap figures there: the
  counting heap is glibc's.

## QJXMLPsr against the peers

Generated documents of {size:.0f} MB (small: 10 KB), and real XML files that Debian installed on this machine
(below). Ratio to pugixml of the same width (the last row: to RapidXML), above 1 = faster than the peer,
as "fastest / median"{"; in brackets the baseline's median" if before else ""}.

**64-bit:**

{ratio_table(r64, before)}

**32-bit:**

{ratio_table(r32, None) if r32 else "not run"}

### Targets

Judged on the fastest rounds, both widths:

{targets_table(r64, r32)}

### Memory per element of a hand-built tree

{elements_line(r64, r32)}

### The DLL under wine

{wine_table(wine, r32) if wine else "not run"}

The DLL's times are its fastest rounds. "RapidXML / DLL" is RapidXML's time over the DLL's in the same
process ("fastest / median"; above 1, the DLL is faster); "DLL / -m32 .so" is the DLL's fastest time over
that of the 32-bit Linux library in the 32-bit run (above 1, the DLL under wine is slower).

### Every library, per shape, 64-bit

Fastest rounds.

![parse throughput](plots/throughput-parse.png)
![parse + free throughput](plots/throughput-lifecycle.png)

{library_tables(r64)}
### Every library, per shape, 32-bit

Fastest rounds.

{library_tables(r32) if r32 else "not run"}
### Real XML files installed by Debian

The *.xml files of 10 KB to 1 MB under /usr/share, ordered by size; of those that every library parses
(QJXMLPsr to the root's end), eight spread evenly over the sizes. Which files they are depends on what the
machine has installed. Ratios to pugixml ("fastest / median"), 64-bit:

{files_table(r64)}

32-bit:

{files_table(r32) if r32 else "not run"}

## QJXMLPsr in the two widths

QJXMLPsr's own fastest times in the 64-bit and in the 32-bit build, same documents:

{widths_table(r64, r32) if r32 else "not run"}

## Time against size

Each generated shape at 1, 2, 4 … 64 MB, QJXMLPsr with the ordinary and with the moving heap, pugixml
beside them, 3 rounds of every size. A round goes over all the sizes of a shape in turn, each size after
one untimed life of its own document (so that its heap is as its own lives leave it), and a stretch of
the slow mode reaches every size alike. A ratio time(2n)/time(n) near 2 is linear. Single pairs move with
the machine: the caches (a document of a few MB and its tree fit in the last-level cache, larger ones do
not), page faults on fresh memory, and other work on a shared machine; pugixml's pairs, in the same runs,
show how much. "fitted" is 2 to the slope of log time against log size over all seven sizes (least
squares), the ratio that the whole series shows, on the fastest rounds, with the medians' beside it
("fastest / median"); the target is read on the fastest. The pairs and the times are the fastest rounds'.

The free rows' jump at 64 MB is the C heap handing memory back to the system. The report runs on a
thread, whose glibc arena grows in heaps of 64 MB: a free that empties one unmaps it, one that leaves
more than the trim threshold free at the top hands that back (madvise), and a block over the mmap
threshold is unmapped by itself. A 64 MB tree's free may do that, a 32 MB one's does not; which do
depends on what the heap held before. strace shows, per free at 64 MB: for wide, the root's list of 7
million children unmapped; for records, when this section runs alone, a 64 MB heap unmapped and 63 MB
handed back (not after the other sections); for pugixml, in every shape, its 64 MB copy of the text
unmapped. The section alone, run with MALLOC_TRIM_THRESHOLD_=2^40 and MALLOC_MMAP_THRESHOLD_=32 MB (set
alone, the first holds the second at 128 KB): QJXMLPsr's fastest 64 MB frees took 0.43 ms (records) and
0.84 ms (wide), against 7.8 and 6.3 ms without them; pugixml's, 6.9 and 8.1 ms, did not change.

{scaling_table(r64)}

![time against size](plots/time-against-size.png)

## Hostile shapes at n and 2n

QJXMLPsr alone, each case at n and 2n, with the ordinary heap and with the moving heap (median of 3, or
one run when a run takes over a second; a case over 30 s at n is run neither at 2n nor with the moving
heap). Everything runs on a thread with a 1 GB stack, so that deep trees measure time, not the stack.

{hostile_table(r64, before)}

Add(…, unique = 1) in a loop is quadratic by its definition (each addition searches the list), so it is
not among these.

## Other benchmarks

`parse_bench`, `write_bench` and `query_bench` (Google Benchmark, built with the `bench` preset) time single
operations in isolation: `build/bench/bench/parse_bench`, etc.
""")
    with open(os.path.join(output_dir, "README.md"), "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
