"""Tables kept as files: the shipped table a design starts from, the rows kept
between runs, and the designed table written into the catalogue and as literals."""
from fractions import Fraction as F

from ..core import table as core_table, poly
from .vocabulary import dec


def keep(desc, table):
    """The table so far, kept in the temporary directory (`ZARN_SEED_FILE`
    takes it up again should a later step fail or the run be stopped)."""
    import os
    import tempfile
    write_seed(os.path.join(tempfile.gettempdir(), "%s_design.json" % desc.chart), _written(table))


def _written(table):
    """The rows of the table that have exact decimals (a row not designed yet, off them, is left out: a run taken
    up again designs its band afresh)."""
    out = {}
    for c, (bp, pcs) in table.items():
        try:
            [dec(x) for x in bp] + [dec(v) for p in pcs for v in p]
            out[c] = (bp, pcs)
        except ValueError:
            pass
    return out


def keep_and_stop_if_undone(desc, table):
    """The table kept, and stopped before the catalogue or the table file is touched while a band still
    has rows off the decimals (seed rows of a band no design was found for): the kept rows take it up."""
    keep(desc, table)
    undone = sorted({b for b in desc.bands for sl in desc.slots if desc.curve(b, sl) not in _written(table)})
    if undone:
        raise SystemExit("%s: no design for band%s %s; the designed rows are kept (ZARN_SEED_FILE takes them up)"
                         % (desc.chart, "s" if len(undone) > 1 else "", ", ".join(map(str, undone))))


def into_catalogue(cat, table, order):
    """Our rows' breakpoints and degrees as the catalogue's shape statements,
    and the places of our bumps where a number of them is stated."""
    for s in cat["statements"]:
        rule = s.get("quadratic_rule") if s["kind"] == "census" else None
        if rule and "bump_count" in rule:
            bp_of = lambda c, i: table[c][0][i - 1] if i else None
            rule["bumps"] = [[c, dec(bp_of(c, i)), dec(table[c][0][i])] for c in s["curves"]
                             for i, p in enumerate(table[c][1]) if poly.degree(p) == 2 and p[2] < 0]
    given = {s["curve"] for s in cat["statements"] if s["kind"] == "shape" and s.get("given")}
    cat["statements"] = [s for s in cat["statements"] if not (s["kind"] == "shape" and not s.get("given"))]
    for c, (bp, pcs) in sorted(table.items()):
        if c not in given:
            cat["statements"].append({"id": "%s.shape.%s" % (cat["chart"], c), "kind": "shape",
                                      "source": "row %s: breakpoints and degrees of our table" % c, "curve": c,
                                      "bp": [dec(x) for x in bp], "degrees": [poly.degree(p) for p in pcs],
                                      "order": order, "origin": "physical"})


def literals(cat, table):
    """Coefficient literals per curve; a curve given in full keeps its literals as written."""
    out = {c: [{"c%d" % k: dec(v) for k, v in enumerate(p) if v != 0} or {"c0": "0"} for p in pcs]
           for c, (bp, pcs) in table.items()}
    for s in cat["statements"]:
        if s["kind"] == "piece":
            out[s["curve"]][s["index"]] = dict(s["coefs"])
    return out


def read_seed(path):
    """{curve: (bp, pieces)} kept between runs (per curve its breakpoints and
    pieces as exact decimals), or None when there is none."""
    import json
    import os
    if not os.path.exists(path):
        return None
    raw = json.load(open(path))
    return {c: ([F(b) for b in r["bp"]], [[F(v) for v in p] for p in r["pieces"]]) for c, r in raw.items()}


def write_seed(path, table):
    """The table written whole or not at all: the text is made before the file is touched, and the file
    replaced in one step, so a row off the decimals or a stopped run never leaves a kept table cut short."""
    import json
    import os
    text = "{\n" + ",\n".join(
        "%s: %s" % (json.dumps(c), json.dumps({"bp": [dec(b) for b in bp],
                                               "pieces": [[dec(v) for v in p] for p in pcs]}))
        for c, (bp, pcs) in sorted(table.items())) + "\n}\n"
    with open(path + ".part", "w") as f:
        f.write(text)
    os.replace(path + ".part", path)


def shipped(cat_or_path):
    """{curve: (bp, pieces)} of a table file (relative to the repository)."""
    import os
    from ..statements import catalogue
    tab = core_table.Table(os.path.join(catalogue.REPO, cat_or_path))
    return {c: (bp, [list(p) for p in pcs]) for c, (bp, pcs) in tab.curves.items()}


def value_seed(desc, cat):
    """{curve: (bp, pieces)}: a smooth seed through the catalogue's stated
    values, for a chart with no related table to start from. A curve with
    values at two or more temperatures runs straight between them (level
    beyond); one with a single value takes the shape of the nearest band's
    same row that has several, moved to pass through it (level through it
    where no band has several); a curve without
    values lies between the nearest bands above and below that have them."""
    pts = {}
    for s in cat["statements"]:
        if s["kind"] == "value" and not s.get("pending") and not s.get("conflict"):
            pts.setdefault(s["curve"], {})[F(s["x"])] = F(s["value"])

    def line(p):
        xs = sorted(p)
        return lambda x: p[xs[0]] if x <= xs[0] else p[xs[-1]] if x >= xs[-1] else next(
            p[a] + (p[b] - p[a]) * (x - a) / (b - a) for a, b in zip(xs, xs[1:]) if a <= x <= b)

    g = desc.data["grid"]
    grid = [F(g["from"]) + F(g["step"]) * j for j in range(int((F(g["to"]) - F(g["from"])) / F(g["step"])) + 1)]
    bands = desc.bands
    out = {}
    for slot in desc.slots:
        curves = {b: desc.curve(b, slot) for b in bands}
        full = [b for b in bands if len(pts.get(curves[b], {})) >= 2]
        fn = {}
        for b in bands:
            p = pts.get(curves[b], {})
            if len(p) >= 2:
                fn[b] = line(p)
            elif len(p) == 1 and full:
                (x0, v0), = p.items()
                ref = line(pts[curves[min(full, key=lambda r: abs(r - b))]])
                fn[b] = (lambda ref, x0, v0: lambda x: ref(x) + v0 - ref(x0))(ref, x0, v0)
            elif len(p) == 1:  # no band states this row at two temperatures: level through its value
                fn[b] = (lambda v0: lambda x: v0)(next(iter(p.values())))
        for b in bands:
            if b in fn:
                continue
            below = [r for r in fn if r < b]
            above = [r for r in fn if r > b]
            if below and above:
                lo, hi = max(below), min(above)
                w = F(b - lo, hi - lo)
                fn[b] = (lambda f, h, w: lambda x: f(x) * (1 - w) + h(x) * w)(fn[lo], fn[hi], w)
            elif below or above:
                fn[b] = fn[max(below) if below else min(above)]
            else:
                fn[b] = lambda x: F(0)
        for b in bands:
            ks = [fn[b](x) for x in grid]
            pcs = [[ks[0], 0, 0, 0, 0]]
            for a, z, ka, kz in zip(grid, grid[1:], ks, ks[1:]):
                s = (kz - ka) / (z - a)
                pcs.append([ka - s * a, s, 0, 0, 0])
            pcs.append([ks[-1], 0, 0, 0, 0])
            out[curves[b]] = (list(grid), [[F(v) for v in p] for p in pcs])
    return out
