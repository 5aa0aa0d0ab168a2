"""What the speed designer's steps share: the statements on one band's
curves, a row with its fixed pieces, the cubic through whole knots, a band's
pieces counted by degree and by form, and the statements a table misses."""
import os
from fractions import Fraction as F

from . import vocabulary
from .constraints import ends, end_lines_by_slope, pair_order_shares, counts_by_form, counts_by_place, end_slope_rule_shares
from .constraints import unlisted_end_slopes
from ..core import table as core_table, poly
from ..verify import verifier


class Statements:
    """The catalogue's statements on the curves of one band."""

    def __init__(self, cat, curves):
        cs = set(curves)
        self.by = {}
        for s in cat["statements"]:
            if s.get("conflict") or s.get("pending"):
                continue
            names = curves_read(s)
            if names and all(n in cs for n in names):
                self.by.setdefault(s["kind"], []).append(s)
                if s["kind"] == "census" and "constant" in s:  # a band's rows constant everywhere, and no other
                    self.by.setdefault("constant_rows", []).append(s)
            elif s["kind"] == "census" and cs & set(s.get("curves", [])) and "steps" in s:
                self.by.setdefault("steps", []).append(s)
            elif s["kind"] == "whole_grid" and cs & set(s["curves"]):
                self.by.setdefault("whole_grid", []).append(dict(
                    s, curves=[c for c in s["curves"] if c in cs],
                    exceptions=[e for e in s.get("exceptions", []) if e[0] in cs]))
            elif per_curve_placement(s) and cs & set(s["curves"]):
                self.by.setdefault("placement", []).append(dict(s, curves=[c for c in s["curves"] if c in cs]))
            elif s["kind"] == "value_extent" and cs & set(s["curves"]):
                self.by.setdefault("value_extent", []).append(dict(s, curves=[c for c in s["curves"] if c in cs]))
            elif pair_order_shares.band_share(s, cs):
                self.by.setdefault("pair_order", []).append(pair_order_shares.band_share(s, cs))
            elif end_slope_rule_shares.band_share(s, cs):  # an end-piece rule over several bands: this band's rows
                self.by.setdefault(s["kind"], []).append(end_slope_rule_shares.band_share(s, cs))
            elif s["kind"] == "census" and "sloped_ends" in s and cs & set(s["curves"]):
                self.by.setdefault("sloped_ends", []).append(dict(s, curves=[c for c in s["curves"] if c in cs]))
            elif s["kind"] == "census" and "constant" in s and cs & set(s["curves"]):
                self.by.setdefault("constant_rows", []).append(dict(
                    s, curves=[c for c in s["curves"] if c in cs],
                    constant=[e for e in s["constant"] if e["curve"] in cs]))
            elif s["kind"] in ("census", "form_counts") and cs & set(s.get("curves", [])):
                self.by.setdefault("chart_" + s["kind"], []).append(s)
                if "last_const" in s:  # the rows ending level: what it says of these
                    self.by.setdefault("last_const", []).append(dict(
                        s, curves=[c for c in s["curves"] if c in cs],
                        last_const=[c for c in s["last_const"] if c in cs]))
            elif s["kind"] == "cross_between" and s.get("chart"):
                pairs = [p for p in pairs_of(s) if p[0] in cs]
                if pairs:
                    self.by.setdefault("cross_between", []).append(dict(s, curves=pairs))
            elif s["kind"] == "combo" and cs & {t["curve"] for t in s["terms"]}:
                self.by.setdefault("combo", []).append(s)
            elif s["kind"] == "breakpoint_count" and cs & set(s["curves"]):  # what it says of these rows
                self.by.setdefault("breakpoint_count", []).append(dict(s, curves=[c for c in s["curves"] if c in cs]))
            elif s["kind"] == "count_ranges" and all(len(g) == 1 for g in s["groups"]) and \
                    cs & {g[0] for g in s["groups"]}:
                self.by.setdefault("count_ranges", []).append(s)

    def __call__(self, kind):
        return self.by.get(kind, [])


