"""Rows against each other and against another chart, for the speed designer.

Statements on a band's rows that the speed designer's core does not read:
rows against another chart's rows, two rows by the share on which they are
one polynomial, a band's census of its pieces and of its values (a chart that
states itself against another chart's shipped table, such as VR against V1):

- a `range` with one bound only (a least value that another chart's
  relation passes on): that bound at the samples of its stretch;
- `cross_order` of one curve: on its `side` of the other chart's curve of
  that name at every `step`, at the designer's samples and at the other
  curve's breakpoints from lo to hi (hi itself when closed); over `curves`
  (`somewhere`): at every step past lo some row of the band strictly on the
  other side;
- `cross_difference`: the other chart's curve less this one at x, within
  tol of the value;
- `cross_largest`: the other chart's curve less this one no more than the
  value (plus tol) at every step on the band's rows; where the seed's
  largest lies on a row of the band, that row reaches it there;
- `same_share`: where the seed's two rows are one polynomial over a cell
  (or a stretch beyond the knots) they stay so, equal at its samples, and
  elsewhere they stay apart at its middle on the seed's side, so the share
  is the seed's; a share of at most 0 that the seed misses keeps the rows
  apart everywhere, either side;
- an `order` between a row of the band and a row of another band: held
  against the seed's row of that band (with the vocabulary's `orders_exact`,
  the rows may meet where its margin allows it, as within a band);
- a band census's `pieces` (one that is not the census of its breakpoint
  union, which the core reads): the band's rows hold that many pieces;
- a band census's `value_range`: every row within its least and greatest
  value (widened by tol) at the samples, each reached at some knot or end
  of the stretch by some row.

And before the design (`with_seed`, where the vocabulary asks for it with
`seed_end_lines`): a stated end line from a knot before the band's last
(`end_slope` with `bp`) whose slope keeps no whole knots over a grid step
(no ramp cell of it, so the cells up to the last knot cannot run on as that
line) is the seed's end piece there, where the seed's row ends so: an
`end_piece` in the design's copy of the catalogue only. With the
vocabulary's `seed_elements` (a chart whose rows hold pieces the vocabulary
does not make: other curved pieces, lines off the whole knots of the grid),
every inner piece of the seed between two breakpoints on the grid that is
curved, or a line that does not run between whole knots by a whole number
of knots a grid step, is a fixed piece there (`piece_between`, likewise),
the rest of the row free."""
from collections import Counter
from fractions import Fraction as F

from ...core import table as core_table, poly
from ...verify import verifier
from ..passes import seed_through_stated_values
from ..vocabulary import dec


BIG = 300  # kt: more than two rows of a speed chart are ever apart
EPS = 1e-4  # kt: strictly on the other side, apart


def hold(d, st, curves):
    """The band's statements of these kinds as constraints of `d`'s program;
    one-sided ranges are taken out of `st`, whose ranges read both bounds."""
    from .. import geometry
    m = d.m
    one_sided = [s for s in st("range") if "min" not in s or "max" not in s]
    if one_sided:
        st.by["range"] = [s for s in st("range") if s not in one_sided]
    for s in one_sided:
        for x in d.samples(F(s["lo"]), F(s["hi"])):
            m.add(d.expr(s["curve"], x), float(F(s["min"])) - 1e-6 if "min" in s else -float("inf"),
                  float(F(s["max"])) + 1e-6 if "max" in s else float("inf"))
    for s in st("cross_order"):
        other = _other(d, s["chart"])
        sign = 1 if s["side"] == "above" else -1
        lo, hi, closed, step = F(s["lo"]), F(s["hi"]), s["closed"], F(s["step"])
        if not s.get("somewhere"):
            c = s["curve"]
            xs = set(_steps(lo, hi, closed, step)) | {x for x in d.samples(lo, hi) if x < hi or closed}
            xs |= {x for x in other.curves[c][0] if lo <= x < hi or (closed and x == hi)}
            for x in sorted(xs):
                t = float(other(c, x))
                m.add(d.expr(c, x), *((t - 1e-9, float("inf")) if sign > 0 else (-float("inf"), t + 1e-9)))
            continue
        for i, x in enumerate(x for x in _steps(lo, hi, closed, step) if x != lo):
            zs = {}
            for c in s["curves"]:
                z = m.binary("%s.cross%s" % (c, x))
                zs[z] = 1
                e = {k: sign * v for k, v in d.expr(c, x).items()}  # z: sign * (row - other) <= -EPS
                e[None] = e.get(None, 0) - sign * float(other(c, x))
                m.add({**e, z: BIG}, hi=BIG - EPS)
            m.add(zs, lo=1)
    for s in st("cross_difference"):
        t = float(_other(d, s["chart"])(s["curve"], F(s["x"])) - F(s["value"]))
        m.add(d.expr(s["curve"], F(s["x"])), t - float(F(s["tol"])), t + float(F(s["tol"])))
    for s in (s for s in d.cat["statements"] if s["kind"] == "cross_largest"):
        _largest(d, s, curves)
    for s in (s for s in d.cat["statements"] if s["kind"] == "order"):
        _across(d, s, curves)
    for s in st("same_share"):
        _share(d, s, geometry.sub)
    for s in st("census"):
        if "pieces" in s and "bp_union" not in s and set(s["curves"]) == set(curves):
            _pieces(d, s, curves)
        if "value_range" in s and set(s["curves"]) == set(curves):
            _values(d, s["value_range"], curves)


