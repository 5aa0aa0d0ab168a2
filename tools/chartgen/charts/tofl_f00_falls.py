"""Flaps-0 field length: where the distance falls as the temperature rises.

Reads the temperature-order items of both charts into `fall` statements (a
group of rows falling inside one window: where each fall starts and ends,
how far, the largest), the high chart's census of falling pieces, the low
chart's light-row falls between 0 and 45 degrees, and the coefficient
examples (the verifier's generic kinds check them).

A fall is a maximal stretch on which the curve does not rise (a step down
inside it belongs to it); the fall of a piece is the largest such stretch of
its own polynomial over its interval."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, values
from charts.tofl_f00_sheet import LO_BANDS, SLOTS, cid

NUM = r"(-?\d+(?:\.\d+)?)"


tol = cells.last_digit_tol


def bound(x, t=None):
    return [x, t if t is not None else tol(x)]


def _piece(bps, c, start):
    """The interval [b_i, b_i+1] of the row's piece that holds `start`."""
    bp = bps[c]
    a = max(b for b in bp if b <= F(start))
    nxt = [b for b in bp if b > a]
    return [str(a), str(nxt[0]) if nxt else "50"]


def _piece_ending(bps, c, end):
    return [str(max(b for b in bps[c] if b < F(end))), end]


def _fall(b, sid, source, curves, window, start, end, most, **kw):
    b.add("fall", sid, source, curves=curves, window=window, start=start, end=end,
          most=most, **kw)


def _val(b, c, t, v, what, below=False):
    where = "band %s, slot %s %s %s °C: %s (%s)" % (*c[1:].split(".s"), "just below" if below else "at", t, v, what)
    (values.below if below else values.value_statement)(b, c, t, v, where, tol(v))


