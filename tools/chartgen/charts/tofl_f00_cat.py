"""Flaps-0 field length: the two catalogues (low chart 0..6000 ft with the
shared band 6000, high chart 7000..14000 ft plus its chart-wide statements,
which read band 6000 from the low chart's table)."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, orders, shapes, values, pieces
from chartgen.statements import mirrored
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section
from charts import prose as P
from charts import tofl_f00_falls as falls
from charts import tofl_f00_lists as lists
from charts.tofl_f00_sheet import HI_BANDS, LO_BANDS, SHARED, SLOTS, cid, parse

NUM = r"(\d+(?:\.\d+)?)"
ENTRIES = "Flaps-0 dry takeoff entries"  # the section of the two-band entry the charts serve
WET = ["tofl_wet_f00_lo", "tofl_wet_f00_hi"]  # the wet charts' statements against these, held here too
PENDING = {}  # every statement holds or is a known conflict (the wet charts' own, mirrored)
ENTRY_AT = r"Telling values at `OATDegC` = (-?\d+), `GrossWeightLb` = (\d+)"


def _shapes(b, bps, bands):
    for c in _curves(bands):
        shapes.shape_statement(b, c, [str(x) for x in bps[c]], "band %s, slot %s: breakpoints %s" % (_band(c), _slot(c), bps[c]))


def _value(b, band, slot, t, v, what, tol="0.005", side=None):
    where = "band %d, slot %d %s %s °C: %s (%s)" % (band, slot, "just below" if side else "at", t, v, what)
    (values.below if side else values.value_statement)(b, cid(band, slot), t, v, where, tol)


def _sides(b, band, slot, t, above, below, what, tol, tol_below=None):
    """A breakpoint's two sides: the value from the breakpoint up, and the piece below's just under it."""
    _value(b, int(band), int(slot), t, above, what, tol)
    _value(b, int(band), int(slot), t, below, "piece below", tol_below or tol, side=True)


def _tol(v):
    return "0.005" if "." in v and len(v.split(".")[1]) == 2 else "0.0005" if "." in v else "0"


def build_lo(doc):
    sh = parse(doc)
    t = sh["lo_text"]
    b = Builder.for_chart("tofl_f00_lo")
    _shapes(b, sh["lo_bp"], LO_BANDS)
    if re.search(r"the last breakpoint moves down as the band rises and as the weight rises", t):
        b.add("breakpoint_order", "tofl.last_bp_order.lo", "the last breakpoint moves down as the band rises and as "
              "the weight rises", rows=[_curves([bd]) for bd in LO_BANDS])
    for band, (nc, nl, nq) in sh["lo_counts"].items():
        _degree_counts(b, "tofl.counts.b%d" % band, "band %d: %d constant, %d linear, %d quadratic pieces" % (
            band, nc, nl, nq), [band], nc, nl, nq)
    b.add("ends_linear", "tofl.ends_linear", "every first and last piece is linear, no piece above degree 2",
          curves=_curves(LO_BANDS))
    for table in sh["full"]:
        pieces.pieces(b, table, cid(*cells.caption_curve(table[0])))
    for band, slot, T, v in sh["row15"]:
        _value(b, band, slot, T, v, "telling value", _tol(v))
    for band, slot, T, v in sh["isa"]:
        if band in LO_BANDS:
            _value(b, band, slot, T, v, "at ISA", _tol(v))
    for band, slot, T, v in sh["lo_ends"]:
        _value(b, band, slot, T, v, "end piece", _tol(v))
    band, hot, v0, s0, v1, s1, cold, w0, w1 = P.grab(sh["hi_text"], r"band (\d+) at (-?\d+) °C gives (\d+) in slot (\d+) "
                                                     r"and ([\d.]+) in slot (\d+), at (-?\d+) °C (\d+) and (\d+)")
    for slot, T, v in ((s0, hot, v0), (s1, hot, v1), (s0, cold, w0), (s1, cold, w1)):
        _value(b, int(band), int(slot), T, v, "end piece", _tol(v))
    _ranges(b, sh["lo_ranges"], t)
    _lo_steps(b, sh)
    _lo_special(b, sh, t)
    _lo_orders(b, sh, t)
    falls.build_lo(b, t, sh["lo_bp"])
    falls.build_coef_examples(b, t)
    entries = section(doc, ENTRIES)
    alt, v = P.grab(entries, r"The field length at (\d+) ft is (\d+) \+ [\d.]+ × \(")
    t, w = P.grab(entries, ENTRY_AT)
    low = int(alt) // 1000 * 1000
    _value(b, low, cells.weight_slot(b.descriptor, w), t, v, "the two-band entry's value at %d ft" % low, "0")
    _two_band(b, entries, lambda a: F(a) <= max(LO_BANDS))
    edge = P.edge_cases(sh["lo_text"])
    band, at, ww = P.grab(edge, r"[Bb]and (\d+) at (-?\d+) °C gives [^\n]*? = (.*?)\.\n")
    out = re.findall(r"(\d+) ft at (\d+) lb", ww) + [P.grab(edge, r"`GrossWeightLb` (\d+) lb gives (\d+) ft")[::-1]]
    for v, w in out:
        values.entry(b, "ChartTOFLF00Lo", {"band": band, "OATDegC": at, "GrossWeightLb": w}, "ChartResult", v,
                 "band %s at %s °C and %s lb: %s ft" % (band, at, w, v), "0.0005")
    mirrored.mirror(b, WET)
    _pending(b)
    return b.cat


def _pending(b):
    for s in b.cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]


def _ranges(b, ranges, text):
    """Each band's least and greatest slot value over the range the sheet gives them, where it says."""
    s0, t0, s1, t1 = P.grab(text, r"the least is (?:always )?slot (\d+) at (-?\d+) °C(?:;| and) the greatest (?:slot "
                                  r"(\d+) )?(?:is )?at (-?\d+) °C")
    for band, (lo, hi, slot) in ranges.items():
        _value(b, band, int(s0), t0, lo, "least of the band", "0")
        _value(b, band, int(s1 or slot), t1, hi, "greatest of the band", "0")
        b.add("value_extent", "%s.extent.b%d" % (b.cat["chart"], band), "band %d: every slot between %s and %s ft over %s..%s °C"
              % (band, lo, hi, t0, t1), curves=_curves([band]), lo=t0, hi=t1, min=lo, max=hi)


