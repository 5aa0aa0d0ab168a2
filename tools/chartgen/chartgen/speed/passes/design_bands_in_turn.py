"""Bands designed in turn (`ZARN_DESIGN_TURN=B,B,..`): where the rows of
neighbouring bands are ordered against each other over a stretch (a band no
lower than the band beneath), a band solved against its neighbours as they
stand cannot move where both lie on the wrong side of it. In turn, each band
of the list is solved against the table as designed so far; the orders
between it and a band still to come in the list are left to that band's
turn, and the stated values the orders reach from other rows bound it where
they reach it (`chain_bounds`), so that no later band is left between a
stated value and a band designed before it. A band whose whole program
finds no rows is mended with its rows free but those no statement moved
(the rows that miss and their neighbours, `speed.passes.solve_missed_rows_again`); a band neither
finds is kept as it is and the turn goes on."""
from fractions import Fraction as F

from ...core import table as core_table
from ...verify import verifier
from ..vocabulary import dec
from . import take_neighbour_pieces


NEAR = 2  # kt: a bound the table's row lies further inside than this is left out (it binds no design near it)


def chain_bounds(cat, curves, table=None, order="HighFirst", extra=()):
    """One-sided `range` statements at single temperatures on `curves`: a
    stated value of a row passed on through the chart's `order` statements
    (upper at or above lower plus margin over a stretch), the margins added
    along the way: a row below a stated row at a temperature inside the
    order's stretch is at most that value less the margin, a row above it at
    least the value plus the margin."""
    key = (id(cat), id(extra))
    if key not in _SPREAD:
        _SPREAD.clear()
        _SPREAD[key] = _reached(cat, extra)
    most, least = _SPREAD[key]
    want = set(curves)
    if table is not None:  # only the bounds the rows as they stand come near
        tab = core_table.Table.of({c: table[c] for c in curves if c in table}, order)
        near = lambda c, x, v, sign: c not in tab.curves or sign * (tab(c, x) - v) < NEAR
        most = {k: v for k, v in most.items() if k[0] not in want or near(k[0], k[1], v, -1)}
        least = {k: v for k, v in least.items() if k[0] not in want or near(k[0], k[1], v, 1)}
    out = []
    for (c, x), v in sorted(most.items()):
        if c in want:
            out.append(_bound(cat, c, x, "max", v))
    for (c, x), v in sorted(least.items()):
        if c in want:
            out.append(_bound(cat, c, x, "min", v))
    return [s for s in out if s]


_SPREAD = {}  # the bounds of one catalogue and one set of other bounds, reached once a turn


def _reached(cat, extra):
    live = [s for s in cat["statements"] if not s.get("pending") and not s.get("conflict")]
    orders = [s for s in live if s["kind"] == "order" and "upper" in s and "lower" in s]
    up_of, down_of = {}, {}
    for s in orders:
        up_of.setdefault(s["lower"], []).append(s)
        down_of.setdefault(s["upper"], []).append(s)
    most, least = {}, {}  # (curve, x) -> bound
    for s in live:
        if s["kind"] != "value":
            continue
        x, v, tol = F(s["x"]), F(s["value"]), F(s.get("tol", "0"))
        _spread(most, (s["curve"], x), v + tol, down_of, "lower", -1)
        _spread(least, (s["curve"], x), v - tol, up_of, "upper", 1)
    for s in extra:  # bounds of another kind on rows, passed on alike
        x = F(s["lo"])
        if "max" in s:
            _spread(most, (s["curve"], x), F(s["max"]), down_of, "lower", -1)
        if "min" in s:
            _spread(least, (s["curve"], x), F(s["min"]), up_of, "upper", 1)
    return most, least


def _spread(bounds, start, v, edges, other, sign):
    """Bounds reached from a stated value along the orders, breadth first;
    only a bound tighter than one already known goes on."""
    todo = [(start, v)]
    first = True
    for _ in range(100000):  # the orders' margins add up along a chain; a loop of them gives no new bound
        if not todo:
            break
        (c, x), v = todo.pop()
        if not first:
            known = bounds.get((c, x))
            if known is not None and (known <= v if sign < 0 else known >= v):
                continue
            bounds[(c, x)] = v
        first = False
        for s in edges.get(c, []):
            if F(s["lo"]) <= x <= F(s["hi"]):
                todo.append(((s[other], x), v + sign * F(s["margin"])))


def _bound(cat, c, x, side, v):
    stated = [s for s in cat["statements"] if s["kind"] == "value" and s["curve"] == c and F(s["x"]) == x]
    if stated:  # the row's own value holds it already
        return None
    return {"id": "turn.%s.%s.%s" % (c, side, dec(x)), "kind": "range", "source": "a stated value through the orders",
            "curve": c, "lo": dec(x), "hi": dec(x), side: dec(v)}


