"""V1, flaps 0: 15 altitude bands × 17 weight rows of the temperature."""
import hashlib
import json
import os
import pickle
import re
import sys
import tempfile
from fractions import Fraction as F

from chartgen import catalogue, descriptor, relations
from chartgen.sheet import num, section, table_after
from chartgen import verify
from chartgen.verify import Table
from charts import speed_f00 as sp
from charts import v1_f00_literals as literals
from charts import v1_f00_structure as structure
from charts.v1_f00_pending import PENDING

TITLE, VR_TITLE = descriptor.load("v1_f00").sections
TOL = "0.005"  # two decimals
WET = "v1_wet_f00"  # the wet-runway V1, stated against this chart: its values bound our cells
EXACT = "0.00015"

# Two-band values of the entries at 15 degC and 30000 lb, as the band's row.
ENTRY_ROWS = {
    5000: ("133", "at 5999 ft (133.999)"),
    6000: ("134", "at 6000 ft"),
    13000: ("140", "at 13500 ft (139.5)"),
    14000: ("139", "at 14000 ft"),
}


def build(doc):
    t = sp.ascii(section(doc, TITLE) + "\n" + section(doc, VR_TITLE))  # VR's item on V1 above VR
    b = sp.new_builder("v1_f00")
    m = re.search(r"Band 0 at 15 °C, slots 0 to 16: ([\d, ]+)\.", t)
    sp.add_row_values(b, "v1", 0, 15, [v.strip() for v in m.group(1).split(",")], TOL)
    sp.add_isa(b, "v1", table_after(t, "Every band at its ISA temperature", "Band")[1], TOL)
    sp.add_entry_rows(b, "v1", ENTRY_ROWS, "0.000001")  # the entries read them to 1e-6
    for band, s in ((0, 0), (1000, 6)):
        m = re.search(r"Band %d, slot %d \(\d+ lb\), breakpoints [^:]*: (.*?)\.\n" % (band, s), t)
        sp.add_given(b, "v1", band, s, m.group(1))
    _ends(b, t)
    _floor(b, t)
    _end_pieces(b, t)
    _inversions(b, t)
    _band_ranges(b, t)
    sp.add_chart_wide(b, "v1", "0.004", "103.875", "169")
    m = re.search(r"14000 ft from -?[\d.]+ °C \(slot 0: \S+ kt against (\S+) kt at 0 °C\)", t)
    sp.value_stmt(b, "v1.vr.b14000.s0.t0", "band 14000 row 0 at 0 degC, above VR", 14000, 0, 0, m.group(1), TOL)
    structure.add(b, t)
    _dip(b, t)
    _shared_pieces(b, t)
    _coefficients(b, t)
    _altitude_reached(b, t)
    _vr_bound(b)
    relations.bounds_from(b, WET, "v1.wet")
    for s in b.cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
        if s["id"] in CONFLICTS:
            s["conflict"] = CONFLICTS[s["id"]]
    sp.shapes_into(b, _design(b.cat))
    return b.cat


# Our own statements that a stated figure cannot meet, with the reason (our
# VR bound gave way where a stated V1 value would put V1 above the shipped
# VR row; none now: VR gave; the constant 120.33 sits on a row that holds
# every statement about it).
CONFLICTS = {}


def _vr_bound(b):
    """V1 at or below VR wherever VR's chart holds VR not below V1 (its
    relation statements, read from VR's catalogue): the shipped VR row bounds
    the V1 row there."""
    path = os.path.join(catalogue.REPO, "tools/chartgen/catalogue/vr_f00.json")
    with open(path, encoding="utf-8") as f:
        vr = json.load(f)
    for s in vr["statements"]:
        if s["kind"] == "cross_order" and not s["somewhere"]:
            b.add("cross_order", "v1.vrcap.%s" % s["id"][len("vr.v1."):], "V1 not above VR: " + s["source"],
                  chart="vr_f00", side="below", curve=s["curve"], lo=s["lo"], hi=s["hi"], closed=s["closed"],
                  step=s["step"], somewhere=False, origin="physical")


