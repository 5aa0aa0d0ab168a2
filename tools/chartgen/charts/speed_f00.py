"""Shared construction of the flaps-0 speed charts (V1, VR, V2): 15 altitude
bands × 17 weight rows, each row a curve of the temperature; the layout, the
statement builders their catalogues share and a few helpers over tables."""
import re
from fractions import Fraction as F

from chartgen.core import descriptor
from chartgen.speed import vocabulary
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import MINUS, num, poly
from chartgen.core.poly import degree, peval

# V1, VR and V2 share one layout (bands, rows, grid, curve names), read from
# their descriptors.
_LAYOUTS = [descriptor.load(c) for c in ("v1_f00", "vr_f00", "v2_f00")]
LAYOUT = _LAYOUTS[0]
assert all((d.bands, d.slots, d.grid, d.isa, d.sets[0]["curve"]) ==
           (LAYOUT.bands, LAYOUT.slots, LAYOUT.grid, LAYOUT.isa, LAYOUT.sets[0]["curve"]) for d in _LAYOUTS)
BANDS = LAYOUT.bands
SLOTS = LAYOUT.slots
GRID = [int(x) for x in LAYOUT.grid]


def cid(band, slot):
    return LAYOUT.curve(band, slot)


def isa(band):
    return LAYOUT.isa_temp(band)


dec = vocabulary.dec  # the exact decimal literal of a Fraction


def cubic_step(m, v, sign):
    """The cubic step of the flaps-0 speed charts' vocabulary."""
    return vocabulary.cubic_step(m, v, sign, LAYOUT.data.get("vocabulary"))


rnd = vocabulary.rnd


def ascii(text):
    t = text.replace(MINUS, "-").replace("^2", "²").replace("^3", "³").replace("^4", "⁴")
    t = t.replace("*", "·").replace("<=", "≤").replace(">=", "≥")
    return t


def parse_entry(text):
    """"T < 25: 150; 25 ≤ T < 30: 145 + 0.2·T; …" -> (bp strings, coef dicts, order)."""
    t = ascii(text)
    bps, pcs, order = [], [], "HighFirst"
    for part in [p.strip() for p in t.split(";") if p.strip()]:
        cond, expr = part.split(":", 1)
        cond = cond.replace(" ", "")
        m = re.fullmatch(r"(?:[-0-9.]+≤)?T<([-0-9.]+)", cond)
        if m:
            bps.append(num(m.group(1)))
        elif not re.fullmatch(r"T≥[-0-9.]+", cond):
            raise ValueError("range %r" % cond)
        expr = re.sub(r"\(.*?\)", "", expr).strip().rstrip(".")
        coefs, o = poly(expr, "T")
        pcs.append({"c%d" % k: v for k, v in sorted(coefs.items())})
    return bps, pcs, order


def to_list(coefs):
    return [F(coefs.get("c%d" % k, "0")) for k in range(5)]


def to_dict(c):
    return {"c%d" % k: dec(v) for k, v in enumerate(c) if v != 0} or {"c0": "0"}


def value_stmt(b, sid, source, band, slot, x, v, tol):
    return b.add("value", sid, source, curve=cid(band, slot), x=dec(F(x)), value=num(v), tol=tol)


def new_builder(chart):
    return Builder.for_chart(chart)


def given_curves(cat):
    pcs = {}
    bps = {}
    for s in cat["statements"]:
        if s["kind"] == "piece":
            pcs.setdefault(s["curve"], {})[s["index"]] = to_list(s["coefs"])
        if s["kind"] == "shape" and s.get("given"):
            bps[s["curve"]] = [F(x) for x in s["bp"]]
    return {c: (bps[c], [pcs[c][i] for i in sorted(pcs[c])]) for c in bps}


# --- tables ---------------------------------------------------------------

def curve_value(bp_pc, x):
    bps, pcs = bp_pc
    k = 0
    while k < len(bps) and not (x < bps[k]):
        k += 1
    return peval(pcs[k], x)