def curves_read(s):
    """The curves a statement reads (of this chart)."""
    out = [s[k] for k in ("curve", "upper", "lower", "a", "b") if isinstance(s.get(k), str)]
    out += [c for c in s.get("curves", []) if isinstance(c, str)]
    out += [c for p in s.get("pairs", []) for c in p]
    out += [t["curve"] for t in s.get("terms", [])]
    out += [f[0] for f in s.get("frames", [])]
    return out


def pairs_of(s):
    """[mine, theirs] of a statement against another chart (`curves`: names or pairs)."""
    cs = s["curves"] if isinstance(s["curves"], list) else [s["curves"]]
    return [list(c) if isinstance(c, list) else [c, c] for c in cs]


def per_curve_placement(s):
    """A placement whose rules count nothing holds curve by curve."""
    return s["kind"] == "placement" and not any("counts" in r or "count" in r or "listed" in r for r in s["rules"])


class Row:
    """One curve: fixed pieces [(a, b, coefs)] from the statements; free
    knots elsewhere."""

    def __init__(self, cid, st, xs):
        self.cid, self.xs = cid, xs
        self.given = None
        given = [s for s in st("piece") if s["curve"] == cid]
        shape = [s for s in st("shape") if s["curve"] == cid and s.get("given")]
        if given and shape:
            bp = [F(b) for b in shape[0]["bp"]]
            pcs = [None] * (len(bp) + 1)
            for s in given:
                pcs[s["index"]] = [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]
            self.given = (bp, pcs)
        self.fixed = []  # (a, b, coefs)
        for s in st("end_piece"):
            if s["curve"] == cid:
                x = F(s["applies"].lstrip("T<>=≥"))
                p = [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]
                self.fixed.append((None, x, p) if s["applies"].startswith("T<") else (x, None, p))
        for s in st("piece_between"):
            if s["curve"] == cid:
                self.fixed.append((F(s["lo"]), F(s["hi"]), [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]))
        self.fixed.sort(key=lambda f: (f[0] is not None, f[0] or 0))
        self.off_tail = self.off_piece = None  # a given ramp from the last knot to an off-grid breakpoint: the end
        for a, b, p in list(self.fixed):
            if len(xs) > 1 and a == xs[-1] and b is not None and b - a < xs[-1] - xs[-2] and poly.degree(p) <= 1:
                self.off_tail, self.off_piece = ("off", b, poly.peval(p, b) - poly.peval(p, a)), p
                self.fixed.remove((a, b, p))
                self.fixed = [f for f in self.fixed if not (f[0] == b and f[1] is None and not any(f[2][1:])
                                                            and f[2][0] == poly.peval(p, b))]
        self.off_choices = []  # a stated ramp from the last knot to an off-grid breakpoint: the row's end is one
        for s in st("form_counts"):
            if s["curves"] == [cid]:
                for f in s["forms"]:
                    if f.get("degree") == 1 and f.get("lo") is not None and f.get("hi") is not None and xs \
                            and F(f["lo"]) == xs[-1] and F(f["hi"]) > xs[-1] and "c1" in f.get("match", {}):
                        c1 = f["match"]["c1"]
                        self.off_choices += [("off", F(f["hi"]), F(x) * (F(f["hi"]) - xs[-1]))
                                             for x in (c1 if isinstance(c1, list) else [c1])]
        ends.loose_end(self, xs)
        self.shifted = [(F(s["lo"]), F(s["hi"]), [s["element"]["knots"]], [None], s["element"].get("centred", False))
                        for s in st("piece_span")
                        if s["curve"] == cid and "element" in s and not self._fixed_over(F(s["lo"]), F(s["hi"]))]
        self.head = next((F(s["slope"]) for s in st("end_slope") if s["curve"] == cid and s["end"] == "first"), F(0))
        self.head = ends.first_slope(st, cid, self.head)
        self.step = {}
        for s in st("steps"):
            for e in s["steps"].get("listed", []):
                if e["curve"] == cid:
                    self.step[F(e["x"])] = F(e["step"])

    def _fixed_over(self, lo, hi):
        """True where one fixed piece covers [lo, hi): an element there says no more than the piece."""
        f = self.fixed_at(lo)
        return f is not None and (f[1] is None or f[1] >= hi)

    def fixed_at(self, x, left=False):
        """The fixed piece over x (the one ending at x when left)."""
        for a, b, p in self.fixed:
            if (a is None or (a < x if left else a <= x)) and (b is None or (x <= b if left else x < b)):
                return a, b, p
        return None


