"""Dry landing distance, low (0 … 7000 ft) and high (7000 … 14000 ft) charts:
fifteen weight rows per altitude band in OAT. Band 7000 is one set of curves
held by both charts, so both charts share one catalogue and one table file."""
import math
import re
from fractions import Fraction as F

from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import MINUS, num, piece_coefs, poly, section, tables
from charts import landing_distance_fit as D
from charts import landing_fit as T

KINDS = (("lo", "Dry landing distance chart, low altitudes", list(range(0, 8000, 1000))),
         ("hi", "Dry landing distance chart, high altitudes", list(range(7000, 15000, 1000))))
SLOTS = range(1, 16)
ROWS_LB = [None, 35450, 35000, 34000, 33000, 32000, 31000, 30000, 29000, 28000, 27000, 26000, 25000, 24000,
           22000, 20000]
TOL = "0.05"  # values given to 0.1 ft
ORDER_MARGIN = "0.1"


def cid(kind, band, slot):
    return "%s.b%d.s%d" % ("lo" if band == 7000 else kind, band, slot)


def _table(tabs, head0=None, caption=None):
    for cap, head, rows in tabs:
        if (head0 is None or head[0].startswith(head0)) and (caption is None or caption in cap):
            return head, rows
    raise KeyError(head0 or caption)


def _breakpoints(band, slot, last, offset):
    if offset and band == offset[0] and slot >= offset[1]:
        return offset[2]
    top = int(math.floor(F(last) / 10) * 10)
    bps = [str(b) for b in range(-50, top + 1, 10)]
    if F(last) != top:
        bps.append(str(last))
    return bps


def build(doc):
    b = Builder("dry_landing_distance", "Dry landing distance (ft) by altitude band (low chart 0 … 7000 ft, high "
                "chart 7000 … 14000 ft) and weight row (slots 1 … 15), of OAT (degC).",
                "landing_charts/dry_landing_distance_table.inc")
    ids = set()

    def add(kind, sid, source, **kw):
        if sid not in ids:
            ids.add(sid)
            b.add(kind, sid, source, **kw)
    for kind, title, bands in KINDS:
        _build_kind(b, add, kind, section(doc, title).replace(MINUS, "-"), bands)
    for kind, _, bands in KINDS:
        for band in bands:
            if kind == "hi" and band == 7000:
                continue
            b.group("k%sB%dSlots" % (kind.capitalize(), band), [cid(kind, band, s) for s in SLOTS],
                    "%s chart, band %d ft, slots 1 … 15" % (kind, band))
    return b.cat


def _build_kind(b, add, kind, text, bands):
    tabs = tables(text)
    offset = None
    m = re.search(r"band (\d+), slots (\d+) to 15, whose breakpoints are ([-0-9, and]+?) \(", text)
    if m:
        offset = (int(m.group(1)), int(m.group(2)), [num(x) for x in re.split(r",| and ", m.group(3))])
    _, last = _table(tabs, caption="The last breakpoint of each curve")
    _, degs = _table(tabs, caption="Degree of every piece")
    lasts = {int(r[0]): r[1:] for r in last}
    for r in degs:
        band = int(r[0])
        for slot, d in zip(SLOTS, r[1:]):
            add("shape", "dld.shape.%s" % cid(kind, band, slot), "band %d slot %d: last breakpoint %s, pieces %s" %
                (band, slot, lasts[band][slot - 1], d), curve=cid(kind, band, slot),
                bp=_breakpoints(band, slot, num(lasts[band][slot - 1]), offset),
                degrees=[1 if c == "L" else 2 for c in d], order="HighFirst")
    curves = [cid(kind, band, s) for band in bands for s in SLOTS]
    _counts(b, kind, text, bands, curves)
    for cap in ("One curve in full", "A second one"):
        mm = re.search(cap + r"[^\n]*band (\d+), slot (\d+)", text)
        band, slot = int(mm.group(1)), int(mm.group(2))
        _, rows = _table(tabs, caption=cap)
        for i, r in enumerate(rows):
            coefs, _ = poly(r[1], "T")
            add("piece", "dld.piece.%s.%d" % (cid(kind, band, slot), i), "band %d slot %d, %s: %s" %
                (band, slot, r[0], r[1]), curve=cid(kind, band, slot), index=i, coefs=piece_coefs(coefs))
    head, rows = _table(tabs, caption="every slot at 15 °C in every band")
    for r in rows:
        for h, v in zip(head[2:], r[2:]):
            band = int(h.split()[0])
            add("value", "dld.value.%s.t15" % cid(kind, band, int(r[0])), "band %d slot %s at 15 degC" %
                (band, r[0]), curve=cid(kind, band, int(r[0])), x="15", value=num(v), tol=TOL)
    head, rows = _table(tabs, caption="Every slot at -20 °C and 40 °C")
    for r in rows:
        for h, v in zip(head[2:], r[2:]):
            band, t = int(h.split()[0]), num(h.split(",")[1].replace("°C", ""))
            add("value", "dld.value.%s.t%s" % (cid(kind, band, int(r[0])), t), "band %d slot %s at %s degC" %
                (band, r[0], t), curve=cid(kind, band, int(r[0])), x=t, value=num(v), tol=TOL)
    _edges(b, add, kind, text)
    _properties(b, kind, text, bands, curves)