def _ends(b, t):
    m = re.search(r"band 0 slot 0 is (\S+) at -50 °C and (\S+) at \+50 °C; band 0 slot 16 is (\S+) and (\S+); "
                  r"band 14000 slot 0 is (\S+) and (\S+); band 14000 slot 16 is (\S+) and (\S+)\.", t)
    g = m.groups()
    for i, (band, s) in enumerate(((0, 0), (0, 16), (14000, 0), (14000, 16))):
        for x, v in ((-50, g[2 * i]), (50, g[2 * i + 1])):
            sp.value_stmt(b, "v1.end.b%d.s%d.t%d" % (band, s, x), "band %d row %d at %d degC" % (band, s, x),
                          band, s, x, v, TOL)
    m = re.search(r"band 0 slot 0 = (\S+) and band 0 slot 16 = (\S+) at \+60 °C; band 14000 slot 0 = (\S+) at", t)
    for (band, s), v in zip(((0, 0), (0, 16), (14000, 0)), m.groups()):
        sp.value_stmt(b, "v1.end.b%d.s%d.t60" % (band, s), "band %d row %d at 60 degC" % (band, s), band, s, 60, v,
                      TOL)
    sp.value_stmt(b, "v1.end.b14000.s16.t60", "band 14000 row 16 at 60 degC: constant last piece", 14000, 16, 60,
                  "111", TOL)
    # Band 6000 row 7 around its last breakpoint; band 0 row 15 below the first one.
    # just below 35 degC the piece is 132 + 0.2 T itself: its value there to 1e-9
    for x, v, tol in (("30", "138", EXACT), ("35", "138.99655", EXACT), ("34.999", "138.9998", "0.000000001")):
        sp.value_stmt(b, "v1.step.b6000.s7.t%s" % x, "band 6000 row 7 at %s degC" % x, 6000, 7, F(x), v, tol)
    sp.value_stmt(b, "v1.end.b0.s15.t-60", "band 0 row 15 at -60 degC", 0, 15, -60, "118.5", TOL)
    # The bottom of the chart: band 13000 row 16.
    sp.value_stmt(b, "v1.min.b13000.s16", "band 13000 row 16 at -17.5 degC, lowest of the chart", 13000, 16,
                  F("-17.5"), "103.875", EXACT)


def _floor(b, t):
    _, rows = table_after(t, "Light-weight floor", "Band")
    for r in rows:
        band = int(r[0])
        for col, x in ((1, -50), (2, 0)):
            for s, v in zip(range(11, 17), r[col].split()):
                sp.value_stmt(b, "v1.floor.b%d.s%d.t%d" % (band, s, x), "band %d row %d at %d degC, light-weight "
                              "floor" % (band, s, x), band, s, x, v, TOL)
    flats = [(0, range(12, 17), range(15, 25, 5), lambda x: 115),
             (8000, range(12, 17), range(-45, -10, 5), lambda x: 114),
             (5000, range(13, 17), (5, 10), lambda x: 116 - F("0.4") * x),
             (6000, range(14, 17), (0, 5, 10), lambda x: 114 - F("0.4") * x)]
    for band, slots, xs, f in flats:
        for s in slots:
            for x in xs:
                sid = "v1.flat.b%d.s%d.t%d" % (band, s, x)
                if not any(st["id"] == sid for st in b.cat["statements"]):
                    sp.value_stmt(b, sid, "band %d rows %d..%d equal at %d degC" % (band, slots[0], slots[-1], x),
                                  band, s, x, sp.dec(f(x)), EXACT)
    # the stretches hold at every temperature between, not only on the grid
    for band, slots, lo, hi, v in ((0, range(12, 17), 15, 20, 115), (8000, range(12, 17), -45, -15, 114),
                                   (8000, range(13, 17), -50, -45, 114)):
        for s in slots:
            b.add("range", "v1.flat.b%d.s%d.t%d-%d" % (band, s, lo, hi), "band %d row %d: %d kt from %d to %d degC" %
                  (band, s, v, lo, hi), curve=sp.cid(band, s), lo=str(lo), hi=str(hi), min=str(v), max=str(v))
    for band, slots, lo, hi in ((5000, range(13, 17), 5, 10), (6000, range(14, 17), 0, 10)):
        for s in slots[1:]:
            for up, low in ((s - 1, s), (s, s - 1)):
                b.add("order", "v1.flat.b%d.s%d-%d.t%d-%d" % (band, up, low, lo, hi), "band %d rows %d and %d share "
                      "one piece from %d to %d degC" % (band, s - 1, s, lo, hi), upper=sp.cid(band, up),
                      lower=sp.cid(band, low), lo=str(lo), hi=str(hi), margin="0")


