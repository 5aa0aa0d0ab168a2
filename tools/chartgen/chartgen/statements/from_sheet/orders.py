"""Weight order read into pair_order statements: the places where a lighter
row lies above a heavier one (listed by band, one per table row, or as
"A below B" lists), every other neighbouring pair kept in its order, and the
orders a builder names itself (neighbouring rows, bands one above another)."""
import re
from fractions import Fraction as F

from ...core.sheet import num
from .cells import EMPTY_CELLS, caption_at, caption_window, chart_prefix, clean, column, dec, half_unit, weight_slot
from .values import value_statement


def _row_pair(desc, band, text):
    """ "35000 over 35450 lb", "row 2 over row 1", "slot 3 over slot 2" ->
    (lighter curve, heavier curve)."""
    m = re.search(r"(?:row |slot )?(\d+) over (?:the )?(?:row |slot )?(\d+)( lb)?", text)
    a, c = m.group(1), m.group(2)
    if m.group(3):
        a, c = weight_slot(desc, a), weight_slot(desc, c)
    return desc.curve(band, int(a)), desc.curve(band, int(c))


def inversions(b, table, lo=None, hi=None, complete=False, interpretation=None, foot="0.5"):
    """Places where a lighter row gives more than the next heavier row, by
    band. A cell lists them apart by ";": "35000 over 35450 lb" with the
    onset in a column "for T above" or in the entry ("44.94 °C: …", "row 2
    over row 1: above 40, 2", "13 over 12 and 16 over 15 above 51", "…: from
    -40 to -32.11, 1.5625"), "none" for none; an example column ("45 °C: 160
    vs 159", the lighter row first) and a difference in the entry ("(87 ft
    more at 50 °C)") are values. Each place: the lighter row strictly above
    the heavier one from its onset (to its end, else to hi). With `complete`,
    every other neighbouring pair of the band keeps its order from lo to hi,
    the listed ones up to the onset (an onset is taken to half a unit of its
    last decimal, at least 0.005 degC). An excess in whole units is held to
    `foot` ("0.4999": a figure to the nearest foot, which an exact half foot
    above it would round past). Returns the places (band, lighter, heavier,
    onset, end)."""
    cap, header, rows = table
    if lo is None or hi is None:
        lo, hi = caption_window(cap)
    cb = column(header, "band")
    places = []
    ch = next((i for i, h in enumerate(header) if re.match(r"longer than|heavier row", h.lower())), None)
    if ch is not None:  # a place per row: the lighter and the heavier row, the onset, the excess at a temperature
        _inversion_rows(b, table, ch, places, hi, foot)
        rows = []
    co = next((i for i, h in enumerate(header) if h.lower().startswith("for t above")), None)
    cl = next((i for i, h in enumerate(header) if i not in (cb, co) and any(w in h.lower() for w in (
        "over", "above", "faster than"))), None)
    ce = next((i for i, h in enumerate(header) if h.lower().startswith("example")), None)
    _state_listed_places(b, rows, (cb, co, cl, ce), places, hi, foot)
    if complete:
        complete_order(b, places, lo, hi, interpretation, every_place=True)
    return [p[:5] for p in places]


