"""What the band program does not read as it stands, laid into the design's
copy of the catalogue as statements it does read:

- a listed turning piece with its ends, where it turns and how much
  (`extrema` with ends): fixed by them, a `piece_between`. A quadratic
  through its two ends that turns at the stated place is one polynomial;
  its square coefficient, from the lower end and the turn, is taken with the
  fewest decimals (the chart's `precision` at most) that keep the place and
  the value within the list's tolerances, the others then from the two ends. A cubic through its ends
  that turns at the stated place with the stated value is one polynomial
  too: its cube coefficient rounded the same way, the rest solved from the
  ends and the turn, rounded to the chart's decimals, each tried a few units
  of its last decimal off until every value stated inside the piece holds;
- a difference of two rows stated as a polynomial over a stretch
  (`difference_is`): a `combo` at its start, at every grid temperature and
  every cell's middle on it, and at its end;
- a lighter row stated above a heavier over a stretch (`inversion`): an
  `order` of the lighter over the heavier there and of the heavier over the
  lighter on the rest of its range (but from where a stated onset of the
  same two rows, an `onset_crossing`, lets the lighter row rise above for
  good: a dip of a heavy row under its lighter neighbour at cold
  temperatures, with the lighter row climbing past it from a warmer onset),
  and its largest excess at its place (a `combo`) where the place is stated.

A turning piece the chart's decimals cannot lay within the tolerances is
left out (logged): the statement stays for the verifier to report."""
from fractions import Fraction as F

from ...core import linalg


def with_stated_turns(desc, cat, log=print):
    extra = []
    prec = desc.data.get("precision", {})
    for s in cat["statements"]:
        if s.get("pending") or s.get("conflict"):
            continue
        if s["kind"] == "extrema":
            for row in s.get("listed", []):
                if len(row) < 7 or row[2] is None:
                    continue
                stated = [(F(x["x"]), F(x["value"]), F(x["tol"])) for x in cat["statements"] if x["kind"] == "value"
                          and x["curve"] == row[0] and F(row[1]) < F(x["x"]) < F(row[2])]
                coefs = _turn(row, F(s.get("tol", "0")), F(s.get("t_tol", "0")), prec, _degree(cat, row), stated)
                if coefs is None:
                    log("turning piece %s from %s: no polynomial of the chart's decimals meets it" % (row[0], row[1]))
                    continue
                extra.append({"id": "%s.turn.%s.t%s" % (cat["chart"], row[0], row[1]), "kind": "piece_between",
                              "source": "the listed turning piece", "curve": row[0], "lo": row[1], "hi": row[2],
                              "coefs": {"c%d" % k: _lit(v) for k, v in enumerate(coefs) if v}})
        elif s["kind"] == "difference_is":
            extra += _difference_combos(desc, cat, s)
        elif s["kind"] == "inversion":
            extra += _inversion_orders(cat, s)
    return dict(cat, statements=cat["statements"] + extra) if extra else cat


def _degree(cat, row):
    spans = [s for s in cat["statements"] if s["kind"] == "piece_span" and s["curve"] == row[0]
             and F(s["lo"]) == F(row[1])]
    return spans[0]["degree"] if spans else 2


def _lit(v):
    s = "%.12f" % v
    return s.rstrip("0").rstrip(".") if "." in s else s


def _round(v, d):
    return F(round(v * 10 ** d), 10 ** d)


