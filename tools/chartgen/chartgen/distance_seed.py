"""Distance designs seeded from the shipped tables.

A chart whose descriptor says `"seed": "shipped"` is designed from the table
it ships: where every statement of the charts designed together holds on
the shipped tables, each chart's rows are its shipped rows, literal for
literal, so regenerating gives the table back byte for byte (other designs
read it as their `like` rows). Where some statement fails, the rows it
names are designed again by `DistanceDesign`, shaped like their own shipped
rows (`like`: the charts themselves, unless the caller names others), every
other row given as it is shipped, and laid on the lattice of the stated
decimals where a `precision` statement gives them (`distance_lattice`); a
chart-wide statement that names no row has every row of its charts designed
again.

    tables = distance_seed.seeded(["LOW", "HIGH"])   # {chart: {curve: pieces}}

`distance.designed` calls it for charts so marked."""
import importlib
import os
import re

from . import catalogue, descriptor, distance_lattice, verify
from .distance_finish import _curves

COEFS = ("c0", "c1", "c2", "c3", "c4")


def wanted(charts):
    """Whether these charts are designed from their shipped tables."""
    return any(descriptor.exists(c) and descriptor.load(c).data.get("seed") == "shipped" for c in charts)


def literals(chart):
    """{curve: [{c0..c4: literal}]} of the chart's shipped table, the literals as written."""
    text = open(os.path.join(catalogue.REPO, descriptor.load(chart).output), encoding="utf-8").read()
    pcs = {m.group(1): [dict(zip(COEFS, (v.strip() for v in p.split(","))))
                        for p in re.findall(r"\{([^{}]*)\}", m.group(2))]
           for m in re.finditer(r"constexpr zarn::Piece kPc_(\w+)\[\] = \{(.*?)\n\};", text, re.S)}
    return {m.group(2): pcs[m.group(1)] for m in re.finditer(r"kPc_(\w+)\}, // (\S+)", text)}


def _table(chart):
    """The chart's shipped table with the curves it reads from the charts it shares (as the verifier reads it)."""
    tab = verify.Table(os.path.join(catalogue.REPO, descriptor.load(chart).output))
    for other in catalogue.load(chart).get("shared", []):
        more = verify.Table(os.path.join(catalogue.REPO, descriptor.load(other).output))
        for c, curve in more.curves.items():
            tab.curves.setdefault(c, curve)
            tab.order.setdefault(c, more.order[c])
        tab.below |= more.below
    return tab


def missed(charts):
    """[(id, curves)] of the statements (not pending, not in conflict) the shipped tables miss."""
    out = []
    for chart in charts:
        cat, mod, tab = catalogue.load(chart), importlib.import_module("charts." + chart), _table(chart)
        for s in cat["statements"]:
            if not (s.get("pending") or s.get("conflict") or _held(s, tab, mod)):
                out.append((s["id"], _curves(s)))
    return out


def _held(s, tab, mod):
    try:
        return verify.check(s, tab, mod)[0]
    except (KeyError, ValueError, IndexError, ZeroDivisionError):  # a table lacking what it reads
        return False


def seeded(charts, **kw):
    """{chart: {curve: pieces}}: the shipped rows where every statement holds on them, else the rows the
    missed statements name designed again around their shipped rows (the keywords those of DistanceDesign)."""
    from .distance import DistanceDesign
    shipped = {chart: literals(chart) for chart in charts}
    rows = {c: pcs for chart in charts for c, pcs in shipped[chart].items()}
    again = set()
    for sid, names in missed(charts):
        print("  not held on the shipped table: %s" % sid)
        again |= names & set(rows) or set(rows)
    if not again:
        return shipped
    kw.setdefault("like", charts)
    kw.setdefault("sparse", True)
    d = DistanceDesign(charts, **kw)
    for c, pcs in rows.items():
        if c not in again and c in d.shapes:
            d.given[c] = {i: {k: v for k, v in p.items() if k != "c4" or float(v)} for i, p in enumerate(pcs)}
    out = d.run()
    if any(s["kind"] == "precision" for cat in d.cats for s in cat["statements"]):  # the stated decimals
        out = distance_lattice.on_lattice(d, out)[0]
    for name in d.missed:  # the pins of the rows designed again (the given rows are as shipped)
        if any(re.search(r"(^|[ .])%s($|[ .])" % re.escape(c), name) for c in again):
            print("  missed: %s" % name)
    out = {chart: {c: shipped[chart][c] if c not in again else out[c] for c in shipped[chart]} for chart in charts}
    for sid in _still(d, out, again):
        print("  not held on the design: %s" % sid)
    return out


def _still(d, out, again):
    """The statements on the rows designed again (or on no row) the designed tables miss."""
    from fractions import Fraction as F
    rows = {c: (d.bp[c], [[F(p.get(k, "0")) for k in COEFS] for p in pcs])
            for tables in out.values() for c, pcs in tables.items()}
    tab = verify.Table.of(rows)
    tab.order = {c: d.shapes[c]["order"] for c in rows}
    tab.below = {c for c in rows if d.shapes[c].get("select") == "below"}
    left = []
    for cat in d.cats:
        mod = importlib.import_module("charts." + cat["chart"])
        for s in cat["statements"]:
            if s.get("pending") or s.get("conflict") or (_curves(s) and not _curves(s) & again):
                continue
            if not _held(s, tab, mod):
                left.append(s["id"])
    return left
