"""Lists of turning pieces read into statements: per table row a curve's
piece between two breakpoints, whether it turns to a minimum or a maximum
strictly inside its span, where, its value there and its own values at the
piece's ends; the list complete over the curves it is stated for."""
import re
from fractions import Fraction as F

from ...core.sheet import num
from .cells import chart_prefix, clean, column, dec, weight_slot
from .values import significant_tol


def turning_pieces(b, table, curves, window, digits, counts=None, complete=True, tol=None, derive=None):
    """A table of turning pieces ("Band (ft)", "Row (lb)", "Piece (deg C)":
    "-15 to 0" or "-15 to 0 (cubic)", "Extremum", "At OAT", "Value there",
    "Values at the piece's ends": "115, 114"), its figures shown to `digits`
    significant digits. One `extrema` over `curves` (the sheet's, a band
    another chart holds among them) in `window`, complete, every row listed
    with its ends, held to the loosest figure's rounding (temperatures and
    values apart), with `counts` {minimum: n, maximum: n} when the sheet
    counts them (they must be the rows'); and a `piece_span` per row, a
    cubic where the row says so and a quadratic otherwise (the sheet lists
    its cubics). With `complete` false the list states its lines only (a
    count of the turning pieces says the rest). `tol` (a function of a
    figure's literal) replaces the digits' rounding. With `derive`
    ({"c0": decimals, "c1": …, "c2": …}) a quadratic line is also a
    `piece_between`, marked derived: the quadratic through its ends with its
    vertex at the listed place, its coefficients rounded to those decimals,
    which must give the line's figures back."""
    cap, header, rows = table
    desc = b.descriptor
    cb, cw, cp, ck = (column(header, w) for w in ("band", "row", "piece", "extremum"))
    ct, cv, ce = column(header, "at oat"), column(header, "value there"), column(header, "ends")
    listed, t_tol, tol_ = [], F(0), F(0)
    figure_tol = tol or (lambda lit: significant_tol(lit, digits))
    for r in rows:
        band = int(clean(r[cb]))
        c = desc.curve(band, weight_slot(desc, clean(r[cw])))
        m = re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)( \(cubic\))?", clean(r[cp]))
        lo, hi = num(m.group(1)), num(m.group(2))
        kind_ = clean(r[ck]).lower()
        ends = [num(x) for x in clean(r[ce]).split(",")]
        t, v = num(clean(r[ct])), num(clean(r[cv]))
        listed.append([c, lo, hi, kind_, t, v, ends])
        t_tol = max(t_tol, F(figure_tol(t)))
        tol_ = max([tol_] + [F(figure_tol(x)) for x in [v] + ends])
        spans = [x for x in b.cat["statements"] if x["kind"] == "piece_span" and x["curve"] == c and F(x["lo"]) == F(lo)]
        if spans and (spans[0]["degree"] != (3 if m.group(3) else 2) or F(spans[0]["hi"]) != F(hi)):
            raise ValueError("%s: the turning piece from %s to %s degC against %s" % (c, lo, hi, spans[0]["source"]))
        if c in desc.curves() and not spans:  # a band another chart holds: its shape statements are there
            b.add("piece_span", "%s.turning.%s.t%s" % (chart_prefix(b), c, lo), "%s: the piece from %s to %s degC "
                  "turns (%s at %s degC)" % (c, lo, hi, kind_, t), curve=c, lo=lo, hi=hi,
                  degree=3 if m.group(3) else 2)
        if derive and not m.group(3) and c in desc.curves():
            _derived_quadratic(b, c, lo, hi, kind_, t, v, ends, derive, figure_tol)
    got = {}
    for row in listed:
        got[row[3]] = got.get(row[3], 0) + 1
    if counts and any(got.get(k, 0) != n for k, n in counts.items()):
        raise ValueError("the list holds %s turning pieces, the sheet counts %s" % (got, counts))
    fields = {"counts": counts} if counts else {}
    b.add("extrema", "%s.turning" % chart_prefix(b), "the turning pieces: %d listed%s" % (
        len(listed), ", no other piece turning inside its span" if complete else ""), curves=curves,
        window=list(window), listed=listed, complete=complete, tol=dec(tol_), t_tol=dec(t_tol), **fields)


def _derived_quadratic(b, c, lo, hi, kind_, t, v, ends, decimals, figure_tol):
    """The quadratic a turning line fixes: through its two end values with its vertex at t (from the vertex value
    where the ends are equal), each coefficient rounded to its decimals; it must give the line's figures back."""
    a_, z, t_, v_ = F(lo), F(hi), F(t), F(v)
    e0, e1 = (F(x) for x in ends)
    c2 = (e0 - e1) / ((a_ - z) * (a_ + z - 2 * t_)) if e0 != e1 else (e0 - v_) / (a_ - t_) ** 2
    rnd = lambda x, k: F(round(x * 10 ** decimals[k]), 10 ** decimals[k])
    c2 = rnd(c2, "c2")
    c1 = rnd(-2 * c2 * t_, "c1")
    c0 = rnd(e0 - c1 * a_ - c2 * a_ ** 2, "c0")
    q = lambda x: c0 + c1 * x + c2 * x * x
    vertex = -c1 / (2 * c2)
    misses = [(what, want, got) for what, want, got in (("start", e0, q(a_)), ("end", e1, q(z)), ("vertex", v_, q(vertex)))
              if abs(got - want) > F(figure_tol(dec(want)))]
    if abs(vertex - t_) > F(figure_tol(t)) or misses or (c2 > 0) != (kind_ == "minimum"):
        raise ValueError("%s: no quadratic of those decimals turns at %s from %s to %s (%s)" % (c, t, lo, hi, misses))
    b.add("piece_between", "%s.turning_piece.%s.t%s" % (chart_prefix(b), c, lo), "%s: the %s at %s degC (%s kt) with "
          "%s and %s kt at the piece's ends" % (c, kind_, t, v, ends[0], ends[1]), curve=c, lo=lo, hi=hi,
          coefs={"c0": dec(c0), "c1": dec(c1), "c2": dec(c2)},
          interpretation="derived: the quadratic through the piece's ends with its vertex at the listed place, its "
                         "coefficients to the decimals of the sheet's forms (%s)" % ", ".join(
                             "%s %d" % kv for kv in sorted(decimals.items())))