def _end_pieces(b, t):
    _, rows = table_after(t, "Ends of the temperature range", "Band")
    const = set()
    for r in rows:
        band = int(r[0])
        for x, items in re.findall(r"from (-?\d+) °C: ([^;]*)", r[1]):
            for s, v in re.findall(r"(\d+) = (\d+)", items):
                const.add((band, int(s)))
                b.add("end_piece", "v1.last.b%d.s%s" % (band, s), "band %d row %s: constant %s kt from %s degC" %
                      (band, s, v, x), curve=sp.cid(band, int(s)), applies="T>=%s" % x,
                      coefs={"c0": v})
    b.add("end_piece", "v1.last.b0.s16", "band 0 row 16: 115 - 0.2 T from 45 degC",
          curve=sp.cid(0, 16), applies="T>=45", coefs={"c0": "115", "c1": "-0.2"})
    b.add("end_piece", "v1.last.b6000.s7", "band 6000 row 7: 127.33 + 0.33333 T from 35 degC",
          curve=sp.cid(6000, 7), applies="T>=35", coefs={"c0": "127.33", "c1": "0.33333"})
    b.add("end_piece", "v1.first.b0.s15", "band 0 row 15: 103.5 - 0.25 T below -50 degC",
          curve=sp.cid(0, 15), applies="T<-50", coefs={"c0": "103.5", "c1": "-0.25"})
    m = re.search(r"band 5000 slot 0, (.*?) \(each", t)
    steep = {(0, 15)}
    for band, slots in re.findall(r"band (\d+) slots? ([\d, and]+)", "band 5000 slot 0, " + m.group(1)):
        for s in re.findall(r"\d+", slots):
            steep.add((int(band), int(s)))
    for band in sp.BANDS:
        for s in sp.SLOTS:
            slope = "-0.25" if (band, s) in steep else "0"
            b.add("end_slope", "v1.firstslope.b%d.s%d" % (band, s), "band %d row %d: first piece slope %s" %
                  (band, s, slope), curve=sp.cid(band, s), end="first", slope=slope)


def _inversions(b, t):
    _, rows = table_after(t, "Lighter rows above heavier rows", "Band")
    for r in rows:
        band = int(r[0])
        hs, ls = [int(x) for x in r[1].split("/")]
        hv, lv = [x.strip() for x in r[3].split("/")]
        for s, v in ((hs, hv), (ls, lv)):
            sid = "v1.inv.b%d.s%d.t50" % (band, s)
            if not any(st["id"] == sid for st in b.cat["statements"]):
                sp.value_stmt(b, sid, "band %d row %d at 50 degC, lighter row above heavier" % (band, s), band, s,
                              50, v, TOL)
    for band, vals in ((11000, "153 157"), (10000, "156 153 154"), (14000, "162 154 152 149 147 144 145 139 138")):
        for s, v in enumerate(vals.split()):
            sid = "v1.t15.b%d.s%d" % (band, s)
            sp.value_stmt(b, sid, "band %d at 15 degC, row %d" % (band, s), band, s, 15, v, TOL)
    for s, v in ((15, "113"), (16, "109")):
        sp.value_stmt(b, "v1.t15.b14000.s%d" % s, "band 14000 at 15 degC, row %d" % s, 14000, s, 15, v, TOL)
    for band, s, v in ((13000, 2, "165"), (14000, 2, "152"), (13000, 15, "128"), (14000, 15, "115")):
        sid = "v1.hot.b%d.s%d.t50" % (band, s)
        if not any(st["curve"] == sp.cid(band, s) and st.get("x") == "50" for st in b.cat["statements"]
                   if st["kind"] == "value"):
            sp.value_stmt(b, sid, "band %d row %d at 50 degC, against the neighbouring band" % (band, s), band, s,
                          50, v, TOL)