def _two_band(b, entries, mine, implied=False):
    """The entries' field lengths at the altitudes `mine` keeps, and with `implied` the chart values they imply
    at their weight and temperature."""
    _, header, rows = cells.find(entries, "PressAltFt", "TOFLDryFt")
    rows = [(cells.clean(r[cells.column(header, "PressAltFt")]), cells.clean(r[cells.column(header, "TOFLDryFt")])) for r in rows]
    rows = [(a, v) for a, v in rows if mine(a)]
    t, w = P.grab(entries, ENTRY_AT)
    for band, v, by in values.implied_band_values(rows) if implied else ():
        _value(b, band, cells.weight_slot(b.descriptor, w), t, v, "the two-band entry's %s" % (
            "value at %d ft" % band if by is None else "%s of %d and %d ft, %s" % (
                "mean" if by[1] == F(1, 2) else "interpolation", band, band + 1000, by[0])), "0")
    for alt, v in rows:
        values.entry(b, "EntryTwoBandsLoHi", {"OATDegC": t, "GrossWeightLb": w, "PressAltFt": alt}, "ChartResult", v,
                 "two-band field length at %s ft, %s °C, %s lb: %s" % (alt, t, w, v), "0.0005")


def _lo_steps(b, sh):
    pair = sorted({x[2] for x in sh["lo_steps"]}, key=F)  # the two breakpoints of the straight pieces' steps
    for band, slot, T, below, above in sh["lo_steps"]:
        _sides(b, band, slot, T, above, below, "from the breakpoint up", _tol(above), _tol(below))
        if T == pair[0]:
            b.add("piece_degree", "tofl.linear.b%d.s%d" % (band, slot), "band %d, slot %d: the piece from %s to %s "
                  "°C is a straight line" % (band, slot, *pair), curve=cid(band, slot), x=T, degree=1)
    counts, window, tiny = lists.lo_steps(sh["lo_text"])
    m = re.search(r"(\w+) steps below ([\d.]+) ft where the five-decimal slopes begin: ([\d.]+) ft at (\d+) °C in band "
                  r"(\d+) \(upward in slot (\d+), downward in the \w+ others\) and ([\d.]+) ft at (\d+) °C in band "
                  r"(\d+) \(upward in slots (\d+) and (\d+), downward in slot (\d+);", sh["lo_text"])
    _, below, s1, t1, b1, up1, s2, t2, b2, up2a, up2b, down2 = m.groups()
    b.add("step_census", "tofl.steps.lo", "steps at breakpoints, bands %d..%d: the listed ones at %s and %s °C, %s "
          "between %s and %s °C in every band, %d below %s ft where the five-decimal slopes begin, every other "
          "breakpoint continuous" % (LO_BANDS[0], LO_BANDS[-1], *pair, " and ".join(
              "%d of %s ft" % (n, k) for k, n in counts.items()), window[0], window[1], tiny, below),
          curves=_curves(LO_BANDS), counts=counts, window=window, listed=[[cid(x[0], x[1]), x[2]] for x in sh["lo_steps"]],
          tiny_below=below, tiny=tiny, each_group={"size": max(counts, key=counts.get),
                                                   "groups": [_curves([bd]) for bd in LO_BANDS]})
    thirds = lists.lo_thirds(sh["lo_text"])
    at = [[cid(int(b1), k), t1, s1 if k == int(up1) else "-" + s1] for k in thirds[int(b1)][0]]
    at += [[cid(int(b2), k), t2, s2 if k in (int(up2a), int(up2b)) else "-" + s2] for k in thirds[int(b2)][0]]
    assert [k for k in thirds[int(b2)][0] if k not in (int(up2a), int(up2b))] == [int(down2)]
    b.add("small_steps", "tofl.tiny_steps.lo", "steps below %s ft: %s ft at %s °C in band %s (up in slot %s, down in "
          "the others), %s ft at %s °C in band %s (up in slots %s and %s, down in slot %s)" % (
              below, s1, t1, b1, up1, s2, t2, b2, up2a, up2b, down2), curves=_curves(LO_BANDS), below=below, at=at)
    edge = P.edge_cases(sh["lo_text"])
    band, slot, T, _, below = P.grab(edge, r"band (\d+), slot (\d+) at (-?\d+) °C gives ([\d.]+) \(the piece below "
                                           r"would give ([\d.]+)\)")
    _value(b, int(band), int(slot), T, below, "piece below", "0", side=True)
    band, slot, T, above, below = P.grab(edge, r"Band (\d+), slot (\d+) at (-?\d+) °C gives ([\d.]+) \(from the "
                                             r"five-decimal slope\), against ([\d.]+) just below")
    _sides(b, band, slot, T, above, below, "five-decimal slope", "0.000001")
    slot, below, above, T = P.grab(sh["lo_text"], r"slot (\d+) gives ([\d.]+) below and ([\d.]+) from (-?\d+) °C\)")
    _sides(b, b2, slot, T, above, below, "five-decimal slope", "0.000001")
    band, slot, *steps = P.grab(sh["hi_text"], r"for example band (\d+), slot (\d+): ([\d.]+) just below (-?\d+) °C "
                                              r"and ([\d.]+) from -?\d+; ([\d.]+) just below (-?\d+) and ([\d.]+) from")
    for below, T, above in (steps[:3], steps[3:]):
        _sides(b, band, slot, T, above, below, "from the breakpoint up", "0")


