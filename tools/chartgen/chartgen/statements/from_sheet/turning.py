"""Lists of turning pieces read into statements: per table row a curve's
piece between two breakpoints, whether it turns to a minimum or a maximum
strictly inside its span, where, its value there and its own values at the
piece's ends; the list complete over the curves it is stated for."""
import re
from fractions import Fraction as F

from ...core.sheet import num
from .cells import chart_prefix, clean, column, dec, weight_slot
from .values import significant_tol


def turning_pieces(b, table, curves, window, digits, counts=None):
    """A table of turning pieces ("Band (ft)", "Row (lb)", "Piece (deg C)":
    "-15 to 0" or "-15 to 0 (cubic)", "Extremum", "At OAT", "Value there",
    "Values at the piece's ends": "115, 114"), its figures shown to `digits`
    significant digits. One `extrema` over `curves` (the sheet's, a band
    another chart holds among them) in `window`, complete, every row listed
    with its ends, held to the loosest figure's rounding (temperatures and
    values apart), with `counts` {minimum: n, maximum: n} when the sheet
    counts them (they must be the rows'); and a `piece_span` per row, a
    cubic where the row says so and a quadratic otherwise (the sheet lists
    its cubics)."""
    cap, header, rows = table
    desc = b.descriptor
    cb, cw, cp, ck = (column(header, w) for w in ("band", "row", "piece", "extremum"))
    ct, cv, ce = column(header, "at oat"), column(header, "value there"), column(header, "ends")
    listed, t_tol, tol = [], F(0), F(0)
    for r in rows:
        band = int(clean(r[cb]))
        c = desc.curve(band, weight_slot(desc, clean(r[cw])))
        m = re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)( \(cubic\))?", clean(r[cp]))
        lo, hi = num(m.group(1)), num(m.group(2))
        kind_ = clean(r[ck]).lower()
        ends = [num(x) for x in clean(r[ce]).split(",")]
        t, v = num(clean(r[ct])), num(clean(r[cv]))
        listed.append([c, lo, hi, kind_, t, v, ends])
        t_tol = max(t_tol, F(significant_tol(t, digits)))
        tol = max([tol] + [F(significant_tol(x, digits)) for x in [v] + ends])
        spans = [x for x in b.cat["statements"] if x["kind"] == "piece_span" and x["curve"] == c and F(x["lo"]) == F(lo)]
        if spans and (spans[0]["degree"] != (3 if m.group(3) else 2) or F(spans[0]["hi"]) != F(hi)):
            raise ValueError("%s: the turning piece from %s to %s degC against %s" % (c, lo, hi, spans[0]["source"]))
        if c in desc.curves() and not spans:  # a band another chart holds: its shape statements are there
            b.add("piece_span", "%s.turning.%s.t%s" % (chart_prefix(b), c, lo), "%s: the piece from %s to %s degC "
                  "turns (%s at %s degC)" % (c, lo, hi, kind_, t), curve=c, lo=lo, hi=hi,
                  degree=3 if m.group(3) else 2)
    got = {}
    for row in listed:
        got[row[3]] = got.get(row[3], 0) + 1
    if counts and any(got.get(k, 0) != n for k, n in counts.items()):
        raise ValueError("the list holds %s turning pieces, the sheet counts %s" % (got, counts))
    fields = {"counts": counts} if counts else {}
    b.add("extrema", "%s.turning" % chart_prefix(b), "the turning pieces: %d listed, no other piece turning inside "
          "its span" % len(listed), curves=curves, window=list(window), listed=listed, complete=True,
          tol=dec(tol), t_tol=dec(t_tol), **fields)