def _state_listed_places(b, rows, columns, places, hi, foot):
    """The places a band's cell lists (see inversions), each a reversed
    pair_order, with the lighter row's lead, its excess and the example's
    values where the entry states them; `columns`: the band, the onset (or
    None), the places and the example (or None)."""
    desc = b.descriptor
    cb, co, cl, ce = columns
    for r in rows:
        band = int(clean(r[cb]))
        if band not in desc.bands:
            continue  # a band another chart holds: its own sheet lists it there
        for part in clean(r[cl]).split(";"):
            part = part.strip()
            if not part or part.startswith("none"):
                continue
            end = None
            m = re.match(r"(-?[\d.]+) °C:", part)
            if co is not None:
                onset = num(clean(r[co]))
            elif m:
                onset = num(m.group(1))
            else:
                m = re.search(r"(?::\s*|\s)(?:above (-?[\d.]+)|from (-?[\d.]+) to (-?[\d.]+)|between (-?[\d.]+) °C "
                              r"and (-?[\d.]+))", part)
                onset = num(m.group(1) or m.group(2) or m.group(4))
                end = num(m.group(3) or m.group(5)) if (m.group(3) or m.group(5)) else None
            tol = half_unit(onset)
            top = dec(F(end) - F(half_unit(end))) if end else hi
            src = "band %d: %s" % (band, part)
            for pair in re.findall(r"(?:row |slot )?\d+ over (?:the )?(?:row |slot )?\d+(?: lb)?", part):
                light, heavy = _row_pair(desc, band, pair)
                places.append((band, light, heavy, onset, end, tol))
                b.add("pair_order", "%s.inversion.%s.%s" % (chart_prefix(b), light, heavy), src,
                      pairs=[[heavy, light]], lo=onset, hi=top, tol=tol,
                      exceptions=[{"pair": [heavy, light], "from": onset, "reversed": True, "gap": tol}])
            m = re.search(r"\(by at most (-?[\d.]+) \w+\)", part)
            if m and end:  # a short stretch: the lighter row's lead over it
                b.add("pair_within", "%s.lead.%s.%s" % (chart_prefix(b), light, heavy), src,
                      pairs=[[light, heavy]], lo=onset, hi=end, max=num(m.group(1)))
            m = re.search(r"\((-?[\d.]+) \w+ more at (-?[\d.]+) °C\)", part)
            if m:
                b.add("combo", "%s.excess.%s.%s" % (chart_prefix(b), light, heavy), src,
                      terms=[{"curve": light, "x": num(m.group(2)), "weight": "1"},
                             {"curve": heavy, "x": num(m.group(2)), "weight": "-1"}],
                      value=num(m.group(1)), tol=half_unit(m.group(1)) if "." in m.group(1) else foot)
            if ce is not None and clean(r[ce]):
                m = re.fullmatch(r"(-?[\d.]+) °C: (-?[\d.]+) vs (-?[\d.]+)", clean(r[ce]))
                for c, v in ((light, m.group(2)), (heavy, m.group(3))):
                    value_statement(b, c, m.group(1), v, "%s, example at %s degC" % (src, m.group(1)),
                                    desc.tol("value"))


def _row_cell(desc, text):
    """The slot a cell names: "3, 34000" (slot and weight row, which must
    agree) or "35450" (a weight row)."""
    m = re.fullmatch(r"(\d+), (\d+)", clean(text))
    if m:
        if weight_slot(desc, m.group(2)) != int(m.group(1)):
            raise ValueError("slot %s is not the %s-lb row" % m.groups())
        return int(m.group(1))
    return weight_slot(desc, text)