def _band(c):
    return c.split(".")[0][1:]


def _slot(c):
    return c.split(".")[1][1:]


def _places(at, join, fmt):
    """ "band 0 slot 15 at 10, band 4000 slot 14 at -20 and slot 15 at -40": [curve, x] places, a band named once."""
    out = []
    for c, x in at:
        if out and out[-1][0] == _band(c):
            out[-1][1].append(fmt % (_slot(c), x))
        else:
            out.append((_band(c), [fmt % (_slot(c), x)]))
    return ", ".join("band %s %s" % (bd, join.join(xs)) for bd, xs in out)


def _curves(bands):
    return [cid(band, s) for band in bands for s in SLOTS]


def _neighbours(bands):
    """Each row above the next lighter one, band by band."""
    return [[cid(bd, s), cid(bd, s + 1)] for bd in bands for s in SLOTS[:-1]]


def _degree_counts(b, sid, source, bands, nc, nl, nq, **kw):
    b.add("degree_counts", sid, source, curves=_curves(bands), degrees={"0": nc, "1": nl, "2": nq}, **kw)


def _precision(b, sid, what, bands, places, five):
    """c0, c1 and c2 to the decimals `places` gives ([c0, c1, c2, the exceptions' c1]); the last slopes of
    `five` to exactly their decimals."""
    c0, c1, c2, ex = (cells.count_word(w) for w in places)
    if c1 != c2:
        raise ValueError("%s: c1 to %d decimals, c2 to %d" % (sid, c1, c2))
    b.add("precision", sid, "c0 with at most %s decimal, c1 and c2 with at most %s, except %s" % (
        places[0], places[1], what), curves=_curves(bands), decimals={"c0": c0, "c1": c1, "c2": c2},
        exceptions=[{"curve": c, "piece": "last", "decimals": {"c1": ex}, "exact": True} for c in five])


