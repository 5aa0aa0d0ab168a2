"""A speed chart's weight order as a statement of its catalogue.

V1, VR and V2 grow with weight: a heavier row lies at or above the next
lighter one of its band. A sheet states where it is otherwise (a lighter
row above a heavier one from an onset, a crossing, stated values that
invert two rows) and is silent elsewhere. A chart whose descriptor says

    "weights": {"window": ["-50", "55"], "sheet_to": "50", "source": "..."}

has, whenever its catalogue is read, the statement `<chart>.sense.weights`
(kind `pair_order`, our own, `origin: physical`): every pair of neighbouring
weight rows of each of the chart's own bands (a band it shares with another
chart is that chart's) in order over the window, but

- from the onset a statement naming both rows gives for their crossing (a
  listed exception of a stated order, a stated crossing or onset, a stated
  order of the lighter row over the heavier); a crossing stated up to
  the end of the sheet's range (`sheet_to`, default the window's end) runs
  on to the window's end, where the rows' end lines carry it;
- where the stated values, the level ends and the rows given in full put
  the lighter row above the heavier: from as many grid steps before the
  first such temperature as the steepest ramp of the chart needs to climb
  the gap (one at least) to one step after the last (to the window's end
  where the heavier row stays level there);
- rows holding an off-chart mark are in no pair.

A reversal under `allow` (0.01 kt: the rounding of written coefficients)
is no fall. An inversion the stated values force across rows between them
that are free to the design is spread over those rows: the allowance is
then twice the largest share (the designer keeps within half of it). `pending` (a reason)
marks the statement pending."""
import math
from fractions import Fraction as F

from . import verify
from .sense_own import MOST, _crossing_from, _dec, _named


def pinned(cat, lo, hi):
    """{(curve, x): V} at whole degrees from lo to hi: the stated values, level last pieces and rows given in full."""
    out = {}
    given = {s["curve"]: [F(x) for x in s["bp"]] for s in cat["statements"] if s["kind"] == "shape" and s.get("given")}
    pieces = {}
    for s in cat["statements"]:
        if s.get("conflict"):
            continue
        if s["kind"] == "value" and "curve" in s and "x" in s:
            out[s["curve"], F(s["x"])] = F(s["value"])
        elif s["kind"] == "end_piece" and s.get("applies", "").startswith("T>=") and set(s["coefs"]) == {"c0"}:
            for x in range(math.floor(F(s["applies"][3:])) + 1, math.floor(hi) + 1):
                out.setdefault((s["curve"], F(x)), F(s["coefs"]["c0"]))
        elif s["kind"] == "piece" and s["curve"] in given:
            pieces.setdefault(s["curve"], {})[s["index"]] = [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]
    whole = {c: p for c, p in pieces.items() if len(p) == len(given[c]) + 1}
    rows = verify.Table.of({c: (given[c], [whole[c][i] for i in range(len(given[c]) + 1)]) for c in whole})
    for c in whole:
        for x in range(math.ceil(lo), math.floor(hi) + 1):
            out.setdefault((c, F(x)), rows(c, F(x)))
    return out


def _stated_crossing(cat, heavy, light, end):
    """(from, to or None, statement id) of the earliest crossing of the pair a statement of the sheet names; one
    stated to the end of the sheet's range (`end`) runs on to the window's end, as the rows' end lines carry it."""
    found = []
    for s in cat["statements"]:
        if ".sense." in s["id"] or s.get("conflict"):
            continue
        if s["kind"] == "order" and s.get("upper") == light and s.get("lower") == heavy and "lo" in s:
            found.append((F(s["lo"]), F(s["hi"]), s["id"]))
            continue
        named = _named(s)
        if not {heavy, light} <= named or (len(named) > MOST and s["kind"] != "pair_order"):
            continue
        x = _crossing_from(s, (heavy, light))
        if x:
            found.append((x[0], x[1], s["id"]))
    found = [(a, None if z is not None and z >= end else z, sid) for a, z, sid in found]
    return min(found, key=lambda f: f[0]) if found else None


def statement(cat, desc, key):
    lo, hi = (F(x) for x in key["window"])
    end = F(key.get("sheet_to", hi))
    marked = {desc.curve(m["band"], k) for m in desc.data.get("marks", []) for k in m["slots"]}
    at = pinned(cat, lo, hi)
    step = int(desc.data["grid"]["step"])
    voc = desc.data.get("vocabulary", {})
    climb = max([voc.get("ramp", 1)] + [abs(r) for r in voc.get("knot_ramps", [])])  # kt over one grid step
    xs_all = [F(x) for x in range(math.ceil(lo), math.floor(hi) + 1)]
    pairs, exceptions = [], []
    need = F(0)
    for band in desc.bands:
        row = [desc.curve(band, k) for k in desc.slots]
        free = {}
        for i, (heavy, light) in enumerate(zip(row, row[1:])):
            if heavy in marked or light in marked:
                continue
            pairs.append([heavy, light])
            spans = []
            xs = [x for x in xs_all if (light, x) in at and (heavy, x) in at and at[light, x] > at[heavy, x]]
            if xs:
                gap = max(at[light, x] - at[heavy, x] for x in xs)
                a = min(xs) - step * max(1, math.ceil(gap / climb))
                level = all((heavy, x) in at and at[heavy, x] == at[heavy, max(xs)] for x in xs_all if x >= max(xs))
                spans.append((a, None if level else max(xs) + step, "the stated values"))
            crossing = _stated_crossing(cat, heavy, light, end)
            if crossing:
                spans.append(crossing)
            if not spans:
                continue
            a = max(lo, min(s[0] for s in spans))
            z = None if any(s[1] is None for s in spans) else max(s[1] for s in spans)
            free[i] = (a, hi if z is None else z)
            e = {"pair": [heavy, light], "from": _dec(a)}
            if z is not None and z < hi:
                e["to"] = _dec(z)
            exceptions.append(e)
        for x in xs_all:  # a stated inversion across free rows between is shared among them
            for i in range(len(row)):
                for j in range(i + 2, len(row)):
                    if (row[i], x) not in at or (row[j], x) not in at or at[row[j], x] <= at[row[i], x]:
                        continue
                    if {row[i], row[j]} & marked or any(k in free and free[k][0] <= x <= free[k][1] for k in range(i, j)):
                        continue
                    need = max(need, (at[row[j], x] - at[row[i], x]) / (j - i))
    out = {"kind": "pair_order", "id": "%s.sense.weights" % cat["chart"], "origin": "physical",
           "source": key.get("source", "our own: a heavier aircraft needs no lower speed, but where the sheet "
                                       "states otherwise"),
           "pairs": pairs, "lo": _dec(lo), "hi": _dec(hi), "tol": "0", "exceptions": exceptions,
           "interpretation": "every heavier row at or above the next lighter one of its band from %s to %s degC, but "
                             "where the sheet's statements or stated values invert or cross them (%d pairs free from an onset "
                             "or over a stretch)" % (lo, hi, len(exceptions))}
    out["allow"] = _dec(max(2 * need, F(key.get("allow", "0.01"))))
    return out