def _counts(b, kind, text, bands, curves):
    m = re.search(r"(\d+) curves with (\d+) pieces in all", text)
    q = re.search(r"(\d+) pieces are quadratic, the others linear; by band \(pieces in all / quadratic\): ([^.]*)\.",
                  text)
    if len(curves) != int(m.group(1)):
        raise ValueError("%d curves, the sheet's %s" % (len(curves), m.group(1)))
    per = [{"curves": [cid(kind, int(bd), s) for s in SLOTS], "degrees": {"2": int(qq)}, "pieces": int(p)}
           for bd, p, qq in re.findall(r"(\d+): (\d+)/(\d+)", q.group(2))]
    b.add("degree_counts", "dld.count.%s" % kind, "%s chart: %s curves, %s pieces, %s quadratic; by band %s" %
          (kind, m.group(1), m.group(2), q.group(1), q.group(2)), curves=curves, degrees={"2": int(q.group(1))},
          pieces=int(m.group(2)), groups=per)
    m = re.search(r"The quadratic coefficient c2 is ([^,]+), ([^,]+), ([^ ]+) or ([^,]+), except (.*?)\. ", text)
    allowed = [num(x) for x in m.groups()[:4]]
    exc = []
    e = m.group(5)
    val = num(re.search(r"with ([-+][0-9.]+)", e).group(1))
    band = int(re.search(r"band (\d+)", e).group(1))
    slots = [int(x) for x in re.findall(r"(\d+)", re.search(r"slots? ([\d and]+)", e).group(1))]
    lo = num(re.search(r"from ([-0-9.]+) to", e).group(1))
    for s in slots:
        exc.append({"curve": cid(kind, band, s), "from": lo, "value": val})
    b.add("coef_set", "dld.c2.%s" % kind, "%s chart: c2 is %s, except %s" % (kind, " / ".join(allowed), e),
          curves=curves, coef="c2", min_degree=2, values=allowed, **{"except": exc})
    m = re.search(r"\((\d+) such pairs in this chart\)", text)
    b.add("same_polynomial", "dld.pairs.%s" % kind, "%s chart: %s pairs of neighbouring intervals with the same "
          "coefficients" % (kind, m.group(1)), curves=curves, count=int(m.group(1)))


def _edges(b, add, kind, text):
    found = []
    for m in re.finditer(r"band (\d+), slot (\d+) at ([-0-9.]+) °C gives ([0-9.]+) ft \(the piece below would give "
                         r"([0-9.]+)\)( and at ([-0-9.]+) °C ([0-9.]+) ft \(the piece below would give ([0-9.]+)\))?", text):
        found.append(m.groups()[:5])
        if m.group(6):
            found.append((m.group(1), m.group(2)) + m.groups()[6:9])
    for band, slot, t, v, below in found:
        c = cid(kind, int(band), int(slot))
        add("value", "dld.edge.%s.on%s" % (c, t), "band %s slot %s on the %s-degC breakpoint: the piece above" %
            (band, slot, t), curve=c, x=t, value=v, tol=TOL)
        add("value", "dld.edge.%s.below%s" % (c, t), "band %s slot %s just below %s degC: the piece below" %
            (band, slot, t), curve=c, x=_below(t), value=below, tol=TOL)
    for band, slot, t, v in re.findall(r"band (\d+), slot (\d+) at ([-0-9.]+) °C: ([0-9.]+) ft", text):
        c = cid(kind, int(band), int(slot))
        add("value", "dld.edge.%s.t%s" % (c, t), "band %s slot %s at %s degC, unclamped" % (band, slot, t),
            curve=c, x=t, value=v, tol=TOL)
    for band, t, w, v in re.findall(r"band (\d+), (\d+) °C, (\d+) lb gives `ChartResult` = ([0-9.]+) ft", text):
        _entry(add, kind, band, t, w, v)
    m = re.search(r"band (\d+), (\d+) °C, (\d+) lb gives `ChartResult` = [0-9.]+ ft; (\d+) lb gives ([0-9.]+) ft", text)
    if m:
        _entry(add, kind, m.group(1), m.group(2), m.group(4), m.group(5))


