"""Chart-wide counts of pieces by form, the constant pieces' values and lines counted by place.

Chart-wide counts of pieces by form, for the speed designer.

A chart may count its pieces over all its rows in ways no band states: the
lines one grid step wide, the sloped first pieces by slope (lines ending at
the band's first knot), the first pieces that are lines, the last pieces by
slope (a census's `hot_slopes`). Each of these is a form the band program
counts as an expression (`countable`, `form`), so a band can be asked for a
number of them; a row's first piece below the band's first knot is then
the row's choice (level, or a line of one of the slopes the chart counts
there: `heads`), unless a statement gives it."""
from fractions import Fraction as F

from ...core import poly
from .. import vocabulary


def _c1s(f):
    v = f.get("match", {}).get("c1")
    return None if v is None else {F(x) for x in (v if isinstance(v, list) else [v])}


def _first(f):
    return f.get("degree") == 1 and "lo" in f and f["lo"] is None and not set(f) - {"degree", "match", "lo", "hi",
                                                                                       "count"} \
        and set(f.get("match", {})) <= {"c1"}


def _narrow(f):
    return f.get("degree") == 1 and "span" in f and not set(f) - {"degree", "match", "span", "count"} \
        and set(f.get("match", {})) <= {"c1"}


def countable(f):
    """A first line (by slope, ending at a breakpoint) or a line of one
    width: forms the band program counts."""
    return _first(f) or _narrow(f)


def _chart_wide(cat, desc, kind):
    every = set(desc.curves())
    return [s for s in cat["statements"] if s["kind"] == kind and set(s.get("curves", [])) == every
            and not s.get("pending") and not s.get("conflict")]


def further_ramps(voc, step, out):
    """The vocabulary's further ramps (`ramps`: a slope and the letter of its
    cells) among the ramp cells {letter: slope}."""
    for t, (phi, d) in vocabulary.further_ramps(voc).items():
        if F(d) / step not in out.values():
            out[t] = F(d) / step


def end_slopes(cat, desc):
    """The slopes of the last pieces a chart-wide census counts (`hot_slopes`):
    end lines a row may take."""
    return {F(k) for s in _chart_wide(cat, desc, "census") for k in (s.get("hot_slopes") or {}) if F(k) != 0}


def past_onset(eps, x, e):
    """The least margin of a reversed pair at x past its onset: eps, but no
    more than a hundredth of the way past the onset (a row that crosses a
    level one at a slope of a third of a knot per degree is only a few
    hundred-thousandths above it just past the onset)."""
    return max(1e-9, min(eps, float(x - F(e["from"])) / 100))


def slope_allowed(cat, curves, slope):
    """Whether a line of that slope may stand on these rows: every census
    listing the slopes of their lines (`slopes`) lists it, and so does every
    complete count of their lines by slope (`form_counts`)."""
    cs = set(curves)
    return all(slope in {F(x) for x in s["slopes"]} for s in cat["statements"] if s["kind"] == "census"
               and "slopes" in s and cs & set(s["curves"]) and not s.get("pending") and not s.get("conflict")) \
        and all(slope in _line_slopes(s) for s in cat["statements"] if s["kind"] == "form_counts"
                and s.get("complete") and _line_slopes(s) and cs & set(s["curves"])
                and not s.get("pending") and not s.get("conflict"))


def _line_slopes(s):
    """The slopes of a count's forms when they are lines by slope alone
    (no span, no place), else an empty set."""
    lines = [f for f in s["forms"] if f.get("degree") == 1]
    if not lines or any(set(f) - {"degree", "match", "count"} or set(f.get("match", {})) != {"c1"} for f in lines):
        return set()
    return {v for f in lines for v in (_c1s(f) or set())}


def head_slopes(d):
    """{first knot: slopes} a row's first line may take: those of the
    chart-wide counts of first lines ending there (cached on the designer)."""
    if not hasattr(d, "_tally_heads"):
        out = {}
        for s in _chart_wide(d.cat, d.desc, "form_counts"):
            for f in s["forms"]:
                if _first(f) and f.get("hi") is not None and _c1s(f):
                    out.setdefault(F(f["hi"]), set()).update(_c1s(f) - {F(0)})
        d._tally_heads = out
    return d._tally_heads