def build_lo(b, text, bps):
    """Item 4d of the low chart (band 6000's cold falls, the light rows' warm falls)."""
    m = re.search(r"In every band some of the lightest rows \(slots (\d+) to (\d+)\) fall over a stretch between "
                  + NUM + " and " + NUM + " °C", text)
    s0, s1, lo, hi = m.groups()
    b.add("falling_rows", "tofl.falls.light", "in every band some of slots %s to %s fall between %s and %s °C" %
          m.groups(), groups=[[cid(bd, k) for k in SLOTS] for bd in LO_BANDS], window=[lo, hi],
          allowed=[cid(bd, k) for bd in LO_BANDS for k in range(int(s0), int(s1) + 1)],
          interpretation="no heavier row falls there (the falling rows between %s and %s °C are the lightest)" % (
              lo, hi))
    m = re.search(r"In band (\d+) the heavy rows (\d+) to (\d+) peak between %s and %s °C and fall by up to ([\d.]+) "
                  r"ft to %s °C \(slot (\d+): ([\d.]+) at %s °C, ([\d.]+) at %s °C\)" % (NUM, NUM, NUM, NUM, NUM), text)
    band, r0, r1, p0, p1, most, to, slot, v0, t0, v1, t1 = m.groups()
    band = int(band)
    curves = [cid(band, k) for k in range(int(r0), int(r1) + 1)]
    _fall(b, "tofl.falls.b%d.heavy" % band, "band %d: rows %s to %s peak between %s and %s °C and fall by up to %s "
          "ft to %s °C" % (band, r0, r1, p0, p1, most, to), curves, _piece_ending(bps, curves[0], to),
          [bound(p0), bound(p1)], [bound(to), bound(to)],
          {"fall": most, "tol": tol(most), "curve": cid(band, int(slot))}, first_start=bound(p0), last_start=bound(p1))
    _val(b, cid(band, int(slot)), t0, v0, "peak of the cold fall")
    _val(b, cid(band, int(slot)), t1, v1, "end of the cold fall")
    m = re.search(r"rows (\d+) to (\d+) fall by up to ([\d.]+) ft just below %s °C" % NUM, text)
    r0, r1, most, t = m.groups()
    curves = [cid(band, k) for k in range(int(r0), int(r1) + 1)]
    win = _piece_ending(bps, curves[0], t)
    _fall(b, "tofl.falls.b%d.below%s" % (band, t), "band %d: rows %s to %s fall by up to %s ft just below %s °C" % (
        band, r0, r1, most, t), curves, win, [bound(str(F(t) - 5), "0"), bound(t)], [bound(t), bound(t)],
        {"fall": most, "tol": tol(most)}, interpretation="just below: the fall starts in the upper half of the piece "
        "that ends at %s °C and runs to it" % t)
    m = re.search(r"and rows (\d+) to (\d+) fall by up to ([\d.]+) ft between %s and %s °C" % (NUM, NUM), text)
    r0, r1, most, lo, hi = m.groups()
    curves = [cid(band, k) for k in range(int(r0), int(r1) + 1)]
    win = [str(F(lo) // 10 * 10), str(-(-F(hi) // 10) * 10)]
    _fall(b, "tofl.falls.b%d.light_cold" % band, "band %d: rows %s to %s fall by up to %s ft between %s and %s °C" % (
        band, r0, r1, most, lo, hi), curves, win, [bound(lo), bound(hi)], [bound(lo), bound(hi)],
        {"fall": most, "tol": tol(most)}, first_start=bound(lo), last_end=bound(hi))


def build_coef_examples(b, text):
    for coef in ("c0", "c1", "c2"):
        m = re.search(coef + r" has at most (?:one|two) decimals? \(([^)]*)\)", text)
        vals = [v.strip() for v in m.group(1).split(",")]
        b.add("coef_examples", "tofl.examples.%s" % coef, "%s examples held by the table: %s" % (coef, ", ".join(vals)),
              curves=[cid(band, s) for band in LO_BANDS for s in SLOTS], coef=coef, values=vals,
              interpretation="each example is the coefficient of some piece of the chart (4011.3: band 0, slot 4, "
              "the straight piece from 30 to 40 °C)" if coef == "c0" else "each example is held by some piece")


def _single_falls(b, text, band, bps, group):
    """"slot 15 falls from 10 to 12.67 °C (17.19 ft) and slot 16 from ... in band 8000 from ..." (slot and band
    carry over from the clause before)."""
    slot = None
    for x in re.finditer(r"(?:slot (\d+) (?:also )?(?:falls )?)?(?:in band (\d+) )?from %s to %s °C \(([\d.]+) ft"
                         r"(?:: ([\d.]+) to ([\d.]+))?\)" % (NUM, NUM), text):
        s, bd, t0, t1, amount, v0, v1 = x.groups()
        slot, band = int(s) if s else slot, int(bd) if bd else band
        c = cid(band, slot)
        group("tofl.falls.%s.t%s" % (c, t0), "band %d, slot %d falls from %s to %s °C (%s ft)" % (
            band, slot, t0, t1, amount), band, [slot], _piece(bps, c, t0), [bound(t0), bound(t0)],
            [bound(t1), bound(t1)], {"fall": amount, "tol": tol(amount)})
        if v0:
            _val(b, c, t0, v0, "start of the fall")
            _val(b, c, t1, v1, "end of the fall", below=F(t1) in bps[c])


def build_hi(b, text, bps, bands):
    """Item 7e of the high chart: the census of falling pieces and the falls of more than 10 ft."""
    m = re.search(r"Within %s to %s °C, (\d+) pieces fall over part of their interval" % (NUM, NUM), text)
    lo, hi, count = m.groups()
    over = re.search(r"The falls of more than (\d+) ft:", text).group(1)
    under = re.search(r"All other falls are smaller than (\d+) ft", text).group(1)
    listed = []

    def group(sid, source, band, slots, win, start, end, most, **kw):
        curves = [cid(band, k) for k in slots]
        for c in curves:
            listed.append([c, win[0]])
        _fall(b, sid, source, curves, win, start, end, most, over=over, **kw)

    m = re.search(r"in band (\d+) the pieces from %s to %s °C fall from a peak between %s and %s °C to %s °C in slots "
                  r"(\d+) to (\d+) \(up to ([\d.]+) ft, slot (\d+): ([\d.]+) at %s °C, (\d+) at %s\)" % (
                      NUM, NUM, NUM, NUM, NUM, NUM, NUM), text)
    band, a, z, p0, p1, to, r0, r1, most, slot, v0, t0, v1, t1 = m.groups()
    band = int(band)
    group("tofl.falls.b%d.peaks" % band, "band %d, slots %s to %s: the pieces from %s to %s °C fall from a peak "
          "between %s and %s °C, by up to %s ft" % (band, r0, r1, a, z, p0, p1, most), band,
          range(int(r0), int(r1) + 1), [a, z], [bound(p0), bound(p1)], [bound(to), bound(to)],
          {"fall": most, "tol": tol(most), "curve": cid(band, int(slot))}, first_start=bound(p0),
          last_start=bound(p1))
    _val(b, cid(band, int(slot)), t0, v0, "peak of the cold fall")
    m = re.search(r"and from near %s °C in slots (\d+) to (\d+) \(up to ([\d.]+) ft, slot (\d+)\)" % NUM, text)
    near, r0, r1, most, slot = m.groups()
    group("tofl.falls.b%d.near%s" % (band, near), "band %d, slots %s to %s: the pieces from %s to %s °C fall from "
          "near %s °C, by up to %s ft" % (band, r0, r1, a, z, near, most), band, range(int(r0), int(r1) + 1), [a, z],
          [bound(near, "0.5"), bound(near, "0.5")], [bound(to), bound(to)],
          {"fall": most, "tol": tol(most), "curve": cid(band, int(slot))},
          interpretation="near: within half a degree")
    m = re.search(r"the pieces from %s to %s °C of slots (\d+) to (\d+) fall from %s °C to about %s °C \(up to "
                  r"([\d.]+) ft, slot (\d+): (\d+) at %s °C, ([\d.]+) at %s\)" % (NUM, NUM, NUM, NUM, NUM, NUM), text)
    a, z, r0, r1, frm, about, most, slot, v0, t0, v1, t1 = m.groups()
    group("tofl.falls.b%d.from%s" % (band, frm), "band %d, slots %s to %s: the pieces from %s to %s °C fall from "
          "%s to about %s °C, by up to %s ft" % (band, r0, r1, a, z, frm, about, most), band,
          range(int(r0), int(r1) + 1), [a, z], [bound(frm), bound(frm)], [bound(about, "0.1"), bound(about, "0.1")],
          {"fall": most, "tol": tol(most), "curve": cid(band, int(slot))},
          interpretation="about: within a tenth of a degree")
    _val(b, cid(band, int(slot)), t0, v0, "start of the cold fall")
    _val(b, cid(band, int(slot)), t1, v1, "end of the cold fall")
    _single_falls(b, text[m.end():text.index("All other falls")], band, bps, group)
    b.add("falling_pieces", "tofl.falls.census", "bands %d..%d, %s to %s °C: %s pieces fall, those of more than %s "
          "ft as listed, all others less than %s ft" % (bands[0], bands[-1], lo, hi, count, over, under),
          curves=[cid(bd, k) for bd in bands for k in SLOTS], window=[lo, hi], count=int(count), over=over, under=under,
          listed=listed)
