"""Distance designs seeded from the shipped tables.

A chart whose descriptor says `"seed": "shipped"` is designed from the table
it ships: where every statement of the charts designed together holds on
the shipped tables, each chart's rows are its shipped rows, literal for
literal, so regenerating gives the table back byte for byte (other designs
read it as their `like` rows). Where some statement fails, the rows it
names are designed again by `DistanceDesign`, shaped like their own shipped
rows (`like`: the charts themselves, unless the caller names others), every
other row given as it is shipped, and laid on the lattice of the stated
decimals where a `precision` statement gives them (`lattice`); a
chart-wide statement that names no row has every row of its charts designed
again. A statement against another chart at named temperatures names only
the rows whose own pair misses it, and those rows (named by nothing else)
keep their shipped pieces but the ones within a piece of those temperatures,
pinned inside the bounds (`against_other_chart`).

    tables = seeded.seeded(["LOW", "HIGH"])   # {chart: {curve: pieces}}
    tables = seeded.again(["LOW", "HIGH"], ROWS, like=[...])   # those rows from a new base

`run.designed` calls it for charts so marked. A chart whose descriptor
says `"seed": "mended"` is not designed at all: its shipped rows only get
the steps after a design its descriptor asks for (`mended`), for rows that
hold their statements but the ones those steps are for."""
import importlib
import os
import re
from fractions import Fraction as F

from ..statements import catalogue
from ..core import descriptor, table
from ..verify import verifier
from . import lattice_decimals
from . import against_other_chart
from .passes import move_into_other_bounds, mend_into_sense
from .like_tables import file_at_commit, shipped_table
from .passes.adjust_on_lattice import statement_curves

COEFS = ("c0", "c1", "c2", "c3", "c4")
EXACT = "0.00005"  # the pin's tolerance of a value stated exactly


def wanted(charts):
    """Whether these charts are designed from their shipped tables."""
    return any(descriptor.exists(c) and descriptor.load(c).data.get("seed") == "shipped" for c in charts)


def mending(charts):
    """Whether these charts are made from their shipped tables by the steps after a design alone
    (`"seed": "mended"`)."""
    return any(descriptor.exists(c) and descriptor.load(c).data.get("seed") == "mended" for c in charts)


def mended(charts):
    """{chart: {curve: pieces}}: the shipped rows given the steps after a design that the descriptors ask
    for (rows out of a stated order moved, `orders_lift`; dips the sheet does not state taken out, `dips`),
    each move kept only where every statement that held still holds; nothing designed again, so a table
    whose rows no step moves is written back byte for byte."""
    from .passes import remove_dips
    tables = {chart: literals(chart) for chart in charts}
    tables = move_into_other_bounds.in_order(charts, tables)
    return remove_dips.mended(charts, tables)


def literals(chart, ref=None):
    """{curve: [{c0..c4: literal}]} of the chart's shipped table (with `ref`, as committed there), the literals as
    written."""
    out = descriptor.load(chart).output
    text = open(file_at_commit(ref, out) if ref else os.path.join(catalogue.REPO, out), encoding="utf-8").read()
    pcs = {m.group(1): [dict(zip(COEFS, (v.strip() for v in p.split(","))))
                        for p in re.findall(r"\{([^{}]*)\}", m.group(2))]
           for m in re.finditer(r"constexpr zarn::Piece kPc_(\w+)\[\] = \{(.*?)\n\};", text, re.S)}
    return {m.group(2): pcs[m.group(1)] for m in re.finditer(r"kPc_(\w+)\}, // (\S+)", text)}


def missed(charts):
    """[(id, curves)] of the statements (not pending, not in conflict) the shipped tables miss."""
    out = []
    for chart in charts:
        cat, mod, tab = catalogue.load(chart), importlib.import_module("charts." + chart), shipped_table(chart)
        for s in cat["statements"]:
            if not (s.get("pending") or s.get("conflict") or _held(s, tab, mod)):
                named = against_other_chart.rows(s, tab, lambda t, tab=tab, mod=mod: _held(t, tab, mod))
                if named == set():  # a crossing against another chart naming no row: none of these to move
                    print("  not held on the shipped table, no row named: %s" % s["id"])
                    continue
                out.append((s["id"], statement_curves(s) if named is None else named, against_other_chart.places(s)))
    return out


_held = verifier.holds


def seeded(charts, **kw):
    """{chart: {curve: pieces}}: the shipped rows where every statement holds on them, else the rows the
    missed statements name designed again around their shipped rows (the keywords those of DistanceDesign)."""
    shipped = {chart: literals(chart) for chart in charts}
    rows = {c: pcs for chart in charts for c, pcs in shipped[chart].items()}
    again, whole, near = set(), set(), {}
    misses = missed(charts)
    for sid, names, places in misses:
        print("  not held on the shipped table: %s" % sid)
        named = names & set(rows) or set(rows)
        again |= named
        for c in named:
            if places is None:
                whole.add(c)
            else:
                near.setdefault(c, set()).update(places)
    if not again:
        return shipped
    lifted = move_into_other_bounds.seeded(charts, shipped, [sid for sid, _, _ in misses])  # only bounds missed: lifted
    if lifted is not None:
        return lifted
    mended = mend_into_sense.seeded(charts, shipped, [sid for sid, _, _ in misses])  # only its sense missed: mended
    if mended is not None:
        return mended
    return _again(charts, shipped, again, whole, near, **kw)