_MIRRORED = {}


def bands(env):
    """The bands of `ZARN_DESIGN_TURN`, in its order; [] without it."""
    return [int(b) for b in env.get("ZARN_DESIGN_TURN", "").split(",") if b.strip()]


def for_band(cat, desc, band, later, table=None):
    """The catalogue a band's turn reads: the orders between its rows and a
    band still to come left to that band, and the chain bounds on its rows."""
    mine = {desc.curve(band, s) for s in desc.slots}
    theirs = {desc.curve(b, s) for b in later for s in desc.slots}
    out = []
    for s in cat["statements"]:
        if s["kind"] == "order" and "upper" in s and not s.get("pending") and \
                ({s["upper"], s["lower"]} & mine) and ({s["upper"], s["lower"]} & theirs):
            s = dict(s, pending="left to the band to come")
        out.append(s)
    if table is None:
        return dict(cat, statements=out + chain_bounds(cat, sorted(mine)))
    if "every" not in _MIRRORED:  # the other charts' tables do not change within a turn
        _MIRRORED["every"] = mirrored(desc, desc.curves(), table, near=None)
    every = _MIRRORED["every"]  # what the other charts bind, passed on through the orders
    return dict(cat, statements=out + chain_bounds(cat, sorted(mine), table, desc.sum_order, every)
                + mirrored(desc, sorted(mine), table))


def design(desc, cat, table, turn, time_limit, log):
    """Each band of `turn` solved in that order against the table so far;
    the table, changed where a band found rows."""
    from ..band_program import Designer
    from ..geometry import counts, failing, first_forms
    from ..seed_files import keep
    for i, band in enumerate(turn):
        curves = [desc.curve(band, s) for s in desc.slots]
        mine = for_band(cat, desc, band, turn[i + 1:], table)
        rows = {c: table[c] for c in curves}
        before = failing(mine, rows, curves, desc.sum_order)
        across = _across_missed(mine, table, curves, desc.sum_order)
        if not before and not across:
            log("band %d: holds in turn, kept" % band)
            continue
        by_id = {s["id"]: s for s in mine["statements"]}
        across |= {(by_id[sid]["curve"], F(by_id[sid]["lo"]), F(by_id[sid]["hi"])) for sid, _ in before
                   if sid.startswith("turn.")}
        mine = _released(mine, desc.chart, across)
        own = {d: n for d, n in counts(rows, curves).items() if d <= 3}
        got, msg = Designer(desc, mine, table).band(band, time_limit=time_limit, targets=own,
                                                     form_targets=first_forms(mine, desc, band, rows))
        free = {c for c, lo, hi in across} | {c for c in curves if any(c in sid for sid, _ in before)}
        if got is None and take_neighbour_pieces.offered(desc):
            with_pieces = take_neighbour_pieces.with_taken(
                desc, mine, table, curves, free | take_neighbour_pieces.read_rows(mine, [sid for sid, _ in before], curves), log)
            if with_pieces is not None:
                got, msg = Designer(desc, with_pieces, table).band(
                    band, time_limit=time_limit, targets=own, form_targets=first_forms(with_pieces, desc, band, rows))
                if got is None:
                    log("band %d: no design with the neighbour pieces either (%s)" % (band, msg))
        if got is None:
            log("band %d: no design in turn (%s); mended near what it misses" % (band, msg))
            got = _mended(desc, mine, table, band, curves, free, own, time_limit, log)
        if got is None:
            log("band %d: kept as it was" % band)
            continue
        left = failing(mine, got, curves, desc.sum_order) + sorted(
            _across_missed(mine, dict(table, **got), curves, desc.sum_order))
        log("band %d: designed in turn, %d statements missed%s" % (band, len(left), (": %s" % left[:3]) if left else ""))
        table.update(got)
        keep(desc, table)  # a stopped turn goes on from here (ZARN_SEED_FILE)
    return table


def _mended(desc, cat, table, band, curves, free, own, time_limit, log):
    from . import solve_missed_rows_again
    from ..band_program import Designer
    slots = [i for i, c in enumerate(curves) if c in free]
    if not slots:  # no row named by what the band misses: nothing to mend, and no variable to solve for
        log("band %d: no rows to mend" % band)
        return None
    near = {curves[j] for i in slots for j in range(max(0, i - solve_missed_rows_again.RADIUS),
                                                    min(len(curves), i + solve_missed_rows_again.RADIUS + 1))}
    kept = solve_missed_rows_again.keep_rows_outside(desc, cat, table, curves, near)
    for targets in (own, None):  # its own pieces by degree first, then any its census allows
        got, msg = Designer(desc, kept, table).band(band, time_limit=time_limit, targets=targets)
        if got is not None:
            return got
        log("band %d: no mended rows (%s)" % (band, msg))
    return None