def heads(d, m, row, xs, v):
    """{slope: binary} of the row's first piece (0: level) where it is the
    row's choice, else {}: the chart counts its first lines by slope at the
    band's first knot and no statement gives the row's."""
    slopes = head_slopes(d).get(xs[0]) if xs else None
    if not slopes or len(xs) < 2 or row.head or v["cellfix"].get(0) or v["cellfix"].get(1) or \
            any(s["kind"] == "end_slope" and s["curve"] == row.cid and s["end"] == "first"
                for s in d.cat["statements"]) or \
            any(row.cid in s.get("cold_sloped", []) for s in d.cat["statements"] if s["kind"] == "census"):
        return {}
    out = {F(0): m.binary("%s.h0" % row.cid)}
    for s in sorted(slopes):
        out[s] = m.binary("%s.h%s" % (row.cid, s))
    m.eq({b: 1 for b in out.values()}, 1)
    seed = d.seed.get(row.cid)
    was = seed[1][0][1] if seed and seed[0] and seed[0][0] == xs[0] and poly.degree(seed[1][0]) <= 1 else F(0)
    m.minimize({b: 0.5 for s, b in out.items() if s != was})  # near the seed's first piece
    for t, sl in d.ramp_kinds.items():  # a first line never runs on into a ramp of its slope
        if sl in out and t in v["K"].get(1, {}):
            m.add({out[sl]: 1, v["K"][1][t]: 1}, hi=1)
    return out


def head_lines(v, lines, add):
    """The row's first line among its lines by slope."""
    for s, h in v.get("head", {}).items():
        if s:
            add(lines.setdefault(s, {}), h, 1)


def head_expr(v, xs, x):
    """The first line's share of the value at x below the first knot."""
    return {h: float(s * (x - xs[0])) for s, h in v.get("head", {}).items() if s}


def head_of(v, sol, head):
    return next((s for s, h in v.get("head", {}).items() if sol[h] > 0.5), head)


def form(d, v, f):
    """The number of the row's pieces of form f as an expression, or None."""
    from ...statements.shared import form_holds
    row, xs, n = d.rows[v["id"]], d.xs, len(d.xs)
    want = _c1s(f)
    out = {}

    def add(k, a=1):
        out[k] = out.get(k, 0) + a
    if _first(f):
        if not xs:
            return None
        fixed = row.fixed_at(xs[0] - 1)
        if fixed is not None:  # a fixed first piece
            if fixed[0] is None and form_holds(f, fixed[2], None, fixed[1]):
                add(None)
            return out
        if f.get("hi") is not None and F(f["hi"]) != xs[0]:
            return out
        for s, h in v.get("head", {}).items():
            if s and (want is None or s in want):
                add(h)
        if not v.get("head") and row.head and (want is None or row.head in want):
            add(None)
        return out
    if not _narrow(f):
        return None
    span = F(f["span"])
    for a, b, p in row.fixed:
        if a is not None and b is not None and form_holds(f, p, a, b):
            add(None)
    for t, b in v["tail"].items():  # a ramp from the last knot to an off-grid breakpoint
        if isinstance(t, tuple) and t[1] - xs[-1] == span and (want is None or F(t[2]) / span in want):
            add(b)
    if span != d.step:
        return out
    for t, sl in d.ramp_kinds.items():
        if want is not None and sl not in want:
            continue
        for c in range(1, n):
            k = v["K"].get(c, {}).get(t)
            if k is None:
                continue
            before = [v["K"].get(c - 1, {}).get(t)] if c > 1 else [h for s, h in v.get("head", {}).items() if s == sl]
            const = 1 if c == 1 and not v.get("head") and row.head == sl else 0
            after = [v["K"].get(c + 1, {}).get(t)] if c < n - 1 else [v["tail"].get(sl)]
            nb = [x for x in before + after if x is not None]
            if const:
                continue
            y = d.m.var("%s.one%s%d" % (v["id"], t, c), 0, 1, integer=False)  # k and neither neighbour
            d.m.add({y: 1, k: -1}, hi=0)
            for x in nb:
                d.m.add({y: 1, x: 1}, hi=1)
            d.m.add({y: 1, k: -1, **{x: 1 for x in nb}}, lo=0)
            add(y)
    return out


def chart_forms(cat, desc):
    """[(form, stated count)] of the chart-wide counts no `form_counts`
    writes as forms: the first pieces a placement counts by degree (lines),
    and the last pieces by slope of a census's `hot_slopes`."""
    out = []
    for s in _chart_wide(cat, desc, "placement"):
        for r in s["rules"]:
            if r["select"] == {"position": "first"} and "1" in r.get("counts", {}):
                out.append(({"degree": 1, "lo": None, "count": r["counts"]["1"]}, r["counts"]["1"]))
    for s in _chart_wide(cat, desc, "census"):
        for k, n in sorted((s.get("hot_slopes") or {}).items()):
            if F(k) != 0:
                out.append(({"degree": 1, "hi": None, "match": {"c1": k}, "count": n}, n))
    return out


# The constant pieces' values, for the speed designer: a census
# `const_values` [lo, hi] over a chart's rows (every constant piece a whole
# number from lo to hi) bounds each free row's level pieces in the band
# program: a level cell's knot, the level first piece below the band's first
# knot (unless the row's first piece is a line or its choice) and a level last
# piece (its knot, or the level beyond a ramp to an off-grid breakpoint) lie
# from lo to hi. A row above hi is then sloped there, never level.