def _weight_order(b, sid, source, band, exceptions, win, **kw):
    """Each row not below the next lighter one over the window; a listed pair [heavy, light, T] crosses at T."""
    orders.neighbour_order(b, sid, source % win, _curves([band]), *win,
                       [(cid(band, h), cid(band, l), x) for h, l, x in exceptions], **kw)


def _altitude_order(b, sid, source, lower, exceptions, tol, win, **kw):
    """Each row of a band not below the same row of the band beneath over the window; a listed [slot, from, to]
    is free."""
    up = lower + 1000
    orders.band_order(b, sid, source % win, [[cid(up, s), cid(lower, s)] for s in SLOTS], *win, tol,
                  [(cid(up, s), cid(lower, s), a, z) for s, a, z in exceptions], **kw)


def _end_slopes(b, sid, bands, text, pattern):
    """The first and the last pieces' slopes between the bounds the sentence gives, both ends reached."""
    s = P.grab(text, pattern % ((r"(-?\d+(?:\.\d+)?)",) * 4))
    b.add("end_slope_range", sid, "first-piece slopes %s .. %s, last-piece slopes %s .. %s ft/°C (both ends "
          "reached)" % s, curves=_curves(bands), first=list(s[:2]), last=list(s[2:]))


def _lo_special(b, sh, t):
    thirds = lists.lo_thirds(t)
    for band, (slots, bp, slopes) in thirds.items():
        for s, c1 in zip(slots, slopes):
            b.add("end_slope", "tofl.third.b%d.s%d" % (band, s), "band %d, slot %d from %d °C: slope %s" % (
                band, s, bp, c1), curve=cid(band, s), end="last", slope=c1)
    places = [P.grab(t, r"c%d has at most (\w+) decimals?" % k)[0] for k in (0, 1, 2)]
    places.append(P.grab(t, r"thirds written to (\w+) decimals")[0])
    _precision(b, "tofl.precision.lo", "the %s-decimal end slopes" % places[3], LO_BANDS, places,
               [cid(bd, s) for bd, (ss, _, _) in thirds.items() for s in ss])
    _end_slopes(b, "tofl.end_slopes.lo", LO_BANDS, t, r"slopes from %s to %s ft/°C in the first pieces and from %s "
                r"to %s ft/°C in the last")
    neg, (lo, hi) = lists.negative_c0(t)
    b.add("negative_constants", "tofl.neg_c0.lo", "negative c0 only in band %s between %s and %s °C: slots %s hold %s" % (
        _band(neg[0][0]), lo, hi, ", ".join(_slot(c) for c, _, _ in neg), ", ".join(v for _, _, v in neg)),
        curves=_curves(LO_BANDS), pieces=neg)
    same = lists.lo_same_polynomial(t)
    b.add("same_polynomial", "tofl.same_poly.lo", "one polynomial on both sides of a breakpoint only in %s" % _places(
        same, " and ", "slot %s at %s"), curves=_curves(LO_BANDS), at=same)
    const = lists.lo_constant_pieces(t)
    b.add("constant_pieces", "tofl.constant.lo", "constant pieces: %s; no other" % ", ".join(
        "band %s slot %s %s%s from %s to %s °C" % (_band(c), _slot(c), "" if i else "holds ", v, x, z)
        for i, (c, x, v, z) in enumerate(const)), curves=_curves(LO_BANDS), at=[c[:3] for c in const])