def again(charts, names, ends=False, **kw):
    """{chart: {curve: pieces}}: the rows `names` designed again, from a new base (`like`: the charts whose rows
    shape it, the charts themselves unless named), every other row as shipped, whatever holds on the shipped
    tables; with `ends`, each named row keeps its shipped end line beyond its top breakpoint (the pieces up to it
    designed again to meet it); the statements on those rows the new rows miss are printed."""
    shipped = {chart: literals(chart) for chart in charts}
    rows = {c: pcs for chart in charts for c, pcs in shipped[chart].items()}
    unknown = sorted(set(names) - set(rows))
    if unknown:
        raise KeyError("no such rows: %s" % ", ".join(unknown))
    kept = {c: {len(rows[c]) - 1: rows[c][-1]} for c in names} if ends else {}
    return _again(charts, shipped, set(names), set(names), {}, kept=kept, **kw)


def _again(charts, shipped, again, whole, near, kept=None, **kw):
    """The rows `again` designed again around the base `like` gives (those of `whole` whole, the others only
    within a piece of their places in `near`, and each of `kept` ({curve: {piece: coefficients}}) with those
    pieces as they are), every other row as shipped."""
    from .design import DistanceDesign
    rows = {c: pcs for chart in charts for c, pcs in shipped[chart].items()}
    kw.setdefault("like", charts)
    kw.setdefault("sparse", True)
    d = DistanceDesign(charts, **kw)
    given_as_shipped(d, rows, again)
    for c in again - whole:  # bounded at some temperatures only: the row keeps its pieces away from them
        if c in d.shapes:
            free = against_other_chart.near_pieces(d.bp[c], near[c])
            d.given[c] = {i: {k: v for k, v in p.items() if k != "c4" or float(v)}
                          for i, p in enumerate(rows[c]) if i not in free}
    for c, pcs in (kept or {}).items():
        if c in d.shapes:
            d.given.setdefault(c, {}).update({i: {k: v for k, v in p.items() if k != "c4" or float(v)}
                                              for i, p in pcs.items()})
    shipped_tab = {c: t for chart in charts for t in [shipped_table(chart)] for c in t.curves}
    d.extra += against_other_chart.pins(d, again, lambda c, x: shipped_tab[c](c, x))  # bounds by another chart
    out = d.run()
    if any(s["kind"] == "precision" for cat in d.cats for s in cat["statements"]):  # the stated decimals
        out = lattice_decimals.on_lattice(d, out)[0]
    for name in d.missed:  # the pins of the rows designed again (the given rows are as shipped)
        if any(re.search(r"(^|[ .])%s($|[ .])" % re.escape(c), name) for c in again):
            print("  missed: %s" % name)
    out = {chart: {c: shipped[chart][c] if c not in again else out[c] for c in shipped[chart]} for chart in charts}
    for sid in still_missed(d, out, again):
        print("  not held on the design: %s" % sid)
    return out


def given_as_shipped(d, rows, again):
    """The design `d` with its stated values pinned exactly (`_exact_pins`) and every row of `rows` but those in
    `again` given as shipped, piece by piece."""
    _exact_pins(d)
    for pcs in d.given.values():  # a given piece written without its zero terms, as the lattice reads it
        for p in pcs.values():
            for k in ("c0", "c1", "c2"):
                p.setdefault(k, "0")
    for c, pcs in rows.items():
        if c not in again and c in d.shapes:
            d.given[c] = {i: {k: v for k, v in p.items() if k != "c4" or float(v)} for i, p in enumerate(pcs)}


def _exact_pins(d):
    """The fit weighs a pin by its tolerance: a value stated exactly (tol 0) on a row designed again gets
    EXACT for its pin (the statements themselves are checked as written)."""
    import copy
    d.cats = copy.deepcopy(d.cats)
    for cat in d.cats:
        for s in cat["statements"]:
            if s["kind"] in ("value", "combo", "meet") and F(s.get("tol", "1")) == 0:
                s["tol"] = EXACT


def still_missed(d, out, again):
    """The statements on the rows designed again (or on no row) the designed tables miss."""
    from fractions import Fraction as F
    rows = {c: (d.bp.get(c, []), [[F(p.get(k, "0")) for k in COEFS] for p in pcs])  # a fixed row holds no breakpoint
            for tables in out.values() for c, pcs in tables.items()}
    tab = table.Table.of(rows)
    tab.order.update({c: d.shapes[c]["order"] for c in rows if c in d.shapes})
    tab.below = {c for c in rows if d.shapes.get(c, {}).get("select") == "below"}
    left = []
    for cat in (catalogue.load(c) for c in d.charts):
        mod = importlib.import_module("charts." + cat["chart"])
        for s in cat["statements"]:
            names = {p[0] for p in against_other_chart.compared(s)} if against_other_chart.against(s) else statement_curves(s)
            if s.get("pending") or s.get("conflict") or (names and not names & again):
                continue
            if not _held(s, tab, mod):
                left.append(s["id"])
    return left