def shapes_into(b, table):
    have = {s["curve"] for s in b.cat["statements"] if s["kind"] == "shape"}
    for c, (bps, pcs) in table.items():
        if c in have:
            continue
        b.add("shape", "%s.shape.%s" % (b.cat["chart"], c), "row %s: breakpoints and degrees of our table" % c,
              curve=c, bp=[dec(x) for x in bps], degrees=[degree(p) for p in pcs], order="HighFirst",
              origin="physical")


def pieces_out(table):
    return {c: [to_dict(p) for p in pcs] for c, (bps, pcs) in table.items()}


# --- statements shared by the speed charts ----------------------------------

def add_row_values(b, pre, band, t, values, tol):
    for s, v in enumerate(values):
        value_stmt(b, "%s.t%s.b%d.s%d" % (pre, t, band, s), "band %d at %s degC, row %d" % (band, t, s), band, s,
                   F(t), v, tol)


def add_entry_rows(b, pre, values, tol):
    """Row 7 (30000 lb) at 15 degC of the bands that the entries' two-band
    values at 15 degC and 30000 lb fix: {band: (value, the entry's case)}."""
    for band, (v, case) in sorted(values.items()):
        value_stmt(b, "%s.entry.b%d.s7.t15" % (pre, band), "band %d row 7 at 15 degC, from the entry %s" %
                   (band, case), band, 7, F(15), v, tol)


def add_isa(b, pre, rows, tol):
    for r in rows:
        band = int(r[0])
        for s, v in zip((0, 4, 8, 12, 16), r[2:]):
            value_stmt(b, "%s.isa.b%d.s%d" % (pre, band, s), "band %d at ISA (%s degC), row %d" % (band, r[1], s),
                       band, s, isa(band), v, tol)


def add_given(b, pre, band, s, entry):
    bps, pcs, order = parse_entry(entry)
    c = cid(band, s)
    b.add("shape", "%s.shape.%s" % (pre, c), "band %d row %d: complete piece list" % (band, s), curve=c, bp=bps,
          degrees=[degree(to_list(p)) for p in pcs], order=order, given=True)
    for i, p in enumerate(pcs):
        b.add("piece", "%s.piece.%s.%d" % (pre, c, i), "band %d row %d, piece %d" % (band, s, i), curve=c, index=i,
              coefs=p)


def add_chart_wide(b, pre, step, lo, hi, order_hi=None):
    curves = [cid(bd, s) for bd in BANDS for s in SLOTS]
    b.add("continuity", "%s.continuity" % pre, "every row: pieces meet within %s kt" % step, curves=curves, tol=step)
    for bd in BANDS:
        for s in SLOTS:
            b.add("range", "%s.range.b%d.s%d" % (pre, bd, s), "band %d row %d within %s to %s kt, -50 to 50 degC" %
                  (bd, s, lo, hi), curve=cid(bd, s), lo="-50", hi="50", min=lo, max=hi)
            if order_hi is not None and s < 16:
                b.add("order", "%s.order.b%d.s%d" % (pre, bd, s), "band %d: row %d not above row %d, -50 to %s degC"
                      % (bd, s + 1, s, order_hi), upper=cid(bd, s), lower=cid(bd, s + 1), lo="-50", hi=order_hi,
                      margin="0")


def bp_list(text):
    """Breakpoints written as "-50 -40 and every 5 from -30 to 20, and 22"."""
    out = []
    for part in re.split(r",? and |, ", text.strip()):
        m = re.fullmatch(r"every (\d+) from (-?\d+) to (-?\d+)", part.strip())
        if m:
            step, a, z = (int(g) for g in m.groups())
            out += [str(x) for x in range(a, z + 1, step)]
        else:
            out += part.split()
    return sorted(set(out), key=F)


def add_census(b, pre, band, fields, source, pending=None, slots=SLOTS, where=None):
    """A structural statement over the rows of one band (band None: every band)."""
    bands = BANDS if band is None else [band]
    where = where or ("chart" if band is None else "b%d" % band)
    skip = fields.pop("_except", ())
    curves = [cid(bd, sl) for bd in bands for sl in slots if (bd, sl) not in skip]
    s = b.add("census", "%s.census.%s.%s" % (pre, where, "-".join(sorted(fields))), source,
              curves=curves, **fields)
    if pending:
        s["pending"] = pending
    return s