def _has_value(b, c, x):
    return any(st["kind"] == "value" and st["curve"] == c and F(st["x"]) == F(x) for st in b.cat["statements"])


def _dip(b, t):
    """Band 6000's light rows dip between two temperatures: each row's value
    at its stated temperature is the bottom of its dip there."""
    m = re.search(r"Band (\d+) dips between (-?\d+) and (-?\d+) °C: (.*?)\. ", t)
    band, lo, hi = int(m.group(1)), m.group(2), m.group(3)
    dips = []
    for part in re.split(r", (?=slot)", m.group(4)):
        at = re.search(r"at (-?\d+) °C$", part).group(1)
        for slots, v in re.findall(r"slots? ([\d and]+?) to (\d+) kt", part):
            dips += [(int(sl), v, at) for sl in re.findall(r"\d+", slots)]
    assert len(dips) == 4, dips
    for sl, v, x in dips:
        c = sp.cid(band, sl)
        if not _has_value(b, c, x):
            sp.value_stmt(b, "v1.dip.b%d.s%d.t%s" % (band, sl, x), "band %d row %d dips to %s kt at %s degC" %
                          (band, sl, v, x), band, sl, x, v, TOL)
        b.add("range", "v1.dip.b%d.s%d" % (band, sl), "band %d row %d: %s kt the bottom of its dip, %s to %s degC" %
              (band, sl, v, lo, hi), curve=c, lo=lo, hi=hi, min=sp.dec(F(v) - F(TOL)), max="1000",
              interpretation="'dips to v at T': the value at T and the lowest between the dip's ends")


def _shared_pieces(b, t):
    """The equal stretches given as a shared piece: that piece on every row."""
    for band, lo, hi, s0, s1, c0, c1, v0, v1 in re.findall(
            r"band (\d+) from (-?\d+) to (-?\d+) °C, slots (\d+) to (\d+) share the piece (\d+) - ([\d.]+)·T "
            r"\((\d+) to (\d+) kt\)", t):
        piece = {"c0": c0, "c1": "-" + c1}
        assert F(c0) - F(c1) * F(lo) == F(v0) and F(c0) - F(c1) * F(hi) == F(v1)
        for sl in range(int(s0), int(s1) + 1):
            b.add("piece_on", "v1.share.b%s.s%d" % (band, sl), "band %s row %d: %s - %s T from %s to %s degC (%s to "
                  "%s kt)" % (band, sl, c0, c1, lo, hi, v0, v1), curve=sp.cid(int(band), sl), lo=lo, hi=hi,
                  coefs=piece)


