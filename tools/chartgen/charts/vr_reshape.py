"""VR, flaps 0: from the rows that hold the telling values to the stated
structure: the listed end pieces, the lighter rows that overtake, the rising
hot ends, the shaped pieces and the breakpoints of each band."""
import re
from fractions import Fraction as F

from chartgen.sheet import num
from chartgen.verify import degree, peval
from charts import speed_f00 as sp
from charts import vr_search as vs

SLOPES = [F("0.2"), F("0.25"), F("0.33333"), F("0.5")]


def unions(cat):
    out = {}
    for s in cat["statements"]:
        if s["kind"] == "census" and "bp_union" in s:
            out[int(s["curves"][0][1:6])] = [F(x) for x in s["bp_union"]]
    return out


def census(cat, field):
    return [s for s in cat["statements"] if s["kind"] == "census" and field in s]


def band_of(c):
    return int(c[1:6])


def listed_ends(S, cat, U):
    """The end pieces the data sheet lists, cold and hot."""
    done = set()
    for s in cat["statements"]:
        if s.get("property") not in ("end_piece", "end_slope"):
            continue
        c = s["curve"]
        curve = S.tab.curves[c]
        if s["property"] == "end_slope":
            u = F(s["bp"])
            piece = vs.lin(sp.rnd(vs.curve_left(curve, u), 0), u, F(s["slope"]))
            new = vs.with_tail(curve, u, piece, U[band_of(c)])
        else:
            m = re.fullmatch(r"T(<|>=)(-?\d+)", s["applies"])
            u, piece = F(m.group(2)), sp.to_list(s["coefs"])
            new = vs.with_head(curve, u, piece) if m.group(1) == "<" else vs.with_tail(curve, u, piece,
                                                                                      U[band_of(c)])
        if new is not None and S.attempt({c: new}):
            done.add(c)
    return done


def crossings(cat):
    """(band, heavier slot, onset, excess at 50) of every lighter row that
    overtakes the next heavier one up to 50 degC."""
    out = []
    for s in cat["statements"]:
        m = re.fullmatch(r"band (\d+): row (\d+) above row (\d+) by (\S+) kt at 50 degC", s["source"])
        if m and s["kind"] == "combo":
            src = next(t["source"] for t in cat["statements"] if t["id"] == s["id"][:-4] + ".over")
            x = re.search(r"from (\S+) degC", src).group(1)
            out.append((int(m.group(1)), int(m.group(3)), F(x), F(m.group(4))))
    return out


def overtaking(S, cat, U, fixed):
    """Each overtaking lighter row rises on its last piece through the heavier
    row's value at the onset."""
    for band, hv, x, e in crossings(cat):
        c, h = sp.cid(band, hv + 1), sp.cid(band, hv)
        if c in fixed:
            continue
        slope = min(SLOPES, key=lambda k: abs(k - e / (50 - x)))
        hval = S.value(h, x)
        for u in sorted((g for g in U[band] if g <= x), reverse=True):
            v = hval - slope * (x - u)
            if v.denominator == 1:
                new = vs.with_tail(S.tab.curves[c], u, vs.lin(v, u, slope), U[band])
                if new is not None and S.attempt({c: new}):
                    fixed.add(c)
                    break


def tail_slope(curve):
    p = curve[1][-1]
    return p[1] if degree(p) <= 1 else None


def rising_tails(S, cat, U, fixed):
    """More rows rise 0.2 kt per degC on their last piece, heaviest first,
    until the stated number do."""
    want = {F(k): n for s in census(cat, "hot_slopes") for k, n in s["hot_slopes"].items()}
    have = sum(1 for c in S.tab.curves if tail_slope(S.tab.curves[c]) == F("0.2"))
    for slot in sp.SLOTS:
        for band in sp.BANDS:
            if have >= want[F("0.2")]:
                return
            c = sp.cid(band, slot)
            if c in fixed or tail_slope(S.tab.curves[c]) != 0:
                continue
            for u in sorted(U[band], reverse=True)[:3]:
                v = vs.curve_left(S.tab.curves[c], u)
                if v.denominator != 1:
                    continue
                new = vs.with_tail(S.tab.curves[c], u, vs.lin(v, u, F("0.2")), U[band])
                if new is not None and S.attempt({c: new}):
                    have += 1
                    fixed.add(c)
                    break


def reshape(cat, design, mod):
    S = vs.Search(cat, design, mod)
    U = unions(cat)
    fixed = listed_ends(S, cat, U)
    overtaking(S, cat, U, fixed)
    rising_tails(S, cat, U, fixed)
    return {c: (bp, pcs) for c, (bp, pcs) in S.tab.curves.items()}
