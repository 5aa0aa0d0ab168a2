"""Rows that rise to their last breakpoint and carry the rest of their rise
on the end line (a knee), in the distance designer's fit.

A chart whose descriptor says

    "knees": {"rise": 0.5, "relay": true}

(`relay`: the lattice lays the rows of relations it leaves unmet again
together, `lay_rows_together`) has its rows (the chart's own, not those of a band another chart holds)
put right in the fit's rounds where their statements ask:

- a row whose inner pieces fall where no stated fall lies (a hump before a
  long end line, a dip below the band's least value) gets a slope pin at
  the worst place of each such piece, rising by at least `rise` ft per
  degC and no steeper than its base there;
- a row fitted outside its band's stated least or greatest value
  (`value_extent`) gets a pin just inside it at its worst place
  (`fit.orders`' pins, which otherwise act only with margins), and
  the row highest at the end of the stated range a pin on the greatest
  value there (once);
- two rows stated within a distance of each other over a short stretch
  (`pair_within` with `max`) are pinned equal at its ends and apart by
  half the distance in its middle;
- a crossing of two rows (`level_crossing` whose curves are pairs: the
  first row the longer up to `at`, the shorter from there when `stays`,
  for `direction` "down"; the other way round for "up") is pinned where it
  is stated and, in the rounds, the order on each side where the fit has
  it wrong. A row of the pair that is not the chart's own is taken as it
  is fitted, so rows another chart ships keep their pins and their fit.

Charts without the key are designed as before."""
from fractions import Fraction as F

from ...core.fit import Pin

GAP = 4.0     # ft: a crossing pair is held this far apart on each side
STEP = 1.0    # degC: the samples of slopes and gaps


def knees_key(design):
    for d in design.descs:
        k = d.data.get("knees")
        if k:
            return d, k
    return None, None


def own_rows(design, desc):
    """The rows of the design that the chart of descriptor desc ships."""
    return {desc.curve(b, s) for b in desc.bands for s in desc.slots} & set(design.shapes)


def first_pins(design):
    """The stated crossings between two rows, pinned where they are stated."""
    desc, key = knees_key(design)
    if not key:
        return []
    own = own_rows(design, desc)
    out = []
    for s, a, b in own_crossings(design, own):
        t = F(s["at"])
        if a in own and b in own:
            out.append(Pin([(a, t, 1), (b, t, -1)], 0, 0.5, "cross %s" % s["id"]))
    for s in design._st("pair_within"):  # a short stretch where two rows lie within a stated distance
        if "max" not in s or s.get("lo") is None or s.get("hi") is None:
            continue
        t0, t1, most = F(s["lo"]), F(s["hi"]), F(s["max"])
        for a, b in (tuple(p) for p in s["pairs"]):
            if a in own and b in own:
                out += [Pin([(a, t, 1), (b, t, -1)], 0, float(most) / 20, "within %s" % s["id"]) for t in (t0, t1)]
                out.append(Pin([(a, (t0 + t1) / 2, 1), (b, (t0 + t1) / 2, -1)], most / 2, float(most) / 4,
                               "within %s" % s["id"]))
    return out


def own_crossings(design, own):
    for s in design._st("level_crossing"):
        if "chart" in s:
            continue
        for pair in s["curves"]:
            if isinstance(pair, list) and len(pair) == 2 and all(c in design.shapes for c in pair) \
                    and (pair[0] in own or pair[1] in own):
                yield s, pair[0], pair[1]


def pins(design, fitter, base):
    """The rounds' pins: rising inner pieces, extents, crossing orders."""
    desc, key = knees_key(design)
    if not key:
        return []
    from .orders import pins_back_inside
    own = own_rows(design, desc)
    out = [p for p in pins_back_inside(design, fitter) if p.terms[0][0] in own] + _ends(design, fitter, own)
    rise = float(key.get("rise", 0.5))
    for c in sorted(own):
        out += _rising(design, fitter, base, c, rise)
    for s, a, b in own_crossings(design, own):
        out += _sides(design, fitter, base, s, a, b, own)
    return out


def _ends(design, fitter, own):
    """A band's stated greatest value where its fitted rows take it at an end
    of the stated range: the row highest there pinned to it (once), so that
    the lattice, which meets an extent at its range's ends, lays it so."""
    done = design.__dict__.setdefault("_knee_ends", set())
    out = []
    for s in design._st("value_extent"):
        rows = [c for c in s["curves"] if c in own]
        if "max" not in s or not rows or s["id"] in done:
            continue
        hi = F(s["hi"])
        v, c = max((design._float(fitter, c)(float(hi)), c) for c in rows)
        done.add(s["id"])
        out.append(Pin([(c, hi, 1)], s["max"], 0.05, "greatest %s" % s["id"]))
    return out