def _lo_orders(b, sh, t):
    for band in LO_BANDS:
        _weight_order(b, "%s.weight_order.b%d" % (b.cat["chart"], band), "band %d: no lighter row above a heavier "
                      "one, %%s..%%s °C" % band, band, [], sh["win"], tol="0")
    for band, heavy, light, T in lists.lo_crossings(t):
        b.add("crossing", "tofl.cross.b%d.s%d" % (band, light), "band %d: slot %d exceeds slot %d from %s °C on" % (
            band, light, heavy, T), above=cid(band, heavy), below=cid(band, light), at=T, lo=sh["win"][0],
            hi=str(max(F(60), F(T) + 10)), eps="0.001")
    listed = [[x["above"], x["below"]] for x in b.cat["statements"] if x["kind"] == "crossing"]
    top = sh["win"][1]
    b.add("pairs_beyond", "tofl.cross.only_listed", "beyond %s °C the extended end pieces of neighbouring rows cross "
          "only where listed" % top, pairs=_neighbours(LO_BANDS), t=top, listed=listed,
          interpretation="the list of crossings beyond %s °C is complete: every other pair of neighbouring rows "
          "keeps its order at every temperature above %s °C" % (top, top))
    band, light, heavy, T, vl, vh = P.grab(t, r"in band (\d+) slot (\d+) \(\d+ lb\) exceeds slot (\d+) \(\d+ lb\) "
                                              r"from [^(]*\(at (-?\d+) °C: ([\d.]+) against ([\d.]+)\)")
    _value(b, int(band), int(light), T, vl, "crossed end pieces", "0.0005")
    _value(b, int(band), int(heavy), T, vh, "crossed end pieces", "0.0005")
    inv = []
    for x in sh["lo_inv"]:
        s, (bl, bu), T = x["slot"], x["bands"], x["T"]
        inv.append([s, x["lo"], x["hi"]])
        for bd, v in zip((bl, bu), x["values"]):
            _value(b, bd, s, T, v, "altitude inversion", _tol(v))
        b.add("inversion", "tofl.inversion.s%d" % s, "slot %d: band %d below band %d from %s to %s °C, by at "
              "most %s ft at %s °C" % (s, bu, bl, x["lo"], x["hi"], x["diff"], x["at"]), range=list(sh["win"]),
              lower=cid(bl, s), upper=cid(bu, s), lo=x["lo"], hi=x["hi"], diff=x["diff"], at=x["at"], tol="0.005")
    for lower in LO_BANDS[:-1]:
        exc = [[s, a, z] for s, a, z in inv] if lower in {x["bands"][0] for x in sh["lo_inv"]} else []
        _altitude_order(b, "tofl.alt_order.b%d" % lower, "band %d never below band %d in a slot, %%s..%%s °C%s" % (
            lower + 1000, lower, " except the listed inversions" if exc else ""), lower, exc, "0.005", sh["win"])
    for x in sh["lo_falls"]:
        b.add("largest_fall", "tofl.largest_fall.b%d" % x["band"], "band %d: largest fall, slot %d from %s °C (%s ft) "
              "to %s °C (%s ft)" % (x["band"], x["slot"], x["t0"], x["v0"], x["t1"], x["v1"]),
              curves=_curves([x["band"]]), window=list(sh["win"]), curve=cid(x["band"], x["slot"]), t0=x["t0"],
              v0=x["v0"], t1=x["t1"], v1=x["v1"], tol="0.005")