def _coefficients(b, t):
    """The constants with decimals named as examples each occur; the slopes,
    squared and cubed terms listed each occur too, and the T terms of the
    curved pieces reach both ends of their stated run."""
    m = re.search(r"Constants with decimals occur \(([\d., ]+?) and the like\)", t)
    for v in (v.strip() for v in m.group(1).split(",")):
        b.add("coef_examples", "v1.coef.c0.%s" % v, "a constant with decimals occurs: " + v,
              curves=structure.ALL, coef="c0", values=[v])
    for key, coef, word in (("slopes", "c1", "slope"), ("c2_set", "c2", "squared term"),
                            ("c3_set", "c3", "cubed term")):
        got = next(st[key] for st in b.cat["statements"] if st["kind"] == "census" and key in st)
        b.add("coef_examples", "v1.coef.%s.each" % key, "every listed %s occurs: %s" % (word, ", ".join(got)),
              curves=structure.ALL, coef=coef, values=[v for v in got if F(v) != 0])
    lo, hi = next(st["c1_range"] for st in b.cat["statements"] if st["kind"] == "census" and "c1_range" in st)
    b.add("coef_examples", "v1.coef.c1_range.ends", "the T terms of quadratic and cubic pieces run from %s to %s: "
          "both occur" % (lo, hi), curves=structure.ALL, coef="c1", values=[lo, hi],
          interpretation="'run from a to b' names attained ends; no linear piece has a slope beyond the listed ones")


def _altitude_reached(b, t):
    """'Up to 3 kt' and 'up to 13 kt' below the band beneath: both reached,
    where the stated values reach them."""
    m = re.search(r"At temperatures up to (-?\d+) °C the light rows \(slots (\d+) to (\d+)\) lie up to (\d+) kt below",
                  t)
    cold = m.group(4)
    _, rows = table_after(t, "Light-weight floor", "Band")
    floor = {int(r[0]): [F(v) for v in r[1].split()] for r in rows}  # slots 11..16 at -50 degC
    band, s = next((bd, 11 + k) for bd in sorted(floor)[1:] for k in range(6)
                   if floor[bd - 1000][k] - floor[bd][k] == F(cold))
    b.add("combo", "v1.alt.reach.cold", "band %d row %d %s kt below band %d at -50 degC: the most up to %s degC" %
          (band, s, cold, band - 1000, m.group(1)), terms=[{"curve": sp.cid(band - 1000, s), "x": "-50", "weight": "1"},
                                                        {"curve": sp.cid(band, s), "x": "-50", "weight": "-1"}],
          value=cold, tol="0.01")
    m = re.search(r"fall below the band beneath by up to (\d+) kt \(band (\d+) against band (\d+) at (-?\d+) °C: "
                  r"slot (\d+) (\d+) against (\d+), slot (\d+) (\d+) against (\d+)\)", t)
    hot, up, low, x = m.group(1), int(m.group(2)), int(m.group(3)), m.group(4)
    for sl, vu, vl in ((m.group(5), m.group(6), m.group(7)), (m.group(8), m.group(9), m.group(10))):
        assert F(vl) - F(vu) == F(hot)
        b.add("combo", "v1.alt.reach.hot.s%s" % sl, "band %d row %s %s kt below band %d at %s degC: the most" %
              (up, sl, hot, low, x), terms=[{"curve": sp.cid(low, int(sl)), "x": x, "weight": "1"},
                                           {"curve": sp.cid(up, int(sl)), "x": x, "weight": "-1"}],
              value=hot, tol="0.01")


def _band_ranges(b, t):
    _, rows = table_after(t, "The bands", "Band")
    for r in rows:
        band = int(r[0])
        lo, hi = r[4].split(" to ")
        for s in sp.SLOTS:
            b.add("range", "v1.bandrange.b%d.s%d" % (band, s), "band %d row %d within %s to %s kt, -50 to 50 degC" %
                  (band, s, lo, hi), curve=sp.cid(band, s), lo="-50", hi="50", min=num(lo), max=num(hi))


def generate(cat):
    return sp.pieces_out(_design(cat))