def _inversion_rows(b, table, ch, places, hi, foot="0.5"):
    """The layout of one place per row (see inversions): a lighter row
    column, the heavier row (column `ch`), "From (°C)" (or a column saying
    where the lighter row is higher, "… is higher" or "… above the heavier
    one": "above 35 °C", or "between -15 and -10
    °C, by at most 0.125 kt (at -12.5 °C)" for a short inversion) and
    optionally "Excess at 45 °C (ft)", the lighter row's lead there."""
    cap, header, rows = table
    desc = b.descriptor
    cb = column(header, "band")
    cf = next((i for i, h in enumerate(header) if "from" in h.lower()), None)
    ct = None if cf is not None else next(  # "above 35 °C", "between -15 and -10 °C, …"
        (i for i, h in enumerate(header) if any(w in h.lower() for w in ("higher", "above the heavier"))), None)
    if cf is None and ct is None:
        raise KeyError("no column saying where the lighter row is higher in %s" % header)
    cl = next(i for i, h in enumerate(header) if i not in (cb, ch, cf, ct) and "row" in h.lower())
    cx = next((i for i, h in enumerate(header) if h.lower().startswith("excess")), None)
    at = caption_at(header[cx]) if cx is not None else None
    for r in rows:
        band = int(clean(r[cb]))
        light, heavy = _row_cell(desc, r[cl]), _row_cell(desc, r[ch])
        if desc.slots.index(heavy) != desc.slots.index(light) - 1:
            raise ValueError("band %d: slot %d is not the next heavier row of slot %d" % (band, heavy, light))
        if band not in desc.bands and band not in desc.shared_bands:
            continue  # a band another chart holds, which its own sheet does not name
        lc, hc = desc.curve(band, light), desc.curve(band, heavy)
        if ct is not None and clean(r[ct]).startswith("between"):
            _short_inversion(b, band, lc, hc, clean(r[ct]), cap, places)
            continue
        onset = num(clean(r[cf])) if cf is not None else \
            num(re.fullmatch(r"above (-?[\d.]+) °C", clean(r[ct])).group(1))
        tol = half_unit(onset)
        src = "band %d: slot %d above slot %d from %s degC" % (band, light, heavy, onset)
        places.append((band, lc, hc, onset, None, tol))
        b.add("pair_order", "%s.inversion.%s.%s" % (chart_prefix(b), lc, hc), src, pairs=[[hc, lc]], lo=onset, hi=hi,
              tol=tol, exceptions=[{"pair": [hc, lc], "from": onset, "reversed": True, "gap": tol}])
        if cx is not None:
            v = num(clean(r[cx]))
            b.add("combo", "%s.excess.%s.%s" % (chart_prefix(b), lc, hc), "%s, by %s at %s degC" % (src, v, at),
                  terms=[{"curve": lc, "x": at, "weight": "1"}, {"curve": hc, "x": at, "weight": "-1"}],
                  value=v, tol=half_unit(v) if "." in v else foot)


def _short_inversion(b, band, light, heavy, text, cap, places):
    """ "between -15 and -10 °C, by at most 0.125 kt (at -12.5 °C)": the
    lighter row above the heavier one there only, by at most that much,
    reached at that temperature; ordered elsewhere over the caption's window."""
    m = re.fullmatch(r"between (-?[\d.]+) and (-?[\d.]+) °C, by at most ([\d.]+) \w+ \(at (-?[\d.]+) °C\)", text)
    lo, hi, most, at = (num(g) for g in m.groups())
    places.append((band, light, heavy, lo, hi, half_unit(lo)))
    b.add("inversion", "%s.inversion.%s.%s" % (chart_prefix(b), light, heavy), "band %d: %s above %s %s" % (
        band, light, heavy, text), upper=heavy, lower=light, range=list(caption_window(cap)), lo=lo, hi=hi,
          diff=most, at=at, tol=b.descriptor.tol("value"))


def _at_columns(header):
    """[(column, temperature)] of the columns headed "At 50 °C"."""
    return [(i, num(re.fullmatch(r"At (-?[\d.]+) °C", clean(h)).group(1))) for i, h in enumerate(header)
            if re.fullmatch(r"At (-?[\d.]+) °C", clean(h))]


def _band_of(cell):
    """ "2000", "low, 5000", "both, 6000" -> 2000, 5000, 6000."""
    return int(re.findall(r"\d+", clean(cell))[-1])


def inversion_place(b, band, light, heavy, onset, end, hi, src, places, gap=None):
    tol = half_unit(onset)
    top = dec(F(end) - F(half_unit(end))) if end else hi
    places.append((band, light, heavy, onset, end, tol))
    b.add("pair_order", "%s.inversion.%s.%s" % (chart_prefix(b), light, heavy), src, pairs=[[heavy, light]],
          lo=onset, hi=top, tol=tol, exceptions=[{"pair": [heavy, light], "from": onset, "reversed": True,
                                                 "gap": gap or tol}])