def build_hi(doc):
    sh = parse(doc)
    t = sh["hi_text"]
    b = Builder.for_chart("tofl_f00_hi")
    bands = [bd for bd in HI_BANDS if bd not in SHARED]
    _shapes(b, sh["hi_bp"], bands)
    if re.search(r"The top value never increases from one band to the next higher one or from one slot to the next "
                 r"heavier one", t):
        b.add("breakpoint_order", "tofl.top_bp_order.hi", "the top value never increases from one band to the next "
              "higher one or from one slot to the next heavier one", rows=[_curves([bd]) for bd in HI_BANDS],
              grid_step=sh["hi_step"],
              interpretation="the top value is a curve's greatest breakpoint on the %s-degree grid" % sh["hi_step"])
    for band, (nc, nl, nq) in sh["hi_counts"].items():
        if band not in SHARED:
            _degree_counts(b, "tofl.counts.b%d" % band, "band %d: %d linear, %d quadratic pieces" % (band, nl, nq),
                           [band], nc, nl, nq)
    n, nb, nl, nq, nc = P.grab(t, r"The chart holds (\d+) pieces on (\d+) breakpoints: (\d+) linear, (\d+) quadratic "
                                 r"and the (\w+) constant piece")
    nc = lists.count(nc)
    _degree_counts(b, "tofl.counts.hi", "bands %d..%d: %s pieces on %s breakpoints, %s linear, %s quadratic, %d "
                   "constant" % (HI_BANDS[0], HI_BANDS[-1], n, nb, nl, nq, nc), HI_BANDS, nc, int(nl), int(nq),
                   breakpoints=int(nb))
    b.add("ends_linear", "tofl.ends_linear.hi", "every first and last piece is linear, no piece above degree 2",
          curves=_curves(bands))
    for band, slot, T, v in sh["isa"]:
        if band in bands:
            _value(b, band, slot, T, v, "at ISA", _tol(v))
    lo, hi = P.grab(t, r"The end pieces at (-?\d+) and (-?\d+) °C:")
    band, s0, v0, v1, s1, w0, w1 = P.grab(t, r"Band (\d+), slot (\d+): (\d+) and (\d+); slot (\d+): (\d+) and (\d+)")
    for slot, T, v in ((s0, lo, v0), (s0, hi, v1), (s1, lo, w0), (s1, hi, w1)):
        _value(b, int(band), int(slot), T, v, "end piece", "0")
    band, hot, v0, v1, cold, w0, w1 = P.grab(t, r"band (\d+) at (-?\d+) °C gives (\d+) and (\d+), at (-?\d+) °C "
                                             r"([\d.]+) and (\d+)")
    for slot, T, v in ((s0, hot, v0), (s1, hot, v1), (s0, cold, w0), (s1, cold, w1)):
        _value(b, int(band), int(slot), T, v, "end piece", "0")
    band, *last = P.grab(t, r"The largest case is band (\d+), slot (\d+) \(\d+ lb\), whose last piece, ([\d.]+)·T \+ "
                            r"(\d+) from -?\d+ °C, is flatter than those of slots (\d+) \(([\d.]+)·T \+ (\d+)\) and "
                            r"(\d+) \(([\d.]+)·T \+ (\d+)\)")
    band, sh["last_pieces"] = int(band), {}
    for slot, c1, c0 in (last[0:3], last[3:6], last[6:9]):
        slot = int(slot)
        sh["last_pieces"][band, slot] = (c1, c0)
        n = len(sh["hi_bp"][cid(band, slot)])
        b.add("piece", "%s.piece.%s.%d" % (b.cat["chart"], cid(band, slot), n), "band %d, slot %d: last piece %s·T + %s" % (
            band, slot, c1, c0), curve=cid(band, slot), index=n, coefs={"c0": c0, "c1": c1})
    T, *rows = P.grab(t, r"at (-?\d+) °C slot (\d+) gives (\d+) ft against (\d+) for slot (\d+) and (\d+) for slot (\d+)")
    for slot, v in ((rows[0], rows[1]), (rows[3], rows[2]), (rows[5], rows[4])):
        _value(b, band, int(slot), T, v, "heavier row shorter", "0")
    _ranges(b, {bd: r for bd, r in sh["hi_ranges"].items() if bd not in SHARED}, t)
    _hi_special(b, sh, t)
    _hi_orders(b, sh, t)
    falls.build_hi(b, t, dict(sh["lo_bp"], **sh["hi_bp"]), HI_BANDS)
    _two_band(b, section(doc, ENTRIES), lambda a: F(a) > max(LO_BANDS), implied=True)
    edge = P.edge_cases(t)
    band, at, ww, w0, w1, v0, v1 = P.grab(edge, r"band (\d+) at (-?\d+) °C gives (\S+ ft at [^;]*); at exactly (\d+) lb "
                                                r"and (\d+) lb it gives the slot values %s and %s" % (NUM, NUM))
    out = [(band, at, w, v) for v, w in re.findall(NUM + r" ft at (\d+) lb", ww) + [(v0, w0), (v1, w1)]]
    out.append(P.grab(edge, r"Band (\d+) at (-?\d+) °C: slots \d+ and \d+ hold [\d.]+ and [\d.]+, so the result at "
                            r"(\d+) lb is (\d+) ft"))
    for band, at, w, v in out:
        values.entry(b, "ChartTOFLF00Hi", {"band": band, "OATDegC": at, "GrossWeightLb": w}, "ChartResult", v,
                 "band %s at %s °C and %s lb: %s ft" % (band, at, w, v), "0.0005")
    rows = [str(w) for w in b.descriptor.row_values]
    lo, hi = P.grab(t, r"no difference anywhere over (-?\d+) to (-?\d+) °C")
    b.add("same_results", "tofl.shared6000", "band %s of both charts: the same slot values and result at every "
          "temperature and weight" % " and ".join(str(bd) for bd in SHARED), procedures=["ChartTOFLF00Lo", "ChartTOFLF00Hi"], output="ChartResult",
          inputs={"band": [str(bd) for bd in b.descriptor.shared_bands],
                  "OATDegC": {"from": lo, "to": hi, "step": "0.5"},
                  "GrossWeightLb": ["20000", "27500", "36000"] + rows},
          interpretation="each weight row's result is its slot's value, so every slot is compared")
    mirrored.mirror(b, WET)
    _pending(b)
    return b.cat