def _below(t):
    d = F(t) - F(1, 10 ** 9)
    return "%.9f" % d if d.denominator != 1 else str(d)


def _entry(add, kind, band, t, w, v):
    add("entry", "dld.entry.%s.b%s.w%s" % (kind, band, w), "%s chart, band %s, %s degC, %s lb: the row value %s" %
        (kind, band, t, w, v), procedure="ChartLandDist",
        inputs={"High": "1" if kind == "hi" else "0", "Band": band, "OATDegC": t, "GrossWeightLb": w},
        output="ChartResult", value=v, tol=TOL)


def _properties(b, kind, text, bands, curves):
    m = re.search(r"differs from the value that the lower piece reaches there by at most ([0-9.]+) ft", text)
    b.add("continuity", "dld.join.%s" % kind, "%s chart: pieces join within %s ft" % (kind, m.group(1)),
          curves=curves, tol=m.group(1),
          interpretation="the chart states steps of up to this size in either direction, not exact joins")
    m = re.search(r"over ([-0-9]+) to ([-0-9]+) °C in every band.*?between (\d+) and (\d+) ft", text, re.S)
    lo, hi, vmin, vmax = m.groups()
    for band in bands:
        for s in SLOTS:
            c = cid(kind, band, s)
            b.add("range", "dld.range.%s.%s" % (kind, c), "%s chart, band %d slot %d: within %s … %s ft" %
                  (kind, band, s, vmin, vmax), curve=c, lo=lo, hi=hi, min=vmin, max=vmax)
            if s < 15:
                b.add("order", "dld.order.%s.%s" % (kind, c), "%s chart, band %d: slot %d longer than slot %d" %
                      (kind, band, s, s + 1), upper=c, lower=cid(kind, band, s + 1), lo=lo, hi=hi,
                      margin=ORDER_MARGIN, interpretation="strictly: by at least the margin")
            if band != bands[-1]:
                b.add("order", "dld.order.%s.%s.up" % (kind, c), "%s chart, slot %d: band %d longer than band %d" %
                      (kind, s, band + 1000, band), upper=cid(kind, band + 1000, s), lower=c, lo=lo, hi=hi,
                      margin=ORDER_MARGIN, interpretation="strictly: by at least the margin")
    if kind == "hi":
        b.add("same_results", "dld.shared7000", "band 7000: the same fifteen slots in both charts at every "
              "temperature", procedures=["ChartLandDistLo", "ChartLandDistHi"], output="ChartResult",
              inputs={"Band": ["7000"], "OATDegC": {"from": lo, "to": hi, "step": "0.5"},
                      "GrossWeightLb": [str(w) for w in ROWS_LB[1:]]},
              interpretation="each weight row's result is its slot's value, so every slot is compared")


# ------------------------------------------------------------ the procedure
def _interp_weight(S, W):
    if W > 35000:
        r = S[2] + (S[1] - S[2]) * (W - 35000) / 450
        return r - (W - 35450) / 200 if W > 35450 else r
    for k in range(2, 13):
        if W > ROWS_LB[k + 1]:
            return S[k + 1] + (S[k] - S[k + 1]) * (W - ROWS_LB[k + 1]) / 1000
    if W > 22000:
        return S[14] + (S[13] - S[14]) * (W - 22000) / 2000
    return S[15] + (S[14] - S[15]) * (W - 20000) / 2000


