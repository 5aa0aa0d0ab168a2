"""Shared parts of the flaps-0 limit-weight charts (brake energy, climb): one
curve of limit weight against OAT per 1000-ft altitude row (0..14000 ft, slots
1..15), the altitude interpolation, the cap at the maximum takeoff weight, the
steps between pieces and the staged pins for whole-procedure values."""
import os
import re
from fractions import Fraction as F

from chartgen.statements import catalogue
from chartgen.core import descriptor
from chartgen.core import pinned_fit as gen
from chartgen.core.fit import Pin, pchip
from chartgen.core.sheet import MINUS, num, nums, tables
from charts import gradients as gr
from charts.common import degrees

_LAYOUT = descriptor.load("brake_energy_f00")  # the climb chart's rows are the same
ALTS = _LAYOUT.row_values
MAX_TOW = F(35650)


def isa(h):
    return _LAYOUT.isa_temp(h)


def row_shapes(b, prefix, rows, bp_col, deg_col, source):
    """Shape statements from a (row, breakpoints, degrees) table."""
    for r in rows:
        h = int(r[0])
        cid = "%s.h%d" % (prefix, h)
        b.add("shape", "%s.shape" % cid, "%s, %d-ft row: breakpoints %s; degrees %s" % (source, h, r[bp_col],
              r[deg_col]), curve=cid, bp=nums(r[bp_col]), degrees=degrees(r[deg_col]), order="LowFirst")


def complete_row(b, cid, rows, source):
    """Piece statements from a table (T range, c0, c1, c2)."""
    for i, r in enumerate(rows):
        coefs = {"c%d" % k: num(r[1 + k]) for k in range(3) if F(num(r[1 + k])) != 0}
        b.add("piece", "%s.piece%d" % (cid, i), "%s, %s" % (source, r[0].replace(MINUS, "-")), curve=cid,
              index=i, coefs=coefs)


def given_piece(b, cid, index, text, source):
    """A piece written as "c0 − c1 × T + c2 × T²" with T already substituted:
    "35310.905 − 122.282091 × 20 + 1.08544403 × 400"."""
    t = text.replace(MINUS, "-").replace(" ", "")
    m = re.fullmatch(r"([-0-9.]+)([-+][0-9.]+)×[-0-9.]+(?:([-+][0-9.]+)×[0-9.]+)?", t)
    coefs = {"c0": num(m.group(1)), "c1": num(m.group(2))}
    if m.group(3):
        coefs["c2"] = num(m.group(3))
    b.add("piece", "%s.piece%d" % (cid, index), source, curve=cid, index=index, coefs=coefs)


def reference_values(b, prefix, label, temps, values, sid, tol="0.005"):
    """Row values at a temperature per row (a number, or a function of the altitude)."""
    for h, v in zip(ALTS[-len(values):], values):
        T = temps(h) if callable(temps) else F(temps)
        T = ("%.2f" % T).rstrip("0").rstrip(".")  # the ISA temperatures have two decimals
        b.add("value", "%s.%s.h%d" % (prefix, sid, h), "%s-ft row, %s" % (h, label), curve="%s.h%d" % (prefix, h),
              x=T, value=v, tol=tol)


def breakpoint_stmt(b, sid, source, cid, x, tol="0.005", **kw):
    """The two pieces at a breakpoint: `step` (upper − lower), `below` (lower
    piece), `above` (upper piece), each to tol."""
    b.add("breakpoint", sid, source, curve=cid, x=x, tol=tol, **kw)


def small_steps(b, sid, source, cids, limit, skip):
    b.add("steps_below", sid, source, curves=cids, limit=limit,
          skip=[{"curve": c, "x": x} for c, x in skip])


def above(b, sid, source, upper, lower, x):
    b.add("above", sid, source, upper=upper, lower=lower, x=x)


def _row_pair(H):
    """Slot k (the row (k − 1)·1000 ft) and fraction f of the altitude
    interpolator: tests H < 1000·j ascending, strict; the end pairs extend."""
    H = F(H)
    k = 14
    for j in range(1, 14):
        if H < 1000 * j:
            k = j
            break
    return k, (1000 * k - H) / 1000