def _hi_special(b, sh, t):
    thirds = lists.hi_thirds(t, lists.lo_thirds(sh["lo_text"]))
    for band, (slots, bp, slopes) in thirds.items():
        if band in SHARED:
            continue  # the low chart's
        for s, c1 in zip(slots, slopes):
            b.add("end_slope", "tofl.third.b%d.s%d" % (band, s), "band %d, slot %d from %d °C: slope %s" % (
                band, s, bp, c1), curve=cid(band, s), end="last", slope=c1,
                interpretation="the %s slopes fall with the weight, heaviest first" % lists.word(len(slots)))
    exc = [cid(bd, s) for bd, (ss, _, _) in thirds.items() if bd not in SHARED for s in ss] + \
        [cid(bd, s) for bd in SHARED for s in thirds[bd][0]]
    ten = P.grab(t, r"except the slopes of (\w+) last pieces, which carry five")[0]
    if lists.count(ten) != len(exc):
        raise ValueError("%s five-decimal last slopes stated, %d placed" % (ten, len(exc)))
    places = P.grab(t, r"c0 has at most (\w+) decimal places?, c1 and c2 at most (\w+), except the slopes of \w+ "
                       r"last pieces, which carry (\w+)")
    _precision(b, "tofl.precision.hi", "%s %s-decimal end slopes" % (ten, places[2]), HI_BANDS,
               [places[0], places[1], places[1], places[2]], exc)
    _end_slopes(b, "tofl.end_slopes.hi", HI_BANDS, t, r"slopes of %s to %s ft/°C below -50 and %s to %s ft/°C above "
                r"the last breakpoint")
    const = lists.hi_constant_pieces(t)
    b.add("constant_pieces", "tofl.constant.hi", "one constant piece: %s" % ", ".join(
        "band %s slot %s, %s from %s to %s °C" % (_band(c), _slot(c), v, x, z) for c, x, v, z in const),
        curves=_curves(HI_BANDS), at=[c[:3] for c in const])
    same = lists.hi_same_polynomial(t)
    b.add("same_polynomial", "tofl.same_poly.hi", "one polynomial on both sides only at %s" % " and ".join(
        "band %s slot %s, %s °C" % (_band(c), _slot(c), x) for c, x, _, _ in same), curves=_curves(HI_BANDS),
        at=[[c, x] for c, x, _, _ in same])
    for c, x, coefs, what in same:
        k = sh["hi_bp"][c].index(int(x))
        for i in (k, k + 1):
            b.add("piece", "%s.piece.%s.%d" % (b.cat["chart"], c, i), "%s piece %d: %s" % (c, i, what), curve=c, index=i, coefs=coefs)
    counts, at, tiny, total = lists.hi_steps(t)
    m = re.search(r"by ([\d.]+) to ([\d.]+) ft where the (\w+) last pieces with five-decimal slopes begin", t)
    b.add("step_census", "tofl.steps.hi", "steps at breakpoints, bands %d..%d: %d continuous, %s, %d of %s..%s ft" % (
        HI_BANDS[0], HI_BANDS[-1], total - sum(counts.values()) - tiny, ", ".join(
            "%d of %s ft" % (n, k) for k, n in counts.items()), tiny, m.group(1), m.group(2)),
        curves=_curves(HI_BANDS), counts=counts, tiny_below="0.04", tiny=tiny, at=at)
    b.add("small_steps", "tofl.tiny_steps.hi", "steps of %s to %s ft where the %s five-decimal last pieces begin" %
          m.groups(), curves=_curves(HI_BANDS), below="0.04", size=[m.group(1), m.group(2)],
          last_of=exc)
    band, slot, T, below, above = P.grab(t, r"\(band (\d+), slot (\d+), (-?\d+) °C: ([\d.]+) below, ([\d.]+) from -?\d+\)")
    _sides(b, band, slot, T, above, below, "from the breakpoint up", "0")


