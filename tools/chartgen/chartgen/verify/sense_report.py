"""Rows against the physical sense of a distance chart: a report, not a check.

A designer can lay a row that dips between two stated places where the data
sheet states no dip (a fitted quadratic whose vertex sinks between its
knots), or a band below the band beneath it where the sheet states no such
place, and no statement of the catalogue need catch either. `report` lists,
for each row of a chart, its deepest dip from -50 to 50 degC (how far it
falls from a value before it and rises again after) where it is deeper than
a threshold, with the statements of the falling kinds that name the row;
`inversions` lists each row that lies below the same slot of the band
beneath by more than a threshold, at its worst 5-degC grid temperature, with
the statements that name both rows."""
import json
import os
import re
from fractions import Fraction as F

from ..core import descriptor
from ..core.table import Table, chart_table
from ..statements import catalogue
from ..statements.shared import falls, outside_at

FALLING = {"fall", "largest_fall", "extreme_at", "behaviour_counts", "falling_pieces", "falling_rows", "monotone"}


def deepest(tab, cid, lo=F(-50), hi=F(50), step=F(1, 4)):
    """(depth, low T, from T, to T): the deepest fall of the row that it
    climbs out of again, each side read on a grid of `step` and at the
    ends and vertices the falls are made of."""
    xs = sorted({lo + k * step for k in range(int((hi - lo) / step) + 1)} |
                {x for r in falls(tab, cid, lo, hi, True, True) for x in (r[0], r[2])})
    vs = [tab(cid, x) for x in xs]
    best = (F(0), None, None, None)
    top_i = 0
    after = [0] * len(vs)
    for i in range(len(vs) - 1, -1, -1):
        after[i] = i if i == len(vs) - 1 or vs[i] >= vs[after[i + 1]] else after[i + 1]
    for i, v in enumerate(vs):
        if vs[i] > vs[top_i]:
            top_i = i
        depth = min(vs[top_i] - v, vs[after[i]] - v)
        if depth > best[0]:
            best = (depth, xs[i], xs[top_i], xs[after[i]])
    return best


def _chart(chart):
    cat = catalogue.load(chart)
    out = descriptor.load(chart).output if descriptor.exists(chart) else cat["output"]
    tab = Table(os.path.join(catalogue.REPO, out))
    own = list(catalogue.shapes(cat)) or list(tab.curves)
    return cat, tab, own


def _names_both(s, a, b, most=40):
    """A statement about few rows (not a chart-wide one) that names both."""
    text = json.dumps({k: v for k, v in s.items() if k not in ("source", "interpretation")})
    return '"%s"' % a in text and '"%s"' % b in text and len(re.findall(r'"b\d+\.s\d+"', text)) <= most


def inversions(chart, over=F(100)):
    """Lines of the rows of `chart` below the same slot of the band beneath
    by more than `over` at some 5-degC grid temperature from -50 to 50."""
    cat, tab, own = _chart(chart)
    slots = {}
    for cid in own:
        m = re.match(r"b0*(\d+)\.s0*(\d+)$", cid)
        if m:
            slots.setdefault(int(m.group(2)), []).append((int(m.group(1)), cid))
    lines = []
    for slot, rows in sorted(slots.items()):
        rows.sort()
        for (_, low), (_, high) in zip(rows, rows[1:]):
            short, at = min((tab(high, F(t)) - tab(low, F(t)), t) for t in range(-50, 51, 5))
            if -short > over:
                both = [s["id"] for s in cat["statements"] if _names_both(s, low, high)]
                lines.append("%s %s: %.1f ft below %s at %d degC%s" % (
                    chart, high, float(-short), low, at,
                    "; named with it by " + ", ".join(both[:4]) if both else "; no statement names both"))
    return lines


def report(chart, over=F(60)):
    """Lines of the rows of `chart` that dip by more than `over`."""
    cat, tab, own = _chart(chart)
    named = {}
    for s in cat["statements"]:
        if s["kind"] in FALLING:
            text = json.dumps({k: v for k, v in s.items() if k not in ("source", "interpretation")})
            for cid in own:
                if '"%s"' % cid in text:
                    named.setdefault(cid, []).append(s["id"])
    lines = []
    for cid in own:
        depth, at, a, b = deepest(tab, cid)
        if depth > over:
            lines.append("%s %s: dips %.1f ft at %.2f degC (falling from %.2f, rising to %.2f)%s" % (
                chart, cid, float(depth), float(at), float(a), float(b),
                "; named by " + ", ".join(named[cid]) if cid in named else "; no falling statement names it"))
    return lines


def against(chart):
    """Lines of every row that breaks the chart's own sense statements (`statements.physical_sense`): each row's largest fall
    outside its free spans, each pair's worst reversal outside its exception, each row's worst shortfall
    against the dry chart; empty where the catalogue has none."""
    from ..statements.shared import compared, falls_outside, least_diff
    cat = catalogue.load(chart)
    if not any(".sense." in s["id"] for s in cat["statements"]):
        return []
    tab = chart_table(cat, descriptor.load(chart))
    lines = []
    for s in cat["statements"]:
        if ".sense." not in s["id"]:
            continue
        if s["kind"] == "rises":
            for c, runs in falls_outside(tab, s).items():
                r = max(runs, key=lambda r: r[1] - r[3])
                lines.append("%s %s falls %.1f ft from %.2f to %.2f degC" % (
                    s["id"], c, float(r[1] - r[3]), float(r[0]), float(r[2])))
        elif s["kind"] == "pair_order":
            lo, hi, allow = F(s["lo"]), F(s["hi"]), F(s.get("allow", "0"))
            exc = {tuple(e["pair"]): e for e in s.get("exceptions", [])}
            for up, low in (tuple(p) for p in s["pairs"]):
                e = exc.get((up, low))
                spans = [(lo, hi)] if e is None else [(lo, F(e["from"]))] + ([(F(e["to"]), hi)] if "to" in e else [])
                worst = None
                for a, b in spans:
                    if b > a:
                        d = least_diff(tab, up, low, a, b)
                        if -d >= allow and (worst is None or d < worst[0]):
                            x = min((a + (b - a) * F(k, 400) for k in range(401)), key=lambda t: tab(up, t) - tab(low, t))
                            worst = (d, x)
                if worst:
                    lines.append("%s %s below %s by %.1f ft near %.1f degC%s" % (
                        s["id"], up, low, float(-worst[0]), float(worst[1]),
                        " (crossing from %s)" % e["from"] if e else ""))
        elif s["kind"] == "cross_between":
            other = tab.other(s["chart"])
            out = outside_at(s)
            for c, d in compared(s):
                xs = [t for t in _steps(F(s["lo"]), F(s["hi"]), F(s["step"])) if not out(c, t)]
                if out(c) or not xs:
                    continue
                x = min(xs, key=lambda t: tab(c, t) - other(d, t))
                short = other(d, x) - tab(c, x)
                if short > F(s["max"]):
                    lines.append("%s %s %.1f ft below %s at %s degC" % (s["id"], c, float(short), s["chart"], float(x)))
    return lines


def _steps(lo, hi, step):
    n = int((hi - lo) / step)
    return [lo + k * step for k in range(n + 1)] + ([hi] if lo + n * step < hi else [])
