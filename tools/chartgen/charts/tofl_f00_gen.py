"""Flaps-0 field length: generation of both charts at once (the shared band
6000 and the orders across 6000/7000 ft need both).

Order of work: given rows; base surface; knots, end slopes and last lines
from the base and the anchors; degrees per band to the stated counts; point
pins by small lattice searches; listed and statistical steps; repairs."""
from fractions import Fraction as F

from chartgen import catalogue
from chartgen.fit import pchip
from charts import tofl_f00_base as base
from charts import tofl_f00_cold as cold
from charts import tofl_f00_dips as dips
from charts import tofl_f00_fit as fit
from charts import tofl_f00_pins as pins
from charts.tofl_f00_rows import Row
from charts.tofl_f00_sheet import HI_BANDS, LO_BANDS, cid

_CACHE = {}
# Where the lightest row of band 6000 must stay under its neighbour's cold dip.
BASE_ANCHORS = {"b6000.s16": [(-40.0, 3680.0), (-37.5, 3700.0), (-30.0, 3745.0)],
                # under the given piece of slot 13 in band 8000
                "b8000.s14": [(-50.0, 3950.0), (-40.0, 4095.0), (-30.0, 4235.0)],
                # the lightest row of band 3000 stays near 3994 ft from ISA to its constant piece
                "b3000.s16": [(20.0, 4040.0)],
                # band 7000 clear of band 6000's cold peaks
                "b7000.s1": [(-50.0, 7090.0), (-40.0, 7250.0)],
                "b7000.s2": [(-50.0, 7010.0), (-40.0, 7200.0)]}


def _cats():
    return catalogue.load("tofl_f00_lo"), catalogue.load("tofl_f00_hi")


def statements(cats, kind=None, prop=None):
    for cat in cats:
        for s in cat["statements"]:
            if s.get("conflict"):
                continue
            if kind and s["kind"] != kind:
                continue
            if prop and s.get("property") != prop:
                continue
            yield s


def anchors(cats):
    """{cid: [(T, value, tol, side)]} with side 'above' (the curve value) or 'below'."""
    out = {}
    for s in statements(cats, "value"):
        out.setdefault(s["curve"], []).append((F(s["x"]), F(s["value"]), F(s["tol"]), "above"))
    for s in statements(cats, "breakpoint"):
        out.setdefault(s["curve"], []).append((F(s["x"]), F(s["below"]), F(s["tol"]), "below"))
    shapes = {s["curve"]: [F(b) for b in s["bp"]] for s in statements(cats, "shape")}
    for s in statements(cats, "largest_fall"):
        # the ends of a band's largest fall: a knot on a breakpoint, else a peak or trough
        c = s["curve"]
        for t, v in ((F(s["t0"]), F(s["v0"])), (F(s["t1"]), F(s["v1"]))):
            side = "above" if t in shapes[c] else "ext"
            out.setdefault(c, []).append((t, v, F(s["tol"]) if side == "ext" else F(0), side))
    return out


def _refs(rows, anc):
    def pts(c, extra=()):
        return sorted({(float(t), float(v)) for t, v, _, side in anc.get(c, []) if side in ("above", "ext")}
                      | set(extra))

    r0 = {0: rows["b0.s0"].fvalue, 6000: _smooth6000(rows["b6000.s0"])}
    p = pts("b14000.s0", [(-30.0, 23217 - 80 * 131.0)])
    r0[14000] = pchip([x for x in p if x[0] <= -30], None, 131.0)
    r16 = {}
    for band, last_slope in ((0, 15.4), (6000, 59.33333), (14000, 120.0)):
        p = pts(cid(band, 16))
        r16[band] = pchip([x for x in p if -55 <= x[0] <= 50], None, last_slope)
    return r0, r16


def _smooth6000(row):
    # the cold bump of the given row is not carried into the other bands
    def f(T):
        if T < -30:
            return 6952 + (7367.2 - 6952) * (T + 50) / 20 if T >= -50 else 6952 + 20 * (T + 50)
        return row.fvalue(T)
    return f


def make_rows(cats):
    rows = {}
    for s in statements(cats, "shape"):
        rows[s["curve"]] = Row(s["curve"], [int(b) for b in s["bp"]])
    given = {}
    for s in statements(cats, "piece"):
        given.setdefault(s["curve"], {})[s["index"]] = s["coefs"]
    for c, pcs in given.items():
        r = rows[c]
        if len(pcs) == r.n() + 1:
            r.load_given([(pcs[i]["c0"], pcs[i].get("c1", "0"), pcs[i].get("c2", "0")) for i in range(r.n() + 1)])
    return rows, given


def crossing_pairs(cats):
    """(longer, shorter) pairs whose order turns beyond their last breakpoints."""
    out = set()
    for s in statements(cats, "pair_order"):
        out |= {tuple(e["pair"]) for e in s["exceptions"]}
    return out


def generate(which):
    if not _CACHE:
        cats = _cats()
        rows, given = make_rows(cats)
        for c, pcs in cold.cold_pieces(cats[0]).items():
            given.setdefault(c, {}).update(pcs)
        anc = anchors(cats)
        r0, r16 = _refs(rows, anc)
        fa = {c: [(float(t), float(v)) for t, v, _, side in a if side in ("above", "ext") and -60 <= t <= 60]
              for c, a in anc.items()}
        for c, pcs in given.items():
            r = rows[c]
            if r.given is None:
                for j, p in pcs.items():
                    if 0 < j < r.n():
                        c0, c1, c2 = (float(p.get(k, "0")) for k in ("c0", "c1", "c2"))
                        a, b = r.bp[j - 1], r.bp[j]
                        fa.setdefault(c, []).extend((x, c0 + c1 * x + c2 * x * x) for x in (a, (a + b) / 2, b))
        for c, pts in BASE_ANCHORS.items():
            fa.setdefault(c, []).extend(pts)
        surf = base.surface(fa, r0, r16, {c: r.bp[-1] for c, r in rows.items()}, crossing_pairs(cats))
        for s in statements(cats, "largest_fall"):
            rows[s["curve"]].fall = {(F(s["t0"]), F(s["t1"]))}
        for c, r in rows.items():
            r.rows = rows
            if r.given is None:
                pins.shape_row(r, base.grid_fn(surf[c]), anc.get(c, []), given.get(c, {}), cats)
        dips.shape_falls(rows, cats)
        fit.solve_lines(rows, cats)
        fit.order_lines(rows, cats, crossing_pairs(cats))
        fit.assign_degrees(rows, cats)
        for c, r in rows.items():
            if r.given is None:
                fit.pin_row(r)
        fit.place_steps(rows, cats)
        fit.repair(rows, cats)
        dips.add_small_falls(rows, cats)
        _CACHE["rows"] = rows
    rows = _CACHE["rows"]
    bands = LO_BANDS if which == "lo" else HI_BANDS[1:]
    return {c: r.literals() for c, r in rows.items() if int(c.split(".")[0][1:]) in bands}