def complete_order(b, places, lo, hi, interpretation, free=(), every_place=False):
    """Every other neighbouring pair of each band keeps its order on [lo, hi]
    (the listed ones up to their onset; `free`: (band, heavy, light, from, to)
    stretches where a pair may cross; `every_place`: each of the band's listed
    places an exception, also where its pair is no neighbouring one)."""
    desc = b.descriptor
    for band in desc.bands:
        pairs = [[desc.curve(band, s), desc.curve(band, t)] for s, t in zip(desc.slots, desc.slots[1:])]
        here = [p for p in places if p[0] == band and (every_place or [p[2], p[1]] in pairs)]
        exc = [{"pair": [h, l], "from": o, **({"to": e} if e else {})} for _, l, h, o, e, _ in here]
        exc += [{"pair": [h, l], "from": f, "to": t} for bd, h, l, f, t in free if bd == band]
        tol = max([F(t) for *_, t in here] + [F(0)])
        st = b.add("pair_order", "%s.weight_order.b%d" % (chart_prefix(b), band),
                   "band %d: no lighter row above the next heavier one from %s to %s degC but the listed places" % (
                       band, lo, hi), pairs=pairs, lo=lo, hi=hi, tol=dec(tol), exceptions=exc)
        if interpretation:
            st["interpretation"] = interpretation


def inversion_rows(b, table, lo, hi, complete=False, interpretation=None):
    """Places where a lighter row lies above a heavier one, one per table
    row: a band column ("2000", "low, 5000"), the rows either in two columns
    ("Lighter row (lb)", "Above the heavier row (lb)") or in one ("35450 over
    35650"), the onset ("From (°C)", "Above (°C)": "−38.34 (to −31.66)" with
    an end) and optional differences lighter less heavier ("At 30 °C": "4", a
    dash where the lighter row is not higher). The rows need not be
    neighbours. Returns the places (band, lighter, heavier, onset, end)."""
    cap, header, rows = table
    desc = b.descriptor
    cb = column(header, "band")
    co = next(i for i, h in enumerate(header) if re.match(r"(from|above) \(°c\)", clean(h).lower()))
    two = any("lighter row (lb)" == clean(h).lower() for h in header)
    diffs = _at_columns(header)
    places = []
    for r in rows:
        band = _band_of(r[cb])
        if band not in desc.bands:
            continue  # a band another chart holds: its statements are there
        if two:
            light = desc.curve(band, weight_slot(desc, r[column(header, "lighter")]))
            heavy = desc.curve(band, weight_slot(desc, r[column(header, "heavier")]))
        else:
            light, heavy = _row_pair(desc, band, clean(r[column(header, "over")]) + " lb")
        m = re.fullmatch(r"(-?[\d.]+)(?: \(to (-?[\d.]+)\))?", clean(r[co]))
        onset, end = num(m.group(1)), (num(m.group(2)) if m.group(2) else None)
        src = "band %d: %s" % (band, "; ".join("%s %s" % (h, clean(c)) for h, c in zip(header[1:], r[1:])))
        inversion_place(b, band, light, heavy, onset, end, hi, src, places)
        for i, x in diffs:
            if clean(r[i]) in EMPTY_CELLS:
                continue
            b.add("combo", "%s.excess.%s.%s.t%s" % (chart_prefix(b), light, heavy, x), src,
                  terms=[{"curve": light, "x": x, "weight": "1"}, {"curve": heavy, "x": x, "weight": "-1"}],
                  value=num(r[i]), tol=dec(2 * F(desc.tol("value"))))
    if complete:
        complete_order(b, places, lo, hi, interpretation)
    return [p[:5] for p in places]


def crossing_lists(b, table, lo, hi, free=(), interpretation=None):
    """Per band, heavier rows that fall below the next lighter row, apart by
    ";": "35450 below 35000 lb above 35 °C", "28000 below 27000 and 22000
    below 21000 above 56 °C": each pair equal at that temperature and the
    lighter row strictly above from there to hi; every other neighbouring
    pair keeps its order on [lo, hi] (the listed ones up to their onset, the
    `free` stretches excepted). Returns the places."""
    cap, header, rows = table
    desc = b.descriptor
    cb = column(header, "band")
    cl = next(i for i, h in enumerate(header) if i != cb and "below" in h.lower())
    places = []
    for r in rows:
        band = _band_of(r[cb])
        if band not in desc.bands:
            continue  # a band another chart holds: its statements are there
        for part in clean(r[cl]).split(";"):
            part = part.strip()
            if not part or part.startswith("none"):
                continue
            onset = num(re.search(r"above (-?[\d.]+) °C", part).group(1))
            for hv, lt in re.findall(r"(\d+) below (\d+)", part):
                heavy, light = (desc.curve(band, weight_slot(desc, w)) for w in (hv, lt))
                src = "band %d: %s" % (band, part)
                inversion_place(b, band, light, heavy, onset, None, hi, src, places)
                b.add("meet", "%s.meet.%s.%s" % (chart_prefix(b), light, heavy), src, a=light, b=heavy, x=onset,
                      tol=dec(2 * F(desc.tol("value"))))
    complete_order(b, places, lo, hi, interpretation, free)
    return [p[:5] for p in places]