def _turn(row, tol, t_tol, prec, degree, stated=()):
    """The coefficients [c0, c1, c2, c3] of the turning piece, or None; the
    values `stated` inside its span [(x, value, tol)] must hold on it too."""
    c, lo, hi, kind_, t, v, ends = row
    lo, hi, t, v = F(lo), F(hi), F(t), F(v)
    vl, vh = F(ends[0]), F(ends[1])

    def ok(p):
        val = lambda x: sum(a * x ** k for k, a in enumerate(p))
        if abs(val(lo) - vl) > tol or abs(val(hi) - vh) > tol or any(abs(val(x) - w) > e for x, w, e in stated):
            return False
        # the turn: where the slope vanishes inside the span
        d = [k * a for k, a in enumerate(p)][1:]
        roots = _roots(d, lo, hi)
        return any(abs(r - t) <= t_tol and abs(val(r) - v) <= tol for r in roots)
    if degree == 2:
        # p = c2 (x - t)^2 + v through the lower end; c1 and c0 then from both ends
        exact = (vl - v) / ((lo - t) * (lo - t))
        for d in range(0, int(prec.get("c2", 9)) + 1):
            c2 = _round(exact, d)
            c1 = (vh - vl) / (hi - lo) - c2 * (hi + lo)
            c0 = vl - c1 * lo - c2 * lo * lo
            p = [c0, c1, c2, F(0)]
            if all(_round(a, int(prec.get("c%d" % k, 9))) == a for k, a in enumerate(p[:3])) and ok(p):
                return p
        return None
    # a cubic through both ends, level at t with the value v there: the exact one's cube coefficient rounded,
    # the others solved from the ends and the turn and rounded, each tried a few units of its last decimal off
    rows = [[F(1), x, x * x, x ** 3] for x in (lo, hi, t)] + [[F(0), F(1), 2 * t, 3 * t * t]]
    exact = linalg.solve(rows, [vl, vh, v, F(0)])
    near = lambda a, d, k: [_round(a, d) + F(j, 10 ** d) for j in sorted(range(-k, k + 1), key=abs)]
    dec = [int(prec.get("c%d" % k, 9)) for k in range(4)]
    for c3 in [_round(exact[3], d) for d in range(dec[3])] + near(exact[3], dec[3], 3):
        sub = [[F(1), x, x * x] for x in (lo, hi)] + [[F(0), F(1), 2 * t]]
        _, _, c2 = linalg.solve(sub, [vl - c3 * lo ** 3, vh - c3 * hi ** 3, -3 * c3 * t * t])
        for b2 in [_round(c2, d) for d in range(dec[2])] + near(c2, dec[2], 2):
            c1 = (vh - vl - c3 * (hi ** 3 - lo ** 3) - b2 * (hi * hi - lo * lo)) / (hi - lo)
            for b1 in [_round(c1, d) for d in range(dec[1])] + near(c1, dec[1], 2):
                b0 = _round(vl - b1 * lo - b2 * lo * lo - c3 * lo ** 3, dec[0])
                if ok([b0, b1, b2, c3]):
                    return [b0, b1, b2, c3]
    return None


def _roots(d, lo, hi):
    """Where the polynomial d (ascending coefficients, degree 2 at most) vanishes on (lo, hi), near enough."""
    d = list(d) + [F(0)] * (3 - len(d))
    a, b, c = d[2], d[1], d[0]
    if a == 0:
        return [-c / b] if b else []
    disc = b * b - 4 * a * c
    if disc < 0:
        return []
    r = F(float(disc) ** 0.5)
    return [x for x in ((-b + r) / (2 * a), (-b - r) / (2 * a)) if lo < x < hi]


def _difference_combos(desc, cat, s):
    lo, hi = F(s["lo"]), F(s["hi"])
    g = desc.data["grid"]
    half = F(g["step"]) / 2
    xs = {lo, hi} | {F(g["from"]) + k * half for k in range(int((F(g["to"]) - F(g["from"])) / half) + 1)}
    xs = sorted(x for x in xs if lo <= x <= hi)
    want = lambda x: sum(F(v) * x ** int(k[1:]) for k, v in s["coefs"].items())
    return [{"id": "%s.t%s" % (s["id"], _lit(x)), "kind": "combo", "source": s["source"],
             "terms": [{"curve": s["a"], "x": _lit(x), "weight": "1"}, {"curve": s["b"], "x": _lit(x), "weight": "-1"}],
             "value": _lit(want(x)), "tol": s["tol"]} for x in xs]


def _inversion_orders(cat, s):
    up, low = s["upper"], s["lower"]
    out = [{"id": s["id"] + ".above", "kind": "order", "source": s["source"], "upper": low, "lower": up,
            "lo": s["lo"], "hi": s["hi"], "margin": "0"}]
    r0, r1 = s["range"]
    for o in cat["statements"]:  # the rest of the range ends where the lighter row passes for good
        if o["kind"] == "onset_crossing" and (o["over"], o["under"]) == (low, up) and not o.get("conflict"):
            if o.get("side", "above") == "above" and F(s["hi"]) <= F(o["at"]) < F(r1):
                r1 = o["at"]
            elif o.get("side") == "below" and F(r0) < F(o["at"]) <= F(s["lo"]):
                r0 = o["at"]
    for a, b, part in ((r0, s["lo"], "before"), (s["hi"], r1, "after")):
        if F(a) < F(b):
            out.append({"id": "%s.%s" % (s["id"], part), "kind": "order", "source": s["source"], "upper": up,
                        "lower": low, "lo": a, "hi": b, "margin": "0"})
    if "at" in s:
        out.append({"id": s["id"] + ".at", "kind": "combo", "source": s["source"],
                    "terms": [{"curve": low, "x": s["at"], "weight": "1"}, {"curve": up, "x": s["at"], "weight": "-1"}],
                    "value": s["diff"], "tol": s["tol"]})
    return out
