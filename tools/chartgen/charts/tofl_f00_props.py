"""Flaps-0 field length: the chart-specific checks of both catalogues, in
exact rationals on the emitted tables, and the chart and two-band models."""
from fractions import Fraction as F

from chartgen import kinds
from chartgen.verify import extremes, peval, subintervals
from charts import tofl_f00_falls as falls
from charts.tofl_f00_sheet import cid

WEIGHTS = [35650, 35450, 35000] + list(range(34000, 21999, -1000)) + [21000]


def _curves(tab, bands):
    return [cid(b, s) for b in bands for s in range(17)]


def _diff(tab, upper, lower, lo, hi):
    """Least of upper - lower over [lo, hi], exact."""
    worst = None
    for a, b in subintervals(tab, [upper, lower], F(lo), F(hi)):
        m = (a + b) / 2
        d = [x - y for x, y in zip(tab.piece(upper, m), tab.piece(lower, m))]
        mn, _ = extremes(d, a, b)
        worst = mn if worst is None else min(worst, mn)
    return worst


def _steps(tab, c):
    bp, pcs = tab.curves[c]
    return [(b, peval(pcs[i + 1], b) - peval(pcs[i], b)) for i, b in enumerate(bp)]


def steps(tab, s):
    counts, tiny, big, other = {}, 0, [], []
    lo, hi = (F(x) for x in s.get("window", ["-1000", "1000"]))
    listed = {(c, F(t)) for c, t in s.get("listed", [])}
    at = {(c, F(t)): size for size, where in s.get("at", {}).items() for c, t in where}
    bands_with = {size: set() for size in s["counts"]}
    for c in _curves(tab, s["bands"]):
        for b, d in _steps(tab, c):
            if d == 0:
                continue
            size = abs(d)
            key = str(float(size)) if (size * 10).denominator == 1 else None
            if size < F("0.04"):
                tiny += 1
            elif (c, b) in listed:
                big.append((c, b))
            elif (c, b) in at:
                if F(at[(c, b)]) != size:
                    other.append((c, float(b), float(d)))
                counts[at[(c, b)]] = counts.get(at[(c, b)], 0) + 1
            elif key in s["counts"] and lo <= b <= hi and key not in s.get("at", {}):
                counts[key] = counts.get(key, 0) + 1
                bands_with[key].add(c.split(".")[0])
            else:
                other.append((c, float(b), float(d)))
    want = {k: v for k, v in s["counts"].items()}
    ok = counts == want and tiny == s["tiny"] and not other and len(big) == len(listed)
    if s.get("every_band"):
        ok = ok and all(len({c.split(".")[0] for c in _curves(tab, s["bands"])} - v) == 0
                        for k, v in bands_with.items() if k == "0.2")
    return ok, "counts %s, tiny %d, listed %d, others %s" % (counts, tiny, len(big), other[:4])


def tiny_steps(tab, s):
    """The steps smaller than `below`: exactly the listed ones, or each in
    the size range at the last breakpoint of one of the named curves."""
    got = {(c, b): d for c in _curves(tab, s["bands"]) for b, d in _steps(tab, c) if 0 < abs(d) < F(s["below"])}
    if "at" in s:
        want = {(c, F(t)): F(d) for c, t, d in s["at"]}
        return got == want, str(sorted((c, float(b), float(d)) for (c, b), d in got.items() if want.get((c, b)) != d))
    lo, hi = (F(x) for x in s["size"])
    want = {(c, tab.curves[c][0][-1]) for c in s["last_of"]}
    bad = [(c, float(b), float(d)) for (c, b), d in got.items() if not lo <= abs(d) <= hi]
    return set(got) == want and not bad, "%d steps, wrong %s" % (len(got), bad[:3])


def last_bp_order(tab, s):
    """The last (or top, on the 10-degree grid) breakpoint never rises with
    the weight or with the band."""
    def key(band, k):
        bp = tab.curves[cid(band, k)][0]
        return bp[-1] if s["key"] == "last" else max(b for b in bp if b % 10 == 0)
    bands = s["bands"]
    bad = [(band, k) for i, band in enumerate(bands) for k in range(17)
           if (k < 16 and key(band, k) > key(band, k + 1)) or (i + 1 < len(bands) and key(bands[i + 1], k) >
                                                                  key(band, k))]
    return not bad, str(bad[:4])


def _last_bp(tab, c):
    return tab.curves[c][0][-1]


def crossings_beyond(tab, s):
    """Above t, on the extended last pieces, the unlisted neighbours never cross."""
    T = F(s["t"])
    listed = {tuple(x) for x in s["listed"]}
    bad = []
    for band in s["bands"]:
        for k in range(16):
            h, l = cid(band, k), cid(band, k + 1)
            if (h, l) in listed:
                continue
            ph, pl = tab.curves[h][1][-1], tab.curves[l][1][-1]
            last = max(tab.curves[h][0][-1], tab.curves[l][0][-1])
            if last > T or tab(h, T) < tab(l, T) or pl[1] > ph[1]:
                bad.append((h, l))
    return not bad, "%d pairs cross, %s" % (len(bad), bad[:4])


def shared_band(tab, s):
    return all(cid(6000, k) in tab.curves for k in range(17)), ""


def properties(tab):
    names = ["steps", "shared_band", "tiny_steps", "crossings_beyond", "last_bp_order"]
    g = globals()
    out = {n: (lambda f: lambda s: f(tab, s))(g[n]) for n in names}
    for n in ("falling_pieces", "light_falls"):
        out[n] = (lambda f: lambda s: f(tab, s, kinds.falls))(getattr(falls, n))
    return out


def _interp_weight(slots, W):
    if W > 35450:
        k, D = 0, 200
    elif W > 35000:
        k, D = 1, 450
    else:
        k = 2
        while k < 15 and not W > WEIGHTS[k + 1]:
            k += 1
        D = 1000
    f = (WEIGHTS[k] - W) / F(D)
    return slots[k] - f * (slots[k] - slots[k + 1])


def _chart(tab, band, T, W):
    if not any(c == cid(band, 0) for c in tab.curves):
        return F(0)
    return _interp_weight([tab(cid(band, k), T) for k in range(17)], W)


def models(tab):
    def chart(lo_only, hi_only):
        def run(inp):
            band = int(inp["band"])
            if (lo_only and band > 6000) or (hi_only and band < 6000):
                return {"ChartResult": F(0)}
            return {"ChartResult": _chart(tab, band, inp["OATDegC"], inp["GrossWeightLb"])}
        return run

    def entry(inp):
        H, T, W = inp["PressAltFt"], inp["OATDegC"], inp["GrossWeightLb"]
        L = (H // 1000) * 1000
        lo_chart = H < 6000

        def C(b):
            if (lo_chart and b > 6000) or (not lo_chart and b < 6000) or b > 14000:
                return F(0)
            return _chart(tab, b, T, W)
        cl, cu = C(L), C(L + 1000)
        f = ((H - (L + 1000)) + 1000) / 1000
        return {"ChartResult": cl + f * (cu - cl)}
    return {"ChartTOFLF00Lo": chart(True, False), "ChartTOFLF00Hi": chart(False, True), "EntryTwoBandsLoHi": entry}