def _rising(design, fitter, base, c, rise):
    bp = [float(x) for x in design.bp[c]]
    if len(bp) < 2:
        return []
    f, given = design._float(fitter, c), design.given.get(c, {})
    fall = design.falls.get(c)
    out = []
    for i in range(1, len(bp)):
        if i in given:
            continue
        lo, hi = bp[i - 1], bp[i]
        worst = None
        x = lo + 0.25
        while x < hi - 0.2:
            if not (fall and float(fall[0]) - 0.5 <= x <= float(fall[1]) + 0.5):
                sl = (f(x + 0.05) - f(x - 0.05)) / 0.1
                if sl < rise and (worst is None or sl < worst[0]):
                    worst = (sl, x)
            x += 0.25
        if worst:
            want = (base[c](worst[1] + 0.5) - base[c](worst[1] - 0.5))
            want = min(max(want, 2 * rise), 40.0)
            out.append(design._slope_pin(c, F(worst[1]).limit_denominator(100), want, want - rise,
                                         "rise %s at %s" % (c, worst[1])))
    return out


def _sides(design, fitter, base, s, a, b, own):
    """Pins on the side of a crossing where the fitted pair is in the wrong
    order: before `at` the first row is the longer ("down"), after it the
    shorter (where the crossing stays)."""
    t = float(F(s["at"]))
    lo, hi = float(F(s.get("lo", "-50"))), float(F(s.get("hi", "45")))
    sign = 1.0 if s.get("direction", "down") == "down" else -1.0
    fa, fb = design._float(fitter, a), design._float(fitter, b)
    out = []
    spans = [(lo, t - 0.3, sign)]
    if s.get("stays", True):
        spans.append((t + 0.3, hi, -sign))
    for x0, x1, want in spans:
        worst, x = {}, x0
        while x <= x1 + 1e-9:
            g = want * (fa(x) - fb(x))
            if g < GAP / 2:
                k = int((x - x0) // 5)
                if k not in worst or g < worst[k][0]:
                    worst[k] = (g, x)
            x += STEP
        for _, x in worst.values():
            gap = max(want * (base[a](x) - base[b](x)), GAP, min(abs(x - t) * 2, 20.0))
            xf = F(x).limit_denominator(100)
            name = "side %s at %s" % (s["id"], x)
            if a in own and b in own:
                out.append(Pin([(a, xf, 1), (b, xf, -1)], want * gap, gap / 2, name))
            elif a in own:
                out.append(Pin([(a, xf, 1)], fb(x) + want * gap, gap / 2, name))
            else:
                out.append(Pin([(b, xf, 1)], fa(x) - want * gap, gap / 2, name))
    if not (a in own and b in own):  # the crossing itself, against the row as fitted
        c, other = (a, fb) if a in own else (b, fa)
        fc = design._float(fitter, c)
        if abs(fc(t) - other(t)) > 0.5:
            out.append(Pin([(c, F(s["at"]), 1)], other(t), 0.5, "cross %s" % s["id"]))
    return out


# -- before the lattice: the entry's stated results as combinations of rows -----------
def entries_as_combos(design):
    """The design's pins of several rows that stand for an entry's stated
    result (`combo_pins` named by an `entry` statement of the chart's own
    rows), given to the lattice as combinations of those rows (in the
    design's copy of the catalogue only), so that the laid rows meet them
    as they meet a stated combination; the terms on fixed rows (the off-chart
    mark) folded into the value. (The crossings and band extremes given to
    the lattice so too were tried: the rows they tie together then miss more
    of their stated excesses and orders than the mends after it leave.)"""
    desc, key = knees_key(design)
    if not key:
        return
    own = own_rows(design, desc)
    entries = {s["id"] for s in design._st("entry")}
    cat = next(c for c in design.cats if c["chart"] == desc.chart)
    for p in getattr(design, "combo_pins", []):
        if p.name not in entries:
            continue
        value, weights = F(p.value).limit_denominator(10 ** 6), {}
        for c, x, w in p.terms:
            x, w = F(x).limit_denominator(10 ** 6), F(w).limit_denominator(10 ** 6)
            if c in design.fixed:
                value -= w * F(design.fixed[c][0]["c0"])
            else:
                weights[(c, x)] = weights.get((c, x), 0) + w
        terms = [{"curve": c, "x": str(x), "weight": str(w)} for (c, x), w in weights.items() if w]
        if terms and all(t["curve"] in own for t in terms):
            cat["statements"].append({"id": p.name + ".rows", "kind": "combo", "source": "the rows of " + p.name,
                                      "terms": terms, "value": str(value), "tol": str(F(p.tol).limit_denominator(1000)),
                                      "origin": "physical"})


def relay(design):
    """Whether the chart asks for the lattice's rows laid again together."""
    return bool((knees_key(design)[1] or {}).get("relay"))