def _range_only(sh):
    """The high chart lists its overtakes over the chart's range. Read as complete at every temperature above
    it too, its own lists could not hold: the shared band's last lines from its heaviest five-decimal slope up
    to the slot the largest overtake names could be no flatter, band by band up to the top band in that slot,
    against the slope stated there."""
    (top, slot), (c1, _) = list(sh["last_pieces"].items())[-1]
    band = SHARED[0]
    slots, _, slopes = lists.lo_thirds(sh["lo_text"])[band]
    return ("the overtakes are listed over %s..%s °C; above %s °C the extended lines are left as they fall (a list "
            "complete at every temperature would need band %d slot %d's slope of %s to be at least band %d slot %d's "
            "%s, through the rows and bands between)" % (*sh["win"], sh["win"][1], top, slot, c1, band, slots[0],
                                                           slopes[0]))


def _hi_orders(b, sh, t):
    only = _range_only(sh)
    for band in HI_BANDS:
        exc = [[x["heavy"], x["light"], x["t"]] for x in sh["hi_cross"] if x["band"] == band]
        _weight_order(b, "tofl.weight_order.b%d" % band, "band %d: no lighter row above a heavier one, %%s..%%s °C%s"
                      % (band, ", except beyond the last breakpoints as listed" if exc else ""), band, exc,
                      sh["win"], tol="0.05", interpretation=only)
        for x in sh["hi_cross"]:
            if x["band"] == band:
                _value(b, band, x["heavy"], x["at"], x["vh"], "crossed end pieces", "0")
                _value(b, band, x["light"], x["at"], x["vl"], "crossed end pieces", "0")
    for lower in HI_BANDS[:-1]:
        exc = [[s, T, at] for lb, s, T, at, _, _ in sh["hi_alt_cross"] if lb == lower]
        _altitude_order(b, "tofl.alt_order.b%d" % lower, "band %d never below band %d in a slot, %%s..%%s °C%s" % (
            lower + 1000, lower, ", except beyond the last breakpoints as listed" if exc else ""), lower, exc,
            "0.05", sh["win"], interpretation=only)
        for lb, s, T, at, v1, v2 in sh["hi_alt_cross"]:
            if lb == lower:
                _value(b, lower, s, at, v1, "altitude crossing", "0")
                _value(b, lower + 1000, s, at, v2, "altitude crossing", "0")