def neighbour_order(b, sid, source, rows, lo, hi, reversed_from=(), **kw):
    """Each row not below the next one (rows heaviest first) from lo to hi; a pair in `reversed_from`
    [(row, next row, T)] is reversed from T on."""
    b.add("pair_order", sid, source, pairs=[[h, l] for h, l in zip(rows, rows[1:])], lo=lo, hi=hi,
          exceptions=[{"pair": [h, l], "from": x, "reversed": True} for h, l, x in reversed_from], **kw)


def band_order(b, sid, source, pairs, lo, hi, tol, free=(), **kw):
    """Each [upper band's curve, lower band's curve] pair in order (the upper band not below) from lo to hi;
    a pair in `free` [(upper, lower, from, to)] is free from `from` to `to`, or reversed from `from` on where
    `to` reaches hi."""
    exc = []
    for u, l, a, z in free:
        exc.append(dict({"pair": [u, l], "from": a}, **({"reversed": True} if F(z) >= F(hi) else {"to": z})))
    b.add("pair_order", sid, source, pairs=pairs, lo=lo, hi=hi, tol=tol, exceptions=exc, **kw)


def onset_rows(b, table, lo, hi, tol, allow=None, inversions=None):
    """A table of lighter rows passing a heavier one from an onset upward, one
    per row: a band column, the rows ("35450 above 35650"), the onset ("From
    OAT"), the excess as a polynomial of T ("0.2·T − 1") exact from the onset
    to `hi`, and the excess at listed temperatures ("At 50 °C"), which must
    be the formula's. Per row an `onset_crossing` (equal at the onset within
    the onset's own rounding times the excess's slope, strictly above from it
    up to `hi`, at or below it from `lo` up to the onset, but by `allow(over,
    under)` and in the `inversions(over, under)` it is given) with the excess
    at the first listed temperature, and a `difference_is` holding the
    formula from the onset to `hi`. `tol` holds the formula and the excess
    figures. Returns the places (band, lighter, heavier, onset)."""
    from ...core.sheet import poly
    cap, header, rows = table
    desc = b.descriptor
    cb = column(header, "band")
    cr = column(header, "above")
    co = column(header, "from")
    ce = column(header, "excess")
    at = _at_columns(header)
    places = []
    for r in rows:
        band = _band_of(r[cb])
        if band not in desc.bands:
            continue  # a band another chart holds: its statements are there
        m = re.fullmatch(r"(\d+) above (\d+)(?: lb)?", clean(r[cr]))
        light, heavy = (desc.curve(band, weight_slot(desc, w)) for w in m.groups())
        onset = num(clean(r[co]))
        coefs, _ = poly(clean(r[ce]).replace("T −", "T -"), "T")
        coefs = {"c%d" % p: v for p, v in sorted(coefs.items())}
        excess = lambda x: sum(F(v) * F(x) ** int(k[1:]) for k, v in coefs.items())
        for i, x in at:
            if excess(x) != F(num(r[i])):
                raise ValueError("band %d: %s gives %s at %s, the table %s" % (band, clean(r[ce]), dec(excess(x)), x, r[i]))
        slope = abs(F(coefs.get("c1", "0")))
        at_tol = dec(slope * F(half_unit(onset))) if "." in onset else "0"
        if abs(excess(onset)) > F(at_tol):
            raise ValueError("band %d: %s is %s at its onset %s" % (band, clean(r[ce]), dec(excess(onset)), onset))
        src = "band %d: %s lb from %s degC by %s" % (band, clean(r[cr]), onset, clean(r[ce]))
        extra = {}
        if allow and allow(light, heavy):
            extra["allow"] = allow(light, heavy)
        if inversions and inversions(light, heavy):
            extra["inversions"] = inversions(light, heavy)
        first = at[0] if at else None
        if first:
            extra["excess"] = {"x": first[1], "value": num(r[first[0]]), "tol": tol}
        b.add("onset_crossing", "%s.onset.%s.%s" % (chart_prefix(b), light, heavy), src, over=light, under=heavy,
              at=onset, side="above", lo=lo, hi=hi, tol=at_tol, **extra)
        b.add("difference_is", "%s.excess.%s.%s" % (chart_prefix(b), light, heavy), src, a=light, b=heavy, lo=onset,
              hi=hi, coefs=coefs, tol=tol)
        places.append((band, light, heavy, onset))
    return places


