#!/usr/bin/env python3
"""Makes the flight-path curves that the aircraft data leave open: the
segment-end distance curves, the long-distance curves of the near
required-gradient chart and the equivalent-height transforms of the final
segment geometry.

Run from the source root:  python3 tools/tables/flight_path_curves.py
It writes takeoff_charts/thrust_speeds_gradients/flight_path_curves_table.inc and prints a check of every
pinned value. Standard library only; exact arithmetic in the solver.

Method, per piecewise curve:
  * pins: the read-offs the chart must show (whole feet at the stated
    heights, the final-segment points);
  * a smooth base through the pins and a few shape points (monotone cubic
    Hermite), which gives the curve's form between pins;
  * the pieces (degrees and breakpoints as the chart draws them) are solved
    from equations taken in priority order: fixed pieces, pins, continuity at
    every breakpoint, base values inside quadratic pieces, base values at
    breakpoints and at the outer anchors; an equation is kept only when it is
    independent of those already kept, until the pieces are determined;
  * coefficients are rounded to the decimals the chart writes
    (slope 6, intercept 3, square term 10) and every pin is checked again.
"""
from fractions import Fraction as F
import math
import sys

# ---------------------------------------------------------------------------
# small exact solver


def solve_priority(n, equations):
    """equations: list of (row, rhs) with Fraction entries, in priority order.
    Keeps independent ones until rank n; returns the solution."""
    basis = []  # (pivot, row, rhs) reduced
    for row, rhs in equations:
        r = list(row)
        b = rhs
        for piv, brow, bb in basis:
            if r[piv] != 0:
                f = r[piv] / brow[piv]
                r = [x - f * y for x, y in zip(r, brow)]
                b -= f * bb
        piv = next((i for i, x in enumerate(r) if x != 0), None)
        if piv is None:
            continue
        basis.append((piv, r, b))
        if len(basis) == n:
            break
    if len(basis) < n:
        raise RuntimeError("curve not determined")
    # back substitution (rows are in echelon order of addition, not of pivot)
    x = [None] * n
    for piv, row, b in reversed(basis):
        s = b - sum(row[j] * x[j] for j in range(n) if j != piv and x[j] is not None)
        x[piv] = s / row[piv]
    # pivots added later were reduced against earlier ones only, so solve
    # again by full elimination to be safe
    m = [list(row) + [b] for _, row, b in basis]
    for c in range(n):
        p = next(i for i in range(c, n) if m[i][c] != 0)
        m[c], m[p] = m[p], m[c]
        for i in range(n):
            if i != c and m[i][c] != 0:
                f = m[i][c] / m[c][c]
                m[i] = [a - f * b for a, b in zip(m[i], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def pchip(points):
    """Monotone cubic Hermite through points [(x, y)], as a function."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    h = [xs[i + 1] - xs[i] for i in range(len(xs) - 1)]
    d = [(ys[i + 1] - ys[i]) / h[i] for i in range(len(h))]
    m = [d[0]] + [0.0] * (len(xs) - 2) + [d[-1]]
    for i in range(1, len(xs) - 1):
        if d[i - 1] * d[i] <= 0:
            m[i] = 0.0
        else:
            w1, w2 = 2 * h[i] + h[i - 1], h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])

    def f(x):
        if x <= xs[0]:
            return ys[0] + d[0] * (x - xs[0])
        if x >= xs[-1]:
            return ys[-1] + d[-1] * (x - xs[-1])
        i = max(k for k in range(len(xs) - 1) if xs[k] <= x)
        t = (x - xs[i]) / h[i]
        h00, h10 = 2 * t**3 - 3 * t**2 + 1, t**3 - 2 * t**2 + t
        h01, h11 = -2 * t**3 + 3 * t**2, t**3 - t**2
        return h00 * ys[i] + h10 * h[i] * m[i] + h01 * ys[i + 1] + h11 * h[i] * m[i + 1]

    return f


def make_curve(bps, degrees, pins, shape, fixed=None, lo=None, hi=None):
    """Returns global coefficient lists [c0, c1, c2] per piece (Fractions)."""
    fixed = fixed or {}
    bps = [F(b) for b in bps]
    lo = F(lo if lo is not None else bps[0] - 600)
    hi = F(hi if hi is not None else bps[-1] + 800)
    base = pchip(sorted([(float(x), float(y)) for x, y in pins + shape]))
    edges = [lo] + bps + [hi]
    # unknowns: per piece, coefficients of powers of (x - ref)
    offs, refs = [], []
    n = 0
    for k, deg in enumerate(degrees):
        offs.append(n)
        n += deg + 1
        refs.append(edges[k] if k > 0 else edges[1])

    def row_value(k, x):
        r = [F(0)] * n
        for p in range(degrees[k] + 1):
            r[offs[k] + p] = (F(x) - refs[k]) ** p
        return r

    def piece_of(x):
        k = 0
        while k < len(bps) and not (x < bps[k]):
            k += 1
        return k

    eqs = []
    for k, coeffs in fixed.items():  # a fixed piece: its value at 3 points
        for x in (edges[k] if k > 0 else edges[1] - 100, (edges[k + 1] if k < len(bps) else hi)):
            eqs.append((row_value(k, x), sum(F(c) * F(x) ** p for p, c in enumerate(coeffs))))
    for x, y in pins:
        eqs.append((row_value(piece_of(F(x)), F(x)), F(y)))
    for j, b in enumerate(bps):  # continuity of value
        r1, r2 = row_value(j, b), row_value(j + 1, b)
        eqs.append(([a - c for a, c in zip(r1, r2)], F(0)))
    for k, deg in enumerate(degrees):
        if deg == 2:
            a, b = edges[k], edges[k + 1]
            eqs.append((row_value(k, (a + b) / 2), F(base(float((a + b) / 2)))))
    for j, b in enumerate(bps):
        eqs.append((row_value(j, b), F(base(float(b)))))
        eqs.append((row_value(j + 1, b), F(base(float(b)))))
    eqs.append((row_value(0, lo), F(base(float(lo)))))
    eqs.append((row_value(len(degrees) - 1, hi), F(base(float(hi)))))
    sol = solve_priority(n, eqs)
    out = []
    for k, deg in enumerate(degrees):
        if k in fixed:
            out.append([F(c) for c in fixed[k]] + [F(0)] * (3 - len(fixed[k])))
            continue
        p = sol[offs[k]:offs[k] + deg + 1] + [F(0)] * (3 - deg - 1)
        r = refs[k]
        # p0 + p1 (x - r) + p2 (x - r)^2 in powers of x
        out.append([p[0] - p[1] * r + p[2] * r * r, p[1] - 2 * p[2] * r, p[2]])
    return [round_piece(c) for c in out]


def round_piece(c):
    return [round(c[0], 3), round(c[1], 6), round(c[2], 10)]


def eval_curve(bps, pieces, x):
    k = 0
    while k < len(bps) and not (x < bps[k]):
        k += 1
    c = pieces[k]
    return float(c[2]) * x**2 + float(c[1]) * x + float(c[0])


def lin_curve(bps, knots, left_slope, right_slope):
    """Continuous piecewise line through knot values, slopes at the ends;
    slope to 6 decimals, intercept to 5 (as the near chart writes them)."""
    pieces = []
    pieces.append((knots[0] - left_slope * bps[0], left_slope))
    for j in range(len(bps) - 1):
        s = (knots[j + 1] - knots[j]) / (bps[j + 1] - bps[j])
        pieces.append((knots[j] - s * bps[j], s))
    pieces.append((knots[-1] - right_slope * bps[-1], right_slope))
    return [[round(c0, 5), round(c1, 6), 0.0] for c0, c1 in pieces]


# ---------------------------------------------------------------------------
# segment-end distance curves (ft along the path, by obstacle height H)

FAILS = []


def check(name, got, want, tol):
    ok = abs(got - want) <= tol and (tol < 0.45 or got - want < 0.5)
    if not ok:
        FAILS.append(name)
    print("%-44s %12.3f  want %10.3f  %s" % (name, got, want, "ok" if ok else "FAIL"))


SEG = {}
# second segment
SEG["Seg2I"] = dict(bps=[611.6, 995.4], deg=[1, 1, 1],
                    pins=[(0, 13976), (500, 20533), (1000, 27052), (2000, 39085)], shape=[(3000, 51100)])
SEG["Seg2II"] = dict(bps=[548.8, 823.7], deg=[1, 1, 1],
                     pins=[(0, 15658), (500, 22147), (1000, 28613), (2000, 41484)], shape=[(3000, 54350)])
SEG["Seg2III"] = dict(bps=[354.7, 585.4, 769.2, 1050], deg=[1, 2, 2, 2, 1],
                      pins=[(0, 16367), (500, 23992), (1000, 32077), (2000, 47818)], shape=[(250, 20100), (750, 28000), (3000, 63560)])
SEG["Seg2IV"] = dict(bps=[527.9, 787.8], deg=[1, 1, 1],
                     pins=[(0, 17883), (500, 26391), (1000, 34885), (2000, 51662)], shape=[(3000, 68440)],
                     fixed={0: ["17882.733", "17.016417"]})
# level acceleration; the extra pins are the final-segment points:
# the end of level acceleration at the equivalent heights chosen below
SEG["LevelI"] = dict(bps=[803.1, 1490.1, 2158.5, 2887.3, 3718.2, 4470.2, 5161.8, 5825.6], deg=[1, 2, 2, 2, 2, 2, 2, 2, 1],
                     pins=[(0, 47787), (500, 48275), (1000, 48782), (2000, 49592), (1140, 48917), (3165, 50548)],
                     shape=[(4500, 51700), (6000, 52900), (7000, 53700)])
SEG["LevelII"] = dict(bps=[1104.8, 2339.5, 3588.2, 4734.7, 5621.4, 6067], deg=[1, 2, 2, 2, 2, 1, 1],
                      pins=[(0, "52041.2"), (1000, 52728), (500, 52385), (2000, 53520), (1113.4, 52806), (3120, 54590)],
                      shape=[(4500, 55950), (6000, 57300), (7000, 58200)])
SEG["LevelIII"] = dict(bps=[1058.4, 1907.8, 3244.7, 4149.9, 4906.5, 5644.6, 6173.7], deg=[1, 1, 2, 2, 2, 2, 1, 1],
                       pins=[(0, 53170), (1000, 54270), (500, 53720), (2000, 55334), (1101, 54380), (3101, 56517)],
                       shape=[(4500, 58000), (6000, 59500), (7000, 60450)])
SEG["LevelIV"] = dict(bps=[1211.5, 2061, 2878, 3704.2, 4498, 5440.3, 6433.7], deg=[1, 2, 2, 2, 2, 2, 1, 1],
                      pins=[(0, 56609), (500, 57262), (1000, 57915), (2000, 59115), (3100, 60419)],
                      shape=[(4500, 62000), (6000, 63650), (7000, 64700)],
                      fixed={0: ["56608.978", "1.30592"]})

for name, c in SEG.items():
    pins = [(F(x), F(str(y))) for x, y in c["pins"]]
    shape = [(F(x), F(y)) for x, y in c["shape"]]
    c["pieces"] = make_curve(c["bps"], c["deg"], pins, shape, c.get("fixed"),
                             lo=0 if name.startswith("Seg2") else -200,
                             hi=3000 if name.startswith("Seg2") else 7500)
    for x, y in c["pins"]:
        check("%s at %s ft" % (name, x), eval_curve(c["bps"], c["pieces"], x), round(float(y)), 0.45)
check("Seg2IV at 1646.61 ft (SID case)", eval_curve(SEG["Seg2IV"]["bps"], SEG["Seg2IV"]["pieces"], 1646.61), 45733, 0.45)

# ---------------------------------------------------------------------------
# equivalent-height transforms h = a·L − c of the final segment geometry.
# Each passes through its two final-segment points (L = 1500 and 3500 ft);
# the knots between lie a few feet off the straight line through them.

FSG = {}
FSG["F00Calm"] = dict(bps=[1642.1, 2499.3, 3324.9, 4156.3, 4944.9, 5875.7, 6854.5],
                      targets=[(1500, None), (3500, 3100)], first=(0.989618, 413.552), wiggle=[0, -2, 0, 0, -2, 1.5, -1])
FSG["F00Wind"] = dict(bps=[1458, 2314.9, 3663.7, 4569.6, 5320.7, 6047.6, 6566.7],
                      targets=[(1500, 1101), (3500, 3101)], wiggle=[0, 0, 0, 2, -1.5, 1, -2])
FSG["F12Calm"] = dict(bps=[1492.17772, 2735.10376, 3991.58504, 5139.25232, 6021.39604, 6464.41664],
                      targets=[(1500, 1113.4), (3500, 3120)], wiggle=[0, 0, 0, 2, -1, 1.5])
FSG["F12Wind"] = dict(bps=[1156.6, 1848.5, 2521.7, 3255, 4089.2, 4843.4, 5534.7, 6194.4],
                      targets=[(1500, 1140), (3500, 3165)], wiggle=[0, 0, -1, 0, 0, 1, -1, 1])


def make_transform(t):
    bps = t["bps"]
    if "first" in t:
        a1, c1 = t["first"]
        (l0, _), (l1, h1) = t["targets"]
        h0 = a1 * l0 - c1
    else:
        (l0, h0), (l1, h1) = t["targets"]
    a0 = (h1 - h0) / (l1 - l0)
    line = lambda L: h0 + a0 * (L - l0)
    knots = [line(b) + w for b, w in zip(bps, t["wiggle"])]
    if "first" in t:
        knots[0] = a1 * bps[0] - c1
    pieces = []
    if "first" in t:
        pieces.append((a1, c1))
    else:
        pieces.append((a0, a0 * bps[0] - knots[0]))
    for j in range(len(bps) - 1):
        a = (knots[j + 1] - knots[j]) / (bps[j + 1] - bps[j])
        pieces.append((a, a * bps[j] - knots[j]))
    pieces.append((a0, a0 * bps[-1] - knots[-1]))
    return [(round(a, 6), round(c, 3)) for a, c in pieces]


def eval_transform(bps, pieces, L):
    k = 0
    while k < len(bps) and not (L < bps[k]):
        k += 1
    a, c = pieces[k]
    return a * L - c


for name, t in FSG.items():
    t["pieces"] = make_transform(t)
    for a, c in t["pieces"]:
        if not (0.98 <= a <= 1.02 and 345 <= c <= 542):
            FAILS.append("%s piece a=%s c=%s out of range" % (name, a, c))

# final-segment points: D from the level-acceleration curve at h, H from L
FSG_POINTS = [("F00", 1500, 58007, 1001, 54380, 1030), ("F00", 3500, 60419, 2982, 56517, 3013),
              ("F12", 1500, 52806, 1043, 48917, 1074), ("F12", 3500, 54590, 3028, 50548, 3061)]
for fl, L, dc, hc, dw, hw in FSG_POINTS:
    calm_curve, wind_curve = ("LevelIV", "LevelIII") if fl == "F00" else ("LevelII", "LevelI")
    hcalm = eval_transform(FSG[fl + "Calm"]["bps"], FSG[fl + "Calm"]["pieces"], L)
    hwind = eval_transform(FSG[fl + "Wind"]["bps"], FSG[fl + "Wind"]["pieces"], L)
    d0 = eval_curve(SEG[calm_curve]["bps"], SEG[calm_curve]["pieces"], hcalm)
    d20 = eval_curve(SEG[wind_curve]["bps"], SEG[wind_curve]["pieces"], hwind)
    check("%s L=%d calm D" % (fl, L), d0, dc, 0.499)
    check("%s L=%d calm H" % (fl, L), L - 0.008 * d0 - 35, hc, 0.45)
    check("%s L=%d 20 kt D" % (fl, L), d20, dw, 0.45)
    check("%s L=%d 20 kt H" % (fl, L), L - 0.008 * d20 - 35, hw, 0.45)

# ---------------------------------------------------------------------------
# near chart, long distances: constant-gradient curves of three straight
# pieces. The 9 % distance curve and the 9 % height curve are one curve read
# both ways; the other gradients follow a family whose climb is about 0.9 to
# 0.7 point less than the gross gradient, with small bends at the breakpoints.

NEAR_DIST_BP = {13: [461.0729, 910.1788], 12: [453.5076, 897.7992], 11: [400.5502, 835.2132],
                10: [368.2256, 771.9395], 9: [324.2091, 671.5268]}
NEAR_HGT_BP = {9: [4584.862, 8844.037], 8: [4860.092, 8844.037], 7: [5066.514, 8809.633],
               6: [5905.963, 8011.468], 5: [6194.954, 8107.798], 4: [6036.697, 8066.514],
               3: [5954.128, 8135.321], 2: [6229.358, 8204.129]}
S2, C2 = 0.013038, -19.72981          # 2 % height curve, first piece
X9A, X9B = 12.395045, 566.27559       # 9 % distance curve, first piece
S9, C9 = 1 / X9A, -X9B / X9A
slope = lambda g: S2 + (g - 2) * (S9 - S2) / 7
icpt = lambda g: C2 + (g - 2) * (C9 - C2) / 7
base = lambda g, D: slope(g) * D + icpt(g)

near_h = {}
# 9 %: the inverse of the 9 % distance curve; its second piece joins the two
# breakpoints, which are the same points read both ways
x9_knots_h = NEAR_DIST_BP[9]
x9_knots_d = NEAR_HGT_BP[9]
x9_pieces = lin_curve(x9_knots_h, x9_knots_d, X9A, 12.15)
x9_pieces[0] = [X9B, X9A, 0.0]
near_h[9] = lin_curve(x9_knots_d, x9_knots_h, 1 / X9A, 1 / 12.15)
# 8 %: lowered between its breakpoints so that the chart reads 7.84 % at
# 5000 ft / 300 ft and 7.70 % at 8000 ft / 500 ft (between the 7 % and 8 % curves)
bp7 = NEAR_HGT_BP[7]
near_h[7] = lin_curve(bp7, [base(7, bp7[0]), base(7, bp7[1]) + 1.0], slope(7), slope(7) * 1.01)
h7 = lambda D: eval_curve(bp7, near_h[7], D)
t1 = h7(5000) + (300 - h7(5000)) / 0.84
t2 = h7(8000) + (500 - h7(8000)) / 0.70
s8 = (t2 - t1) / 3000
k8 = [t1 + s8 * (b - 5000) for b in NEAR_HGT_BP[8]]
near_h[8] = lin_curve(NEAR_HGT_BP[8], k8, (k8[0] - base(8, 3000)) / (NEAR_HGT_BP[8][0] - 3000), slope(8))
for g, bend in ((6, 1.5), (5, -1.0), (4, 1.0), (3, -1.0)):
    bp = NEAR_HGT_BP[g]
    kn = [base(g, bp[0]) + bend, base(g, bp[1]) - bend]
    near_h[g] = lin_curve(bp, kn, slope(g), slope(g))
bp2 = NEAR_HGT_BP[2]
k2 = [S2 * bp2[0] + C2, S2 * bp2[1] + C2 + 1.2]
near_h[2] = lin_curve(bp2, k2, S2, S2 * 1.02)
near_h[2][0] = [C2, S2, 0.0]

near_x = {9: x9_pieces}
for g, bend in ((13, 8.0), (12, -6.0), (11, 5.0), (10, -4.0)):
    bp = NEAR_DIST_BP[g]
    inv = lambda H: (H - icpt(g)) / slope(g)
    kn = [inv(bp[0]) + bend, inv(bp[1]) - bend]
    near_x[g] = lin_curve(bp, kn, 1 / slope(g), 1 / slope(g))


def near_height(g, D):
    return eval_curve(NEAR_HGT_BP[g], near_h[g], D)


def near_dist(g, H):
    return eval_curve(NEAR_DIST_BP[g], near_x[g], H)


def band_height(D, H, gs):
    for g in gs[1:-1]:
        hg = near_height(g, D)
        if H > hg:
            return g + (H - hg) / (near_height(g + 1, D) - hg)
    g = gs[-1]
    hg = near_height(g, D)
    return g + (H - hg) / (near_height(g + 1, D) - hg)


check("near 5000 ft / 300 ft", band_height(5000, 300, list(range(9, 1, -1))), 7.84, 0.003)
check("near 8000 ft / 500 ft", band_height(8000, 500, list(range(9, 1, -1))), 7.70, 0.003)
# no two neighbouring curves meet where the chart is read
for D in range(3000, 10001, 50):
    for g in range(2, 9):
        if not near_height(g + 1, D) > near_height(g, D) + 1:
            FAILS.append("near height curves %d/%d at %d" % (g, g + 1, D))
for H in range(100, 1501, 10):
    for g in range(9, 13):
        if not near_dist(g + 1, H) < near_dist(g, H) - 10:
            FAILS.append("near distance curves %d/%d at %d" % (g, g + 1, H))

# ---------------------------------------------------------------------------
# output


def fnum(x):
    s = ("%.10f" % float(x)).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def emit_curve(out, name, bps, pieces, comment):
    out.append("// %s" % comment)
    out.append("constexpr double k%sBp[] = {%s};" % (name, ", ".join(fnum(b) for b in bps)))
    out.append("constexpr Piece k%sPieces[] = {" % name)
    for c in pieces:
        out.append("    {%s, %s, %s}," % tuple(fnum(v) for v in c))
    out.append("};")


out = ["// Generated by tools/tables/flight_path_curves.py; do not edit by hand.",
       "// Regenerate from the source root: python3 tools/tables/flight_path_curves.py",
       "// Pieces {c0, c1, c2}: value = c2·x² + c1·x + c0.", ""]
names = {"Seg2I": "second-segment end, flaps 12/20, 20-kt headwind",
         "Seg2II": "second-segment end, flaps 12/20, calm",
         "Seg2III": "second-segment end, flaps 0, 20-kt headwind",
         "Seg2IV": "second-segment end, flaps 0, calm",
         "LevelI": "level-acceleration end, flaps 12/20, 20-kt headwind",
         "LevelII": "level-acceleration end, flaps 12/20, calm",
         "LevelIII": "level-acceleration end, flaps 0, 20-kt headwind",
         "LevelIV": "level-acceleration end, flaps 0, calm"}
for name, c in SEG.items():
    emit_curve(out, name, c["bps"], c["pieces"], names[name] + ", by height (ft)")
for g in (13, 12, 11, 10, 9):
    emit_curve(out, "NearX%d" % g, NEAR_DIST_BP[g], near_x[g], "near chart %d %% distance curve, by height (ft)" % g)
for g in range(9, 1, -1):
    emit_curve(out, "NearH%d" % g, NEAR_HGT_BP[g], near_h[g], "near chart %d %% height curve, by distance (ft)" % g)
fsg_names = {"F00Calm": "flaps 0, calm", "F00Wind": "flaps 0, 20-kt headwind",
             "F12Calm": "flaps 12/20, calm", "F12Wind": "flaps 12/20, 20-kt headwind"}
for name, t in FSG.items():
    out.append("// equivalent height %s: h = a·L − c, by level-off height L (ft)" % fsg_names[name])
    out.append("constexpr double kEqh%sBp[] = {%s};" % (name, ", ".join(fnum(b) for b in t["bps"])))
    out.append("constexpr EquivalentHeightPiece kEqh%sPieces[] = {" % name)
    for a, c in t["pieces"]:
        out.append("    {%s, %s}," % (fnum(a), fnum(c)))
    out.append("};")
open("takeoff_charts/thrust_speeds_gradients/flight_path_curves_table.inc", "w").write("\n".join(out) + "\n")
if FAILS:
    print("FAILED:", FAILS)
    sys.exit(1)
print("all checks held")