def poly_through(x0, knots, step, c1_dec, c3_dec):
    """The cubic through (x0 + step·j, knots[j]), c1 and c3 rounded."""
    n = len(knots)
    xs = [F(x0) + step * j for j in range(n)]
    # Lagrange to monomials
    coefs = [F(0)] * n
    for j in range(n):
        num = [F(1)]
        den = F(1)
        for m in range(n):
            if m != j:
                num = [F(0)] + num
                for k in range(len(num) - 1):
                    num[k] -= xs[m] * num[k + 1]
                den *= xs[j] - xs[m]
        for k in range(n):
            coefs[k] += F(knots[j]) * num[k] / den
    coefs = coefs + [F(0)] * (5 - n)
    coefs[1] = vocabulary.rnd(coefs[1], c1_dec)
    coefs[3] = vocabulary.rnd(coefs[3], c3_dec)
    return coefs


def centred(p, lo, hi, end, precision):
    """p with c2 to its decimals and c0 moved so that the errors the rounded
    coefficients leave at the two ends (from 0 at lo, `end` at hi) are equal
    and opposite: an element meets both neighbours to the rounding."""
    p = list(p)
    p[2] = vocabulary.rnd(p[2], precision["c2"])
    err = (poly.peval(p, lo) + poly.peval(p, hi) - end) / 2
    p[0] = vocabulary.rnd(p[0] - err, precision["c0"])
    return p


def sub(a, b):
    out = dict(a)
    for k, x in b.items():
        out[k] = out.get(k, 0) - x
    return out


def failing(cat, table, curves, order="LowFirst", kinds_module=None):
    """[(id, detail)] of the statements on these curves the table misses."""
    tab = core_table.Table.of(table, order)
    cs = set(curves)
    out = []
    for s in cat["statements"]:
        if s.get("conflict") or s.get("pending") or (s["kind"] == "shape" and not s.get("given")):
            continue
        if s["kind"] == "whole_grid" and cs & set(s["curves"]):  # a rule per curve: the band's share of it
            s = dict(s, curves=[c for c in s["curves"] if c in cs],
                     exceptions=[e for e in s.get("exceptions", []) if e[0] in cs])
        elif per_curve_placement(s) and cs & set(s["curves"]):
            s = dict(s, curves=[c for c in s["curves"] if c in cs])
        else:
            s = per_curve_share(s, cs)
        if s["kind"] == "cross_between" and s.get("chart"):
            s = {k: v for k, v in s.items() if k not in ("least", "greatest", "greatest_on")}
            s.update(curves=[p for p in pairs_of(s) if p[0] in cs],
                     **{k: [e for e in s[k] if e["curve"] in cs] for k in ("outside", "equal") if k in s})
            if not s["curves"]:
                continue
            names = [p[0] for p in s["curves"]]
        else:
            names = curves_read(s)
        if not names or not set(names) <= cs:
            continue
        try:
            ok, msg = verifier.check(s, tab, kinds_module)
        except (ValueError, KeyError, IndexError, ZeroDivisionError) as e:  # a table that lacks what it reads
            ok, msg = False, "%s: %s" % (type(e).__name__, e)
        if not ok:
            out.append((s["id"], msg))
    return out