def interp_terms(prefix, H):
    """Altitude interpolation at H as terms (curve, weight) of the rows."""
    k, f = _row_pair(H)
    # S[k+1] − (S[k+1] − S[k])·f = (1 − f)·row(k·1000) + f·row((k − 1)·1000)
    terms = [("%s.h%d" % (prefix, 1000 * k), 1 - f), ("%s.h%d" % (prefix, 1000 * (k - 1)), f)]
    return [t for t in terms if t[1] != 0]


def interp_altitude(row_at, H):
    k, f = _row_pair(H)
    hi, lo = row_at(1000 * k), row_at(1000 * (k - 1))
    return hi - (hi - lo) * f


def cap(W):
    return MAX_TOW if W > MAX_TOW else W


# -- generation ------------------------------------------------------------------

def step_pins(cat):
    pins = []
    for s in cat["statements"]:
        if s["kind"] == "breakpoint" and "step" in s:
            x = float(s["x"])
            pins.append(Pin([(s["curve"], x, 1), (s["curve"], x - 1e-7, -1)], s["step"], 0.8 * float(s["tol"]),
                            s["id"]))
        if s["kind"] == "breakpoint" and "below" in s:
            pins.append(Pin([(s["curve"], float(s["x"]) - 1e-7, 1)], s["below"], 0.8 * float(s["tol"]), s["id"]))
        if s["kind"] == "breakpoint" and "above" in s:
            pins.append(Pin([(s["curve"], s["x"], 1)], s["above"], 0.8 * float(s["tol"]), s["id"]))
    return pins


def stepped_breakpoints(cat):
    """(curve, breakpoint) of every stated step: the fit leaves them free."""
    return [(s["curve"], s["x"]) for s in cat["statements"] if s["kind"] == "breakpoint" and "step" in s]


def base_curves(cat, slope_lo=-40.0, slope_hi=-60.0):
    """A monotone curve per row through its reference values, extended
    linearly with plausible slopes (lb per °C)."""
    out = {}
    for cid in catalogue.shapes(cat):
        pts = sorted(dict(gen.anchors(cat, cid)).items())
        if len(pts) >= 2:
            xs = sorted(pts)
            sl = (xs[1][1] - xs[0][1]) / (xs[1][0] - xs[0][0])
            sr = (xs[-1][1] - xs[-2][1]) / (xs[-1][0] - xs[-2][0])
            out[cid] = pchip(pts, sl, sr)
        else:
            out[cid] = gen.default_base(cat, cid)
    return out


def entry_pins(cat, ev, prefix_of, after):
    """Whole-procedure values grouped by (altitude, temperature, curve set):
    the interpolated weight is pinned at the centre of the interval in which
    every entry of the group holds (after(W, inputs) = the procedure's result
    from the interpolated weight W)."""
    groups = {}
    for s in cat["statements"]:
        if s["kind"] == "entry" and not s.get("conflict"):
            key = (s["inputs"]["PressAltFt"], s["inputs"]["OATDegC"], prefix_of(s["inputs"]))
            groups.setdefault(key, []).append(s)
    pins = []
    for (H, T, prefix), entries in groups.items():
        if all(F(s["value"]) == MAX_TOW for s in entries):
            continue  # any interpolated weight above the cap gives the cap
        terms = interp_terms(prefix, H)
        given = [s for s in cat["statements"] if s["kind"] in ("value", "combo") and _same_terms(s, terms, T)]
        if given:
            centre, half = F(given[0]["value"]), F(given[0]["tol"])
        else:
            centre, half = _guess(entries, after), F(5)
        funcs = [((lambda inp: lambda W: after(W, inp))({k: F(v) for k, v in s["inputs"].items()}), s["value"],
                  s["tol"]) for s in entries]
        got = gr.interval(funcs, float(centre - half), float(centre + half))
        if got is None:
            print("  no interpolated weight satisfies every entry at %s ft, %s °C" % (H, T))
            continue
        c, h = got
        pins.append(Pin([(cid, T, w) for cid, w in terms], c, max(h * 0.8, 1e-6), "entries %s ft %s" % (H, T)))
    return pins