def with_seed(desc, cat, seed):
    """The catalogue with the seed's pieces the vocabulary asks to keep."""
    from .. import vocabulary
    voc = desc.data.get("vocabulary") or {}
    extra = seed_through_stated_values.release(desc, cat, seed, _seed_elements(desc, cat, seed)) \
        if voc.get("seed_elements") else []
    if not voc.get("seed_end_lines"):
        return dict(cat, statements=cat["statements"] + extra) if extra else cat
    step = F(desc.data["grid"]["step"])
    for s in cat["statements"]:
        if s["kind"] != "end_slope" or s["end"] != "last" or "bp" not in s or s.get("pending") or s.get("conflict"):
            continue
        sl, bp = F(s["slope"]), F(s["bp"])
        union = next((u["bp_union"] for u in cat["statements"] if u["kind"] == "census" and "bp_union" in u
                      and s["curve"] in u["curves"]), [])
        last = max((F(x) for x in union if (F(x) - F(desc.data["grid"]["from"])) % step == 0), default=bp)
        row = seed.get(s["curve"])
        if (sl * step).denominator == 1 or bp >= last or row is None or row[0][-1] != bp or row[1][-1][1] != sl:
            continue
        extra.append({"id": s["id"] + ".seed", "kind": "end_piece", "source": s["source"], "curve": s["curve"],
                      "applies": "T>=%s" % s["bp"],
                      "coefs": {"c%d" % k: vocabulary.dec(v) for k, v in enumerate(row[1][-1]) if v}})
    return dict(cat, statements=cat["statements"] + extra) if extra else cat


def _other(d, chart):
    if not hasattr(d, "cross_tab"):
        d.cross_tab = core_table.Table.of({})
    return d.cross_tab.other(chart)


def _steps(lo, hi, closed, step):
    x = lo
    while x < hi or (closed and x == hi):
        yield x
        x += step


def _seed_elements(desc, cat, seed):
    from .. import vocabulary
    step, g0 = F(desc.data["grid"]["step"]), F(desc.data["grid"]["from"])
    given = {s["curve"] for s in cat["statements"] if s["kind"] == "shape" and s.get("given")}
    on_grid = lambda x: (x - g0) % step == 0
    out = []
    for c, (bp, pcs) in sorted(seed.items()):
        if c in given:
            continue
        for i in range(1, len(pcs) - 1):
            p, lo, hi = pcs[i], bp[i - 1], bp[i]
            if not (on_grid(lo) and on_grid(hi)):  # an element covers whole cells
                continue
            if poly.degree(p) < 2 and poly.peval(p, lo).denominator == 1 and (p[1] * step).denominator == 1:
                continue
            out.append({"id": "%s.seed.%s.%d" % (cat["chart"], c, i), "kind": "piece_between",
                        "source": "the seed's piece of %s from %s" % (c, vocabulary.dec(lo)), "curve": c,
                        "lo": vocabulary.dec(lo), "hi": vocabulary.dec(hi),
                        "coefs": {"c%d" % k: vocabulary.dec(v) for k, v in enumerate(p) if v}})
    return out