def _design(cat):
    """The shipped table while it holds every statement neither pending nor a known conflict; where it misses
    only listed coefficients, the shipped table with them placed by local re-lays (v1_f00_literals); else rows
    chosen by the integer program of v1_f00_select among candidates near the
    reference table (v1_f00_ref.json), the shipped rows among them. One
    design per catalogue content, kept for the generate step that follows
    the catalogue step."""
    kept = [{k: v for k, v in s.items() if k != "pending"} for s in cat["statements"]
            if not _ours(s) and "conflict" not in s]  # a known conflict gives way to the statements it meets
    code = "".join(open(os.path.join(os.path.dirname(__file__), m), encoding="utf-8").read() for m in
                   ("v1_f00.py", "v1_f00_design.py", "v1_f00_cands.py", "v1_f00_select.py", "v1_f00_literals.py",
                    "speed_f00.py"))
    with open(os.path.join(catalogue.REPO, cat["output"]), encoding="utf-8") as f:
        code += f.read()  # the shipped table: the design starts from it
    key = hashlib.sha256((json.dumps(kept, sort_keys=True) + code).encode()).hexdigest()
    path = os.path.join(tempfile.gettempdir(), "v1_f00_design.%s.pickle" % key[:16])
    if os.path.exists(path):
        with open(path, "rb") as f:
            return pickle.load(f)
    shipped = Table(os.path.join(catalogue.REPO, cat["output"]))
    seed = {c: (list(bps), [list(p) for p in pcs]) for c, (bps, pcs) in shipped.curves.items()}
    held = [s for s in cat["statements"] if "pending" not in s and "conflict" not in s and not _ours(s)]
    mod = sys.modules[__name__]
    failing = [s for s in held if not verify.check(s, shipped, mod)[0]]
    table = seed
    if failing and all(s["kind"] == "coef_examples" for s in failing):  # only listed coefficients missing: placed
        table = literals.place(dict(cat, statements=kept), seed, mod)
    if failing and not all(verify.check(s, Table.of(table), mod)[0] for s in failing):
        from charts import v1_f00_select as select  # numpy and scipy: Debian's python3
        kept_cat, vr_cat = dict(cat, statements=kept), catalogue.load("vr_f00")
        vr = Table(os.path.join(catalogue.REPO, vr_cat["output"])).curves
        table = _mend(kept_cat, seed, vr, vr_cat, mod, failing)
        if table is None:
            table = select.design(kept_cat, seed, reference(), vr, vr_cat, mod)
    with open(path, "wb") as f:
        pickle.dump(table, f)
    return table


def _mend(cat, seed, vr, vr_cat, mod, failing):
    """The shipped table with only the rows the failing statements read built
    again (near the reference and near their shipped rows, against the rows
    around them), every other row kept as shipped; the program's rounds add
    rows for what that still breaks. None when the mended table misses a
    statement: then the whole table is designed again."""
    from charts import v1_f00_cands as cands
    from charts import v1_f00_select as select
    rows = sorted({c for s in failing for c in ([s["curve"]] if "curve" in s else []) + list(s.get("curves", []))
                   + [t["curve"] for t in s.get("terms", [])] if c in seed})
    if not rows:
        return None
    ref = reference()
    pool = {c: [seed[c]] for c in seed}
    for c, got in cands.candidates(cat, ref, seed, vr, [(c, cands.BUILDS + cands.NEAR) for c in rows],
                                   around=seed).items():
        pool[c] += [r for r in got if r not in pool[c]]
    if not all(select.sound(cat, {c: pool[c]}, mod)[c] for c in rows):
        print("  no row holds its own statements: %s" % " ".join(rows))
        return None
    table = select.design(cat, seed, ref, vr, vr_cat, mod, more=pool)
    tab = Table.of(table) if table else None
    if tab is None or not all(verify.check(s, tab, mod)[0] for s in cat["statements"] if not _ours(s)
                              and "conflict" not in s):
        return None
    return table


def _ours(s):
    """A shape statement of our own table (renewed from the design)."""
    return s["kind"] == "shape" and not s.get("given")


def reference():
    """The reference rows: the shape the design keeps close to where the
    sheet is silent."""
    with open(os.path.join(os.path.dirname(__file__), "v1_f00_ref.json"), encoding="utf-8") as f:
        ref = json.load(f)
    return {c: ([F(b) for b in bps], [[F(v) for v in p] for p in pcs]) for c, (bps, pcs) in ref.items()}


def models(ev):
    return {}


def properties(ev):
    return {}