def per_curve_share(s, cs):
    """A statement that holds curve by curve over more curves than these (a
    census of the rows ending level, the most pieces of a curve), as what it
    says of these; any other statement as it stands."""
    meta = {"id", "kind", "source", "curves", "origin", "interpretation", "merge_equal"}
    s = pair_order_shares.band_share(s, cs) or s
    s = end_slope_rule_shares.band_share(s, cs) or s
    s = counts_by_place.band_share(s, cs) or s
    if s["kind"] == "census" and set(s) - meta == {"last_const"} and cs & set(s["curves"]):
        return dict(s, curves=[c for c in s["curves"] if c in cs], last_const=[c for c in s["last_const"] if c in cs])
    if s["kind"] == "breakpoint_count" and cs & set(s["curves"]):
        return dict(s, curves=[c for c in s["curves"] if c in cs])
    if s["kind"] == "count_ranges" and all(len(g) == 1 for g in s["groups"]) and cs & {g[0] for g in s["groups"]}:
        # the most holds curve by curve; the fewest and the most reached are the whole set's
        return dict(s, groups=[g for g in s["groups"] if g[0] in cs], curves=[g[0] for g in s["groups"] if g[0] in cs],
                    ranges={k: [None, v[1]] for k, v in s["ranges"].items()})
    return s


def share(n, j, k):
    """Band j's share of n among k bands, the remainder to the first ones
    whatever its sign (so that one band can trade a surplus for a lack)."""
    sign = -1 if n < 0 else 1
    return sign * (abs(n) // k + (1 if j < abs(n) % k else 0))


def is_target(s):
    """A chart-wide count the rounds work towards: not one marked pending or
    a conflict (the shipped table is kept while it holds everything else)."""
    return not s.get("pending") and not s.get("conflict")


def counts(table, curves):
    out = {}
    for c in curves:
        for p in table[c][1]:
            out[poly.degree(p)] = out.get(poly.degree(p), 0) + 1
    return out


def first_forms(cat, desc, band, rows):
    """The form counts a band solved again is asked to keep: the seed's, or
    its share of the chart's."""
    curves = [desc.curve(band, sl) for sl in desc.slots]
    if len(rows) == len(curves):
        held = (0,) if os.environ.get("ZARN_DESIGN_FORMS_HELD") == "1" else ()  # no deviation allowed
        return [(f, form_count(rows, curves, f)) + held for f, n in forms(cat, desc)]
    share = F(len(curves), len(desc.curves()))
    return [(f, round(n * share)) for f, n in forms(cat, desc)]


def countable(f):
    """Whether the band program counts a row's pieces of form f (stretches, dips,
    cubic steps, end lines of a slope)."""
    if counts_by_place.countable(f):  # stretches, rows by their pieces
        return True
    if f.get("degree") in (2, 3) and not set(f) - {"degree", "span", "count", "lo", "hi", "match"} \
            and f.get("lo", 0) is not None and f.get("hi", 0) is not None and "c0" not in f.get("match", {}):
        return True  # dips (bumps) or cubic steps: of a span, between two breakpoints, of these coefficients
    return f.get("degree") == 1 and not set(f) - {"degree", "match", "hi", "count"} and f.get("hi", None) is None \
        or counts_by_form.countable(f)


def forms(cat, desc):
    """The chart-wide form counts the designer counts: [(form, stated count)]."""
    every = set(desc.curves())
    out = []
    for s in cat["statements"]:
        if not is_target(s):
            continue
        if s["kind"] == "form_counts" and set(s["curves"]) == every:
            out += [(f, f["count"]) for f in s["forms"] if countable(f)]  # the rows merge equal neighbours
        if s["kind"] == "placement" and set(s["curves"]) == every:  # the end lines a placement counts
            for r in s["rules"]:
                if r["select"] == {"position": "last"} and "1" in r.get("counts", {}):
                    out.append(({"degree": 1, "hi": None, "count": r["counts"]["1"]}, r["counts"]["1"]))
    out += end_lines_by_slope.forms(cat, every)
    out += counts_by_place.forms(cat, desc)
    out += unlisted_end_slopes.forms(cat, desc)
    out += counts_by_form.forms(cat, desc)
    return out


def form_count(table, curves, f):
    from ..statements.shared import form_holds, curve_spans
    if counts_by_place.countable(f):
        return counts_by_place.count(table, curves, f)
    tab = core_table.Table.of({c: table[c] for c in curves})
    return sum(1 for c in curves for x in curve_spans(tab, c) if form_holds(f, *x))