def _largest(d, s, curves):
    if s.get("pending") or s.get("conflict") or not set(curves) & set(s["curves"]):
        return
    other = _other(d, s["chart"])
    most = F(s["value"])
    xs = list(_steps(F(s["lo"]), F(s["hi"]), True, F(s["step"])))
    seed = core_table.Table.of({c: d.seed[c] for c in s["curves"] if c in d.seed})
    best, where = None, None
    for c in (c for c in s["curves"] if c in seed.curves):
        for x in xs:
            v = other(c, x) - seed(c, x)
            if best is None or v > best:
                best, where = v, (c, x)
    for c in (c for c in s["curves"] if c in curves):
        for x in xs:
            t = float(other(c, x))
            m_lo = t - float(most + F(s["tol"])) - 1e-6
            m_hi = t - float(most - F(s["tol"])) if (c, x) == where else float("inf")
            d.m.add(d.expr(c, x), m_lo, m_hi)


def _across(d, s, curves):
    mine = [k for k in ("upper", "lower") if s[k] in curves]
    if len(mine) != 1 or s.get("pending") or s.get("conflict") or s[_OTHER[mine[0]]] not in d.seed:
        return
    k = mine[0]
    seed = core_table.Table.of({s[_OTHER[k]]: d.seed[s[_OTHER[k]]]})
    for x in d.samples(F(s["lo"]), F(s["hi"])):
        t = float(seed(s[_OTHER[k]], x))
        margin = float(F(s["margin"])) + slack(d.voc)  # rows may meet where the margin allows it
        if k == "upper":
            d.m.add(d.expr(s[k], x), lo=t + margin)
        else:
            d.m.add(d.expr(s[k], x), hi=t - margin)


_OTHER = {"upper": "lower", "lower": "upper"}


def across_missed(cat, seed, curves, order="LowFirst"):
    """The ids of the `order` statements between a row of these and a row of
    another band of the seed that the seed's rows miss: the band is solved
    again against the other band's row, as its program holds such an order."""
    cs = set(curves)
    out = []
    for s in cat["statements"]:
        if s["kind"] != "order" or s.get("pending") or s.get("conflict"):
            continue
        ends = {s["upper"], s["lower"]}
        if len(ends & cs) != 1 or not ends <= set(seed):
            continue
        ok, _ = verifier.check(s, core_table.Table.of({c: seed[c] for c in ends}, order), None)
        if not ok:
            out.append(s["id"])
    return out


def _pieces(d, s, curves):
    e, const = {}, 0
    for c in curves:
        if d.rv[c] is None:
            const += len(d.rows[c].given[1])
            continue
        for k, a in d.rv[c]["nbp"].items():
            e[k] = e.get(k, 0) + a
        const += 1
    e[None] = e.get(None, 0) + const
    d.m.eq(e, s["pieces"])


def _values(d, want, curves):
    lo, hi, tol = F(want["lo"]), F(want["hi"]), F(want["tol"])
    least, most = F(want["min"]), F(want["max"])
    for c in curves:
        for x in d.samples(lo, hi):
            d.m.add(d.expr(c, x), float(least - tol), float(most + tol))
    for sign, end in ((1, least + tol), (-1, most - tol)):  # some row at some knot reaches each end
        zs = {}
        for c in curves:
            for x in sorted({lo, hi} | {x for x in d.xs if lo <= x <= hi}):
                z = d.m.binary("%s.range%s.%d" % (c, x, sign))
                zs[z] = 1
                e = {k: sign * v for k, v in d.expr(c, x).items()}
                d.m.add({**e, z: BIG}, hi=float(sign * end) + BIG + 1e-6)
        d.m.add(zs, lo=1)