def _across_missed(cat, table, curves, order):
    """The stretches of the rows of `curves` that an order against another
    band's row misses: {(curve, lo, hi)}."""
    tab = core_table.Table.of(table, order)
    cs = set(curves)
    out = set()
    for s in cat["statements"]:
        if s["kind"] != "order" or "upper" not in s or s.get("pending") or s.get("conflict"):
            continue
        pair = {s["upper"], s["lower"]}
        if len(pair & cs) != 1 or not pair <= set(table):
            continue
        ok, _ = verifier.check(s, tab, None)
        if not ok:
            out |= {(c, F(s["lo"]), F(s["hi"])) for c in pair & cs}
    return out


def _released(cat, chart, missed):
    """The catalogue without the seed's fixed pieces (`seed_elements`) that
    overlap a stretch a row misses: those rows may move there."""
    def overlaps(s):
        a, b = F(s["lo"]), F(s["hi"])
        return any(c == s["curve"] and lo <= b and a <= hi for c, lo, hi in missed)
    seeded = chart + ".seed."
    return dict(cat, statements=[s for s in cat["statements"]
                                 if not (s["kind"] == "piece_between" and s["id"].startswith(seeded) and overlaps(s))])


def mirrored(desc, curves, table, near=NEAR):
    """One-sided `range` statements at single temperatures on `curves`: what
    the other charts' catalogues state against this chart's rows (a
    `cross_between` of their row less ours within its bounds, a
    `cross_order` of their row on one side of ours), read on their shipped
    tables, so that a band designed here leaves their statements holding.
    Only the bounds the rows as they stand come within NEAR of are kept."""
    import glob
    import json
    import os
    from ...statements import catalogue
    from ...core import descriptor
    from ...statements.shared import sample_points, compared
    from ..seed_files import shipped
    want = set(curves)
    tab = core_table.Table.of({c: table[c] for c in curves if c in table}, desc.sum_order)
    bounds = {}  # (curve, x, side, chart) -> value

    def add(c, x, side, v):
        k = (c, x, side, other["chart"])
        if k not in bounds or (v < bounds[k] if side == "max" else v > bounds[k]):
            bounds[k] = v
    for path in sorted(glob.glob(os.path.join(os.path.dirname(catalogue.path(desc.chart)), "*.json"))):
        other = json.load(open(path, encoding="utf-8"))
        if other.get("chart") == desc.chart:
            continue
        mine = [s for s in other.get("statements", []) if s.get("chart") == desc.chart and not s.get("pending")
                and not s.get("conflict") and s["kind"] in ("cross_between", "cross_order")]
        if not mine:
            continue
        theirs = core_table.Table.of(shipped(descriptor.load(other["chart"]).output), descriptor.load(other["chart"]).sum_order)
        for s in mine:
            lo, hi, step = F(s["lo"]), F(s["hi"]), F(s["step"])
            if s["kind"] == "cross_order":
                if s.get("curve") not in want or s.get("somewhere"):
                    continue
                for x in sample_points(lo, hi, s.get("closed", True), step):
                    add(s["curve"], x, "max" if s["side"] == "above" else "min", theirs(s["curve"], x))
                continue
            tol = F(s.get("tol", "0"))
            listed = {(e["curve"], F(e["x"]) if "x" in e else None) for e in s.get("outside", []) + s.get("equal", [])
                      if "from" not in e}
            spans = [e for e in s.get("outside", []) if "from" in e]
            for a, b in compared(s):
                if b not in want:
                    continue
                for x in sample_points(lo, hi, True, step):
                    if (a, x) in listed or (a, None) in listed or any(
                            e["curve"] == a and F(e["from"]) <= x and ("to" not in e or x <= F(e["to"])) for e in spans):
                        continue
                    w = theirs(a, x)
                    if "min" in s:
                        add(b, x, "min", w + F(s["min"]) - tol)
                    if "max" in s:
                        add(b, x, "max", w + F(s["max"]) + tol)
    out = []
    for (c, x, side, chart), v in sorted(bounds.items()):
        if near is not None and c in tab.curves and (tab(c, x) - v if side == "max" else v - tab(c, x)) < -near:
            continue
        out.append({"id": "turn.%s.%s.%s.%s" % (c, side, dec(x), chart), "kind": "range",
                    "source": "another chart's statement against this one", "curve": c, "lo": dec(x), "hi": dec(x),
                    side: dec(v)})
    return out