BIG = 400  # more than any knot's range


def _bounds(cat, curves):
    cs = set(curves)
    for s in cat["statements"]:
        if s["kind"] == "census" and "const_values" in s and not s.get("pending") and not s.get("conflict") \
                and cs & set(s["curves"]):
            yield set(s["curves"]) & cs, float(F(s["const_values"][0])), float(F(s["const_values"][1]))


def _sloped_head(cat, cid):
    return any((s["kind"] == "end_slope" and s["curve"] == cid and s["end"] == "first") or
               (s["kind"] == "census" and cid in s.get("cold_sloped", [])) for s in cat["statements"])


def _within(m, k, b, lo, hi, off=0):
    """lo <= k + off <= hi where the binary b is 1 (always with b None)."""
    if b is None:
        m.add({k: 1}, lo - off, hi - off)
        return
    m.add({k: 1, b: BIG}, hi=hi - off + BIG)
    m.add({k: 1, b: -BIG}, lo=lo - off - BIG)


def hold(designer, curves):
    m = designer.m
    for names, lo, hi in _bounds(designer.cat, curves):
        for c in names:
            v = designer.rv.get(c)
            if v is None or not v["k"]:
                continue
            k = v["k"]
            first, last = min(k), max(k)
            head = v.get("head") or {}
            if F(0) in head:
                _within(m, k[first], head[F(0)], lo, hi)
            elif first == 0 and not v["cellfix"].get(0) and not _sloped_head(designer.cat, c):
                _within(m, k[first], None, lo, hi)
            for cell, ks in v["K"].items():
                if "C" in ks and cell in k:
                    _within(m, k[cell], ks["C"], lo, hi)
            if last == len(designer.xs) - 1:
                for s, b in v["tail"].items():
                    if isinstance(s, tuple):  # a ramp to an off-grid breakpoint, level beyond
                        _within(m, k[last], b, lo, hi, off=s[2])
                    elif s == 0:
                        _within(m, k[last], b, lo, hi)


# Lines counted by their place, as the speed designer reads them: a
# chart-wide `piece_forms` of degree 1 selecting the last pieces (every end
# line of one of its forms' slopes) or the inner ones (between two
# breakpoints).
#
# - `tail_slopes`: the end lines a band's program offers are level, the ramps
#   to an off-grid breakpoint and the slopes of a last-piece `piece_forms`
#   (its forms of their own `lo` too), so no row ends in a line of another
#   slope that the chart's lines elsewhere take.
# - `inner`: the slopes of an inner-piece `piece_forms` that keep whole knots
#   over a grid cell and are no ramp of the vocabulary become cell kinds of
#   their own anywhere between the band's first and last knot, at most the
#   form's count in a band.
# - `forms`: the last-piece forms of a slope and a count with nothing more
#   (no `lo`) are chart-wide counts of end lines by slope that the rounds
#   bring to the stated ones.

WIDE = (F(-10 ** 6), F(10 ** 6))


def _listed(v):
    return [] if v is None else v if isinstance(v, list) else [v]


def _piece_forms_at(cat, desc, position):
    every = set(desc.curves())
    return [s for s in cat["statements"] if s["kind"] == "piece_forms" and s.get("degree") == 1
            and s.get("select") == {"position": position} and set(s["curves"]) == every
            and not s.get("pending") and not s.get("conflict") and not s.get("merge_equal")]


def tail_slopes(cat, desc, slopes):
    """The band's end-line slopes less those a last-piece `piece_forms` leaves out."""
    listed = _piece_forms_at(cat, desc, "last")
    if not listed or any("c1" not in f.get("match", {}) for s in listed for f in s["forms"]):
        return slopes
    keep = {F(x) for s in listed for f in s["forms"] for x in _listed(f["match"]["c1"])} | {F(0)}
    return [t for t in slopes if isinstance(t, tuple) or t in keep]


def inner(cat, desc, step, ramps):
    """{slope: count} of the inner lines a cell kind of their own makes: whole
    knots over a grid cell, not level and no ramp of `ramps` (slopes)."""
    out = {}
    for s in _piece_forms_at(cat, desc, "inner"):
        for f in s["forms"]:
            for x in _listed(f.get("match", {}).get("c1")):
                sl = F(x)
                if sl != 0 and (sl * step).denominator == 1 and sl not in ramps and "count" in f:
                    out[sl] = f["count"]
    return out


def forms(cat, desc):
    """[(form, stated count)] of the end lines by slope a last-piece `piece_forms` counts."""
    return [({"degree": 1, "match": {"c1": f["match"]["c1"]}, "hi": None, "count": f["count"]}, f["count"])
            for s in _piece_forms_at(cat, desc, "last") for f in s["forms"]
            if set(f) == {"match", "count"} and set(f["match"]) == {"c1"}]