def open_inversions(b, table, lo, hi, meet_tol, tol, allow=None):
    """A table of lighter rows passing their heavier neighbour for good, one
    per row: a band column, the lighter and the heavier row, the onset
    ("Lighter row above from": "40"; "-50 and colder": below it) and the two
    rows' values at the span's end ("158 / 155" at the column's temperature;
    "at -55 deg C: 117.25 / 116" at the cold end). Per row the two values
    (`tol` a function of a figure's literal), an `onset_crossing` (the rows
    equal at the onset within `meet_tol`, the lighter strictly above beyond
    it to the span's end, elsewhere above by at most `allow(band)`) with the
    excess at the end, and an `end_lines_from`: both rows on their end
    pieces, lines of their own slopes, from the onset on (the gap growing
    from it). A band another chart holds gets none. Returns the places
    (band, lighter, heavier, onset, side)."""
    cap, header, rows = table
    desc = b.descriptor
    cb, cl, ch, co = (column(header, w) for w in ("band", "lighter row", "heavier row", "above from"))
    cv = column(header, "values at")
    warm = re.search(r"at (-?[\d.]+) (?:deg C|°C)", clean(header[cv])).group(1)
    places = []
    for r in rows:
        band = _band_of(r[cb])
        if band not in desc.bands:
            continue
        light, heavy = (desc.curve(band, weight_slot(desc, clean(r[i]))) for i in (cl, ch))
        m = re.fullmatch(r"(-?[\d.]+)( and colder)?", clean(r[co]))
        onset, side = num(m.group(1)), "below" if m.group(2) else "above"
        m = re.fullmatch(r"(?:at (-?[\d.]+) (?:deg C|°C): )?([\d.]+) / ([\d.]+)", clean(r[cv]))
        x = num(m.group(1)) if m.group(1) else warm
        v_light, v_heavy = num(m.group(2)), num(m.group(3))
        for c, v in ((light, v_light), (heavy, v_heavy)):
            value_statement(b, c, x, v, "%s at %s degC: %s kt" % (c, x, v), tol)
        src = "band %d: the %s-lb row above the %s-lb row %s %s degC" % (
            band, clean(r[cl]), clean(r[ch]), "from" if side == "above" else "below", onset)
        extra = {"allow": allow(band)} if allow else {}
        b.add("onset_crossing", "%s.onset.%s.%s" % (chart_prefix(b), light, heavy), src, over=light, under=heavy,
              at=onset, side=side, lo=lo, hi=hi, tol=meet_tol,
              excess={"x": x, "value": dec(F(v_light) - F(v_heavy)),
                      "tol": dec(F(tol(v_light)) + F(tol(v_heavy)))}, **extra)
        b.add("end_lines_from", "%s.end_lines.%s.%s" % (chart_prefix(b), light, heavy), src + ", both on their end "
              "lines", curves=[light, heavy], end="last" if side == "above" else "first", x=onset,
              interpretation="the gap grows from the onset because both rows are on their end pieces there, lines of "
                             "different slopes")
        places.append((band, light, heavy, onset, side))
    return places