def models(ev):
    def chart(kind):
        def run(inp):
            S = [None] + [ev(cid(kind, int(inp["Band"]), s), inp["OATDegC"]) for s in SLOTS]
            return {"ChartResult": _interp_weight(S, F(inp["GrossWeightLb"]))}
        return run
    lo, hi = chart("lo"), chart("hi")
    return {"ChartLandDist": lambda inp: (hi if inp["High"] == 1 else lo)(inp), "ChartLandDistLo": lo,
            "ChartLandDistHi": hi}



# --------------------------------------------------------------- generation
def generate(cat):
    """The curves built by landing_distance_fit from the catalogue's shapes,
    telling values, given curves and listed peculiarities."""
    st = cat["statements"]
    shapes, given = T.shapes_and_given(cat)
    C = {}
    for kind, _, bands in KINDS:
        C[kind + "_lastbp"] = {str(bd): [shapes[cid(kind, bd, s)]["bp"][-1] for s in SLOTS] for bd in bands}
        C[kind + "_degrees"] = {str(bd): ["".join("LQ"[d - 1] for d in shapes[cid(kind, bd, s)]["degrees"])
                                          for s in SLOTS] for bd in bands}
        C[kind + "_full"] = {"%d/%d" % (bd, s): {"bp": shapes[cid(kind, bd, s)]["bp"], "pieces": [
            [pc.get("c%d" % j, "0") for j in range(3)] for _, pc in sorted(given[cid(kind, bd, s)].items())]}
            for bd in bands for s in SLOTS if cid(kind, bd, s) in given}
        vals = {}
        for x in st:
            if x["kind"] == "value" and x["id"].startswith("dld.value.") and _kind_has(kind, bands, x["curve"]):
                vals[(x["curve"], x["x"])] = x["value"]
        C[kind + "_tell15"] = {"bands": [str(bd) for bd in bands],
                               "rows": [[vals[(cid(kind, bd, s), "15")] for bd in bands] for s in SLOTS]}
        xb = sorted({int(c.split(".")[1][1:]) for c, t in vals if t == "-20"} & set(bands))
        C[kind + "_tellx"] = {"cols": ["%d ft, %s °C" % (bd, t) for bd in xb for t in ("-20", "40")],
                              "rows": [[vals[(cid(kind, bd, s), t)] for bd in xb for t in ("-20", "40")]
                                       for s in SLOTS]}
        rng = [x for x in st if x["kind"] == "range" and x["id"].startswith("dld.range.%s." % kind)][0]
        C[kind + "_range"] = (int(rng["min"]), int(rng["max"]))
    rules = D.Rules(*_rules(st, shapes))
    lo, hi = D.build_tables(C, rules)
    out = {}
    for kind, curves in (("lo", lo), ("hi", hi)):
        for (band, slot), (_, pcs, _) in curves.items():
            out[cid(kind, band, slot)] = [{"c%d" % j: T.lit(v) for j, v in enumerate(p)} for p in pcs]
    return out


def _kind_has(kind, bands, c):
    return int(c.split(".")[1][1:]) in bands


def _rules(st, shapes):
    c2_special, step_below, extra, pairs = {}, {}, {}, {}
    for x in st:
        if x["kind"] == "coef_set" and x["coef"] == "c2":
            for e in x["except"]:
                _, b, s = e["curve"].split(".")
                bp = [F(v) for v in shapes[e["curve"]]["bp"]]
                c2_special[(x["id"].split(".")[-1], int(b[1:]), int(s[1:]), bp.index(F(e["from"])) + 1)] = \
                    F(e["value"])
        if x["kind"] == "same_polynomial" and "count" in x:
            pairs[x["id"].split(".")[-1]] = x["count"]
    for x in st:
        if x["kind"] == "value" and ".below" in x["id"]:
            on = [y for y in st if y["id"] == x["id"].replace(".below", ".on")][0]
            _, b, s = x["curve"].split(".")
            kind = "hi" if int(b[1:]) > 7000 else "lo"
            key = (kind, int(b[1:]), int(s[1:]))
            if not _given(st, x["curve"]):
                step_below[key + (int(F(on["x"])),)] = F(x["value"])
                extra.setdefault(key, {})[int(F(on["x"]))] = F(on["value"])
    return c2_special, step_below, extra, pairs


def _given(st, c):
    return any(x["kind"] == "piece" and x["curve"] == c for x in st)