def _same_terms(s, terms, T):
    if s["kind"] == "value":
        return len(terms) == 1 and s["curve"] == terms[0][0] and F(s["x"]) == F(T)
    got = {(t["curve"], F(t["x"]), F(t["weight"])) for t in s["terms"]}
    return got == {(c, F(T), w) for c, w in terms}


def _guess(entries, after):
    s = entries[0]
    inp = {k: F(v) for k, v in s["inputs"].items()}
    W = F(s["value"])
    for _ in range(30):  # fixed point: the corrections change W by little per lb
        W = W + (F(s["value"]) - after(W, inp))
    return W


def rates_from_cxx(path, names):
    """Rate curves {name: (bp, pieces)} read from the literals of a C++ source
    (kBp<name>[] and kPc<name>[] arrays, pieces {c0, …, c4})."""
    text = open(os.path.join(catalogue.REPO, path), encoding="utf-8").read()
    out = {}
    for n in names:
        m = re.search(r"kBp%s\[\] = \{([^}]*)\}" % n, text)
        bp = [F(x.strip()) for x in m.group(1).split(",")] if m else []
        m = re.search(r"kPc%s\[\] = \{(.*?)\n?\};" % n, text, re.S)
        pcs = [[F(v.strip()) for v in p.split(",")] for p in re.findall(r"\{([^{}]*)\}", m.group(1))]
        out[n] = (bp, pcs)
    return out


def rate(curve, x):
    bp, pcs = curve
    k = 0
    while k < len(bp) and not (x < bp[k]):
        k += 1
    return sum(c * x ** i for i, c in enumerate(pcs[k]))


def end_pieces(cat):
    """A copy of the catalogue in which the pieces a sheet states by where they
    apply (`end_piece` below the first breakpoint, `piece_between` two
    breakpoints) are literal `piece` statements the fit keeps as given, and the
    breakpoints between two such pieces that do not meet."""
    shapes = catalogue.shapes(cat)
    out = dict(cat, statements=list(cat["statements"]))
    given, free = {}, []
    for s in cat["statements"]:
        bp = [F(x) for x in shapes[s["curve"]]["bp"]] if s.get("curve") in shapes else []
        i = None
        if s["kind"] == "end_piece" and s["applies"].startswith("T<") and bp and bp[0] == F(s["applies"][2:]):
            i = 0
        elif s["kind"] == "piece_between":
            i = next((k for k in range(1, len(bp)) if bp[k - 1] == F(s["lo"]) and bp[k] == F(s["hi"])), None)
        if i is None or any(x["kind"] == "piece" and x["curve"] == s["curve"] and x["index"] == i
                            for x in out["statements"]):
            continue
        out["statements"].append({"kind": "piece", "id": s["id"] + ".given", "curve": s["curve"], "index": i,
                                  "coefs": s["coefs"]})
        given.setdefault(s["curve"], {})[i] = {k: F(v) for k, v in s["coefs"].items()}
    for cid, pcs in given.items():
        bp = [F(x) for x in shapes[cid]["bp"]]
        for i in pcs:
            if i + 1 in pcs:
                at = lambda c, x=bp[i]: sum(v * x ** int(k[1:]) for k, v in c.items())
                if at(pcs[i]) != at(pcs[i + 1]):
                    free.append((cid, shapes[cid]["bp"][i]))
    return out, free


def end_slope_pins(cat):
    """A stated slope of a first or last line piece, pinned as the rise over one
    degree beyond the end breakpoint."""
    shapes = catalogue.shapes(cat)
    pins = []
    for s in cat["statements"]:
        if s["kind"] != "end_slope" or not shapes[s["curve"]]["bp"]:
            continue
        bp = shapes[s["curve"]]["bp"]
        x = float(bp[0]) - 1.0 if s["end"] == "first" else float(bp[-1]) + 2.0
        pins.append(Pin([(s["curve"], x, 1), (s["curve"], x - 1.0, -1)], s["slope"], 1e-7, s["id"]))
    return pins
