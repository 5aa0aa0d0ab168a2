"""VR, flaps 0: the design of the rows (whole-knot plateaus, ramps, cubic
steps and dips on the 5 degC grid)."""
from fractions import Fraction as F

from charts import speed_f00 as sp
from charts import vr_f00_props as props


def templates(band, slot, x):
    """Rising cubic steps over 15 degC and dips over 10 and 15 degC through x."""
    out = []
    for lo in sp.GRID:
        if lo <= x < lo + 15 and lo + 15 <= 45:
            for v in range(100, 175):
                out.append((lo, lo + 15, sp.cubic_step(F(lo) + F(15, 2), v, 1)))
                out.append((lo, lo + 15, sp.quad_dip(lo, lo + 15, v, F(9, 8))))
        if lo <= x < lo + 10 and lo + 10 <= 45:
            for w in range(100, 175):
                out.append((lo, lo + 10, sp.quad_dip(lo, lo + 10, w, 1)))
    return out


def v1_floor():
    """Each free row raised to V1 (1 kt at a time on its free knots) up to its
    band's temperature of the VR-against-V1 statements."""
    v1 = props.v1_table()
    upto = {}

    def post(band, rows):
        for s in sp.SLOTS:
            c = sp.cid(band, s)
            if c in upto:
                keep_above(rows[s], v1.curves[c], upto[c])
    return post, upto


def keep_above(row, lower, hi, lo=-50):
    if row.given:
        return
    free = [k for k in row.grid if k in row.knots and k not in row.pinned and not sp._inside_fixed(row, k)]
    xs = sorted(set(lo + F(k, 8) for k in range(int((hi - lo) * 8))) | {k for k in row.grid if lo <= k < hi})
    for _ in range(200):
        pl = row.pieces()
        x = next((x for x in xs if sp.curve_value(pl, x) < sp.curve_value(lower, x)), None)
        if x is None:
            break
        ks = [x] if x in free else [k for k in (sp.floor5(x), sp.floor5(x) + 5) if k in free]
        if not ks:
            break
        for k in ks:
            row.knots[k] += 1


# Statements held back from the design (and from the integer program,
# vr_f00_solve.LEFT_OUT), each with the reason written as its pending note.
# None at present: band 8000 falls below V1 from 17.75 degC in row 11, which
# comes down from 124 to 123 kt over 15 to 20 degC while V1 rises 123 to 124.
HELD_BACK = {}


def design(cat):
    cat = dict(cat, statements=[s for s in cat["statements"] if s["id"] not in HELD_BACK])
    post, upto = v1_floor()
    for s in cat["statements"]:
        if s["kind"] == "cross_order" and not s["somewhere"]:
            upto[s["curve"]] = F(s["hi"])
    from charts import vr_f00, vr_reshape
    base = sp.design(cat, templates, post=post if v1_asks_vr() else None)
    return vr_reshape.reshape(cat, base, vr_f00)


def v1_asks_vr():
    """While V1's own catalogue still states VR not below V1 (which then binds
    this table from V1's side), the rows are raised to V1 before anything
    else, unchecked; otherwise only by the checked moves of the reshape."""
    from chartgen import catalogue
    return any(s["kind"] == "cross_order" for s in catalogue.load("v1_f00")["statements"])


def pieces_out(cat, table):
    """Coefficient literals; a curve given in full keeps its literals as written."""
    out = sp.pieces_out({c: v for c, v in table.items()})
    for s in cat["statements"]:
        if s["kind"] == "piece":
            out[s["curve"]][s["index"]] = dict(s["coefs"])
    return out
