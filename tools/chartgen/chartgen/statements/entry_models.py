"""Whole-procedure models of the takeoff chart entries, for `entry`
statements: a chart as its procedure runs it (the band by equality, every
row evaluated, then the weight interpolation over the descriptor's rows) and
the entry that reads it at the two 1000-ft bands around the pressure
altitude and interpolates between them. Exact rationals; a chart's
descriptor gives its bands and rows, so nothing here knows a chart."""
from fractions import Fraction as F


def interp_weight(desc, slots, w):
    """The weight interpolation: the first pair of neighbouring rows, from the
    heaviest, whose lighter row w exceeds (strict), else the lightest pair;
    the end pairs extended beyond the rows."""
    ws = desc.row_values
    k = next((k for k in range(len(ws) - 2) if w > ws[k + 1]), len(ws) - 2)
    return slots[k] - (slots[k] - slots[k + 1]) * (F(ws[k]) - w) / (ws[k] - ws[k + 1])


def chart(tab, desc, band, t, w):
    """The chart's result at a band: 0 for a band it does not hold (a band
    shared with another chart is held)."""
    if band not in desc.bands + desc.shared_bands:
        return F(0)
    return interp_weight(desc, [tab(desc.curve(band, s), t) for s in desc.slots], w)


def chart_procedure(tab, desc):
    """The chart procedure as a whole, for `band_not_held`: from the state
    before the call (`band`, `OATDegC`, `GrossWeightLb`, `ChartSlot`) the
    state after it, with the procedures it called in `calls`: ChartResult
    0, then for a band it holds (a band shared with another chart is held)
    its rows into their slots and the weight interpolation."""
    def run(inp):
        band, slots = inp["band"], list(inp.get("ChartSlot", [F(0)] * len(desc.slots)))  # no state given: 0
        if band not in desc.bands + desc.shared_bands:
            return {"ChartResult": F(0), "ChartSlot": slots, "calls": []}
        t = F(inp["OATDegC"])
        for s in desc.slots:
            slots[s] = tab(desc.curve(int(band), s), t)
        return {"ChartResult": interp_weight(desc, [slots[s] for s in desc.slots], F(inp["GrossWeightLb"])),
                "ChartSlot": slots, "calls": ["InterpWeight"]}
    return run


def two_bands(tab, pick, inp):
    """The entry: A = floor(P / 1000) * 1000, the chart `pick(P)` (a
    descriptor) at A and A + 1000, and the straight line between them at P."""
    p, t, w = F(inp["PressAltFt"]), F(inp["OATDegC"]), F(inp["GrossWeightLb"])
    a = (p // 1000) * 1000
    desc = pick(p)
    lo = chart(tab, desc, int(a), t, w)
    if p == a:  # on a band: the band above has no share (a lower chart's table may not hold it)
        return lo
    hi = chart(tab, desc, int(a) + 1000, t, w)
    return lo + (hi - lo) * (p - a) / 1000


def uncorrected(inp, names):
    """The corrections change nothing when wind, slope and anti-ice are all
    0; a statement that names another value is not one these models run."""
    for n in names:
        if F(inp.get(n, 0)) != 0:
            raise ValueError("%s = %s: the correction is not modelled here" % (n, inp[n]))


def combos(desc, cat, procedure):
    """The `entry` statements of `procedure`, the two-band entry of `desc`'s
    chart with no correction at work, as `combo` statements over the rows
    they read (each band at its share of the altitude, the two rows around
    the weight at theirs), for a designer that cannot run the entry: a
    linear statement of the rows, true exactly when the entry's is."""
    out = []
    for s in cat["statements"]:
        if s["kind"] != "entry" or s["procedure"] != procedure or s.get("pending") or s.get("conflict"):
            continue
        inp = s["inputs"]
        p, t, w = F(inp["PressAltFt"]), inp["OATDegC"], F(inp["GrossWeightLb"])
        a = (p // 1000) * 1000
        ws = desc.row_values
        k = next((k for k in range(len(ws) - 2) if w > ws[k + 1]), len(ws) - 2)
        r = (F(ws[k]) - w) / (ws[k] - ws[k + 1])
        terms = []
        for band, share in ((int(a), 1 - (p - a) / 1000), (int(a) + 1000, (p - a) / 1000)):
            if share == 0 or band not in desc.bands + desc.shared_bands:
                continue  # a band not held gives 0
            terms += [{"curve": desc.curve(band, desc.slots[j]), "x": t, "weight": str(share * f)}
                      for j, f in ((k, 1 - r), (k + 1, r)) if f]
        out.append({"id": s["id"] + ".rows", "kind": "combo", "source": s["source"], "terms": terms,
                    "value": s["value"], "tol": s["tol"]})
    return out