def _share(d, s, sub):
    a, b, lo, hi = s["a"], s["b"], F(s["lo"]), F(s["hi"])
    seed = core_table.Table.of({c: d.seed[c] for c in (a, b) if c in d.seed})
    have = len(seed.curves) == 2
    from ...statements import registry
    keep = have and (registry.KINDS["same_share"](seed, s)[0] or F(s.get("max", "1")) != 0)
    cuts = sorted({lo, hi} | {x for x in d.xs if lo < x < hi} |
                  {t[1] for v in d.rv.values() if v for t in v["tail"] if isinstance(t, tuple) and lo < t[1] < hi})
    for j, (x0, x1) in enumerate(zip(cuts, cuts[1:])):
        mid = (x0 + x1) / 2
        same = keep and seed.piece(a, mid) == seed.piece(b, mid)
        if same:
            for x in d.samples(x0, x1):
                d.m.add(sub(d.expr(a, x), d.expr(b, x)), -1e-7, 1e-7)
            continue
        diff = sub(d.expr(a, mid), d.expr(b, mid))
        sign = (1 if seed(a, mid) > seed(b, mid) else -1 if seed(a, mid) < seed(b, mid) else 0) if have else 0
        if sign:
            d.m.add({k: sign * v for k, v in diff.items()}, lo=EPS)
            continue
        z = d.m.binary("%s.%s.apart%d" % (a, b, j))  # z: a above b, else b above a
        d.m.add({**diff, z: -BIG}, lo=EPS - BIG)
        d.m.add({**{k: -v for k, v in diff.items()}, z: BIG}, lo=EPS)


# Rows kept apart, for the speed designer: where a `same_curves` with a
# `count` and `listed` pairs says that no other two of its curves are equal,
# and a table (the seed) holds two such rows alike, the design is given one
# statement more for the pair, so that the band holding it is solved again
# with the rows apart: at the band's first knot (its lowest breakpoint on the
# grid) the heavier row of a band 1 kt above the lighter (`above`), or, for
# rows of two bands, the upper band's row at least 1 kt above the lower band's
# value there (`range`). Statements for the design only, handed to
# `speed.design.generate` as `extra`.

def _first_knot(cat, curve):
    for s in cat["statements"]:
        if s["kind"] == "census" and curve in s["curves"] and ("bp_union" in s or "bp_range" in s):
            return F((s.get("bp_union") or s["bp_range"])[0])
    return None


def statements(desc, cat, table):
    out = []
    for s in cat["statements"]:
        if s["kind"] != "same_curves" or "count" not in s or "listed" not in s or s.get("pending"):
            continue
        allowed = Counter(s["listed"])  # a first curve listed n times: its first n pairs held alike may stay so
        for a, b in (p[:2] for p in s["curves"]):
            if a not in table or b not in table or table[a] != table[b]:
                continue
            if allowed[a]:
                allowed[a] -= 1
                continue
            x = _first_knot(cat, a)
            if x is None:
                continue
            if a[:6] == b[:6]:  # one band: the heavier row (the lower slot) above
                upper, lower = sorted((a, b))
                out.append({"id": "%s.apart.%s.%s" % (cat["chart"], upper, lower), "kind": "above",
                            "source": "the design: %s and %s apart" % (upper, lower), "upper": upper, "lower": lower,
                            "x": dec(x)})
            else:  # two bands: the upper band's row above the lower band's value there
                low, up = sorted((a, b))
                v = poly.peval(core_table.Table.of(table).piece(low, x), x)
                out.append({"id": "%s.apart.%s.%s" % (cat["chart"], up, low), "kind": "range",
                            "source": "the design: %s apart from %s" % (up, low), "curve": up, "lo": dec(x),
                            "hi": dec(x), "min": dec(v + 1)})
    return out


# The slack of an `order` in a band's program. By default a row must lie
# 1e-6 kt past the stated margin at every sample, which keeps the solver's
# float tolerance from letting a row cross, but also forbids two rows to be
# equal where a margin of 0 allows it (rows sharing a level or a piece). With
# the vocabulary's `orders_exact` true the program allows the margin itself
# (to within 1e-6 for the solver); the exact check of every statement on the
# rows it returns (`failing`) still rejects a band whose rows cross.

def slack(voc):
    """What the program adds to an order's margin."""
    return -1e-6 if voc.get("orders_exact") else 1e-6
