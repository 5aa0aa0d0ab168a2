"""Shared construction of the flaps-0 speed charts (V1, VR, V2): 15 altitude
bands × 17 weight rows, each row a curve of the temperature made of
whole-knot plateaus, ramps between whole knots on the 5 °C grid and a few
template pieces (cubic steps, quadratic dips), read from the telling values.

A row is designed as knot values on the grid plus fixed elements: every
telling value that is not a whole knot is decoded into the one vocabulary
element that passes through it; the knots in between are filled as plateaus
joined by ramps of 1 kt per 5 °C."""
import re
from fractions import Fraction as F

from chartgen import descriptor, speed_cells
from chartgen.catalogue import Builder
from chartgen.sheet import MINUS, num, poly
from chartgen.verify import degree, peval

# V1, VR and V2 share one layout (bands, rows, grid, curve names), read from
# their descriptors.
_LAYOUTS = [descriptor.load(c) for c in ("v1_f00", "vr_f00", "v2_f00")]
LAYOUT = _LAYOUTS[0]
assert all((d.bands, d.slots, d.grid, d.isa, d.sets[0]["curve"]) ==
           (LAYOUT.bands, LAYOUT.slots, LAYOUT.grid, LAYOUT.isa, LAYOUT.sets[0]["curve"]) for d in _LAYOUTS)
BANDS = LAYOUT.bands
SLOTS = LAYOUT.slots
GRID = [int(x) for x in LAYOUT.grid]


def cid(band, slot):
    return LAYOUT.curve(band, slot)


def isa(band):
    return LAYOUT.isa_temp(band)


dec = speed_cells.dec  # the exact decimal literal of a Fraction


def cubic_step(m, v, sign):
    """The cubic step of the flaps-0 speed charts' vocabulary."""
    return speed_cells.cubic_step(m, v, sign, LAYOUT.data.get("vocabulary"))


quad_dip = speed_cells.quad_dip
rnd = speed_cells.rnd


class Row:
    """Design of one curve: knot values on a breakpoint grid, fixed template
    pieces over [lo, hi), the first and last piece slopes."""

    def __init__(self, grid):
        self.grid = list(grid)
        self.knots = {}  # grid point -> value (Fraction)
        self.fixed = {}  # lo -> (hi, coefs)
        self.first_slope = F(0)
        self.last_slope = F(0)
        self.given = None  # (bp, pieces) when the whole curve is given
        self.last_piece = None  # (start, coefs): the unbounded last piece from a breakpoint
        self.pinned = set()  # knots set by telling values

    def covered(self, x):
        for lo, (hi, _) in self.fixed.items():
            if lo <= x < hi:
                return True
        return False

    def pieces(self):
        """(breakpoints, coefficient lists) with equal neighbours merged."""
        if self.given:
            return self.given
        g = self.grid
        segs = []  # (lo, hi, coefs)
        i = 0
        while i < len(g) - 1:
            a = g[i]
            if a in self.fixed:
                hi, c = self.fixed[a]
                segs.append((a, hi, list(c)))
                i = g.index(hi)
                continue
            b = g[i + 1]
            ka, kb = self.knots[a], self.knots[b]
            s = (kb - ka) / (b - a)
            segs.append((a, b, [ka - s * a, s]))
            i += 1
        first = [self.knots[g[0]] - self.first_slope * g[0], self.first_slope]
        last_k = self.knots[g[-1]]
        last = [last_k - self.last_slope * g[-1], self.last_slope]
        allp = [first] + [s[2] for s in segs] + [last]
        bps = [g[0]] + [s[1] for s in segs]
        if self.last_piece:
            start, lc = self.last_piece
            keep = [i for i, b in enumerate(bps) if b < start]
            bps = [bps[i] for i in keep] + [start]
            allp = [allp[0]] + [allp[i + 1] for i in keep] + [list(lc)]
        out_bp, out_pc = [], [allp[0]]
        for b, p in zip(bps, allp[1:]):
            if _same(p, out_pc[-1]):
                continue
            out_bp.append(b)
            out_pc.append(p)
        return out_bp, out_pc


def _same(p, q):
    n = max(len(p), len(q))
    p = list(p) + [F(0)] * (n - len(p))
    q = list(q) + [F(0)] * (n - len(q))
    return p == q


def fill_knots(row, base):
    """Knots not yet set: follow `base` (rounded to whole knots) but move at
    most 1 kt per grid step from the set knots on either side."""
    g = row.grid
    for x in g:
        if x not in row.knots and not _inside_fixed(row, x):
            row.knots[x] = F(round(base(x)))
    # fixed elements set their end knots
    for lo, (hi, c) in row.fixed.items():
        row.knots[lo] = peval(c, lo) if lo not in row.knots else row.knots[lo]
        row.knots[hi] = row.knots.get(hi, F(round(peval(c, hi))))


def _inside_fixed(row, x):
    for lo, (hi, _) in row.fixed.items():
        if lo < x < hi:
            return True
    return False


def smooth_knots(row, pinned):
    """Limit the change between neighbouring free knots to 1 kt per 5 °C,
    keeping the pinned knots."""
    g = row.grid
    for _ in range(3):
        for i in range(1, len(g)):
            a, b = g[i - 1], g[i]
            if b in pinned or _inside_fixed(row, b) or a not in row.knots or b not in row.knots:
                continue
            lim = F(b - a, 5)
            d = row.knots[b] - row.knots[a]
            if abs(d) > lim and lim >= 1:
                row.knots[b] = row.knots[a] + (lim if d > 0 else -lim)


# --- reading the data sheet ---------------------------------------------

def ascii(text):
    t = text.replace(MINUS, "-").replace("^2", "²").replace("^3", "³").replace("^4", "⁴")
    t = t.replace("*", "·").replace("<=", "≤").replace(">=", "≥")
    return t


def parse_entry(text):
    """"T < 25: 150; 25 ≤ T < 30: 145 + 0.2·T; …" -> (bp strings, coef dicts, order)."""
    t = ascii(text)
    bps, pcs, order = [], [], "HighFirst"
    for part in [p.strip() for p in t.split(";") if p.strip()]:
        cond, expr = part.split(":", 1)
        cond = cond.replace(" ", "")
        m = re.fullmatch(r"(?:[-0-9.]+≤)?T<([-0-9.]+)", cond)
        if m:
            bps.append(num(m.group(1)))
        elif not re.fullmatch(r"T≥[-0-9.]+", cond):
            raise ValueError("range %r" % cond)
        expr = re.sub(r"\(.*?\)", "", expr).strip().rstrip(".")
        coefs, o = poly(expr, "T")
        pcs.append({"c%d" % k: v for k, v in sorted(coefs.items())})
    return bps, pcs, order


def to_list(coefs):
    return [F(coefs.get("c%d" % k, "0")) for k in range(5)]


def to_dict(c):
    return {"c%d" % k: dec(v) for k, v in enumerate(c) if v != 0} or {"c0": "0"}


def value_stmt(b, sid, source, band, slot, x, v, tol):
    return b.add("value", sid, source, curve=cid(band, slot), x=dec(F(x)), value=num(v), tol=tol)


def new_builder(chart):
    return Builder.for_chart(chart)


def values_by_curve(cat):
    out = {}
    for s in cat["statements"]:
        if s["kind"] == "value" and not s.get("conflict"):
            out.setdefault(s["curve"], []).append((F(s["x"]), F(s["value"]), F(s["tol"])))
    return out


def given_curves(cat):
    pcs = {}
    bps = {}
    for s in cat["statements"]:
        if s["kind"] == "piece":
            pcs.setdefault(s["curve"], {})[s["index"]] = to_list(s["coefs"])
        if s["kind"] == "shape" and s.get("given"):
            bps[s["curve"]] = [F(x) for x in s["bp"]]
    return {c: (bps[c], [pcs[c][i] for i in sorted(pcs[c])]) for c in bps}


# --- design ---------------------------------------------------------------

def floor5(x):
    return int((F(x) // 5) * 5)


def decode(x, v, tol, templates, pinned):
    """Vocabulary elements through (x, v): ramps between whole knots on the
    grid first (fewest knots of change), then the chart's templates."""
    a = floor5(x)
    b = a + 5
    cands = []
    for d in (1, -1, 2, -2, 3, -3):
        for ka in range(int(v) - 4, int(v) + 5):
            val = ka + F(d) * (x - a) / 5
            if abs(val - v) <= tol:
                cands.append(("ramp", a, b, F(ka), F(ka + d)))
    for lo, hi, c in templates(x):
        if lo <= x < hi and abs(peval(c, x) - v) <= tol:
            cands.append(("tpl", lo, hi, c))
    def fits(c):
        if c[0] == "ramp":
            return all(pinned.get(p, q) == q for p, q in ((c[1], c[3]), (c[2], c[4])))
        return all(pinned.get(p, rnd(peval(c[3], p), 0)) == rnd(peval(c[3], p), 0) for p in (c[1], c[2]))
    good = [c for c in cands if fits(c)] or cands
    return good[0] if good else None


def design_row(anchors, templates, grid=GRID, forced=None, prepin=False):
    row = Row(grid)
    pinned = {}
    ends = {}
    forced = forced or {}
    for lo, hi, c in forced.get("fixed", []):
        row.fixed[lo] = (hi, c)
        pinned[lo] = rnd(peval(c, lo), 0)
        pinned[hi] = rnd(peval(c, hi), 0)
    for x, v in forced.get("pins", {}).items():
        pinned[x] = v
    lo_g, hi_g = grid[0], grid[-1]
    if prepin:  # whole knots on the grid first, so that decoding respects them
        for x, v, tol in anchors:
            if x in grid and v.denominator == 1:
                pinned[x] = v
    for x, v, tol in sorted(anchors):
        if x > hi_g or x < lo_g:
            ends[x] = v
            continue
        if x == lo_g and v.denominator == 1:
            pinned[x] = v
            continue
        if v.denominator == 1 and (x in grid or not row.covered(x)):
            if x in grid:
                pinned[x] = v
            else:
                a = floor5(x)
                pinned.setdefault(a, v)
                pinned.setdefault(a + 5, v)
            continue
        c = decode(x, v, tol, templates, pinned)
        if c is None:  # not in the vocabulary: the nearest whole-knot plateau
            a = floor5(x)
            pinned.setdefault(a, F(round(v)))
            pinned.setdefault(a + 5, F(round(v)))
            continue
        if c[0] == "ramp":
            pinned[c[1]], pinned[c[2]] = c[3], c[4]
        else:
            row.fixed[c[1]] = (c[2], c[3])
            pinned[c[1]] = rnd(peval(c[3], c[1]), 0)
            pinned[c[2]] = rnd(peval(c[3], c[2]), 0)
    # hot end: value at 50 (and 60) sets the last slope
    if 50 in ends:
        if 60 in ends:
            row.last_slope = (ends[60] - ends[50]) / 10
        k45 = ends[50] - 5 * row.last_slope
        if row.last_slope == 0 and hi_g in pinned and pinned[hi_g] != ends[50]:
            row.last_slope = (ends[50] - pinned[hi_g]) / 5
        else:
            pinned.setdefault(hi_g, k45)
            if pinned[hi_g] != k45:
                row.last_slope = (ends[50] - pinned[hi_g]) / 5
    elif 60 in ends:
        row.last_slope = (ends[60] - pinned.get(hi_g, ends[60])) / 15
    if -60 in ends and lo_g in pinned:
        row.first_slope = (pinned[lo_g] - ends[-60]) / 10
    if "first_slope" in forced:
        row.first_slope = forced["first_slope"]
    if "last_slope" in forced:
        row.last_slope = forced["last_slope"]
    soft = set()
    if "last_piece" in forced:
        st, lc = forced["last_piece"]
        row.last_piece = (st, lc)
        pinned.setdefault(st, rnd(peval(lc, st), 0))
        if forced.get("lead_in"):
            soft = _lead_in(row, pinned, st, peval(lc, st), lc[1])
        elif st - 5 in grid:
            pinned.setdefault(st - 5, pinned[st])
        for x in grid:
            if x > st:
                pinned[x] = pinned[st]
        if forced.get("lead_in") and st not in grid:
            a = floor5(st)
            if a + 5 in grid:
                pinned[a + 5] = pinned[a] + (peval(lc, st) - pinned[a]) * 5 / (st - a)
            else:
                row.last_slope = (peval(lc, st) - pinned[a]) / (st - a)
    row.knots.update(pinned)
    fill_between(row, pinned)
    row.pinned = set(pinned) - soft
    return row


def _lead_in(row, pinned, st, v, slope):
    """The piece before a last piece from st rises 1 kt into it (falls, when
    the row comes from above), so that st stays a breakpoint."""
    a = st - 5 if st in row.grid else floor5(st)
    if a in row.grid and a not in pinned:
        left = [x for x in pinned if x < a]
        falls = bool(left) and pinned[max(left)] > v
        pinned[a] = rnd(v, 0) + (1 if falls else -1)
        if (v - pinned[a]) / (st - a) == slope:  # would merge with the last piece
            pinned[a] += 1 if falls else -1
        return {a}  # a knot of our own choice, free to move
    return set()


def fill_between(row, pinned):
    """Free knots: whole knots moving at most 1 kt per grid step from the
    pinned knots (a plateau, then a ramp just before the next pin)."""
    g = row.grid
    keys = sorted(pinned)
    if not keys:
        for x in g:
            row.knots[x] = F(0)
        return
    for x in g:
        if x in pinned or _inside_fixed(row, x):
            continue
        left = [k for k in keys if k < x]
        right = [k for k in keys if k > x]
        if not left:
            row.knots[x] = pinned[right[0]] if not _ramp_room(right[0], x) else pinned[right[0]]
            continue
        if not right:
            row.knots[x] = pinned[left[-1]]
            continue
        a, b = left[-1], right[0]
        va, vb = pinned[a], pinned[b]
        steps_left = (b - x) // 5  # grid steps from x to b
        diff = vb - va
        # hold va as long as the remaining steps can still reach vb
        if abs(diff) <= steps_left:
            row.knots[x] = va
        else:
            row.knots[x] = vb - (steps_left if diff > 0 else -steps_left)
    # make sure fixed ends are knots
    for lo, (hi, c) in row.fixed.items():
        row.knots.setdefault(lo, rnd(peval(c, lo), 0))
        row.knots.setdefault(hi, rnd(peval(c, hi), 0))


def _ramp_room(a, x):
    return False


def interp_row(rl, rh, sl, sh, s, grid=GRID):
    """A row between two designed rows, knot by knot in the slot number."""
    row = Row(grid)
    t = F(s - sl, sh - sl)
    kl, kh = rl.pieces(), rh.pieces()
    for x in grid:
        vl, vh = curve_value(kl, x), curve_value(kh, x)
        row.knots[x] = F(round(vl + (vh - vl) * t))
    row.last_slope = rnd(rl.last_slope + (rh.last_slope - rl.last_slope) * t, 1) if rl.last_slope == rh.last_slope else rl.last_slope
    return row


def curve_value(bp_pc, x):
    bps, pcs = bp_pc
    k = 0
    while k < len(bps) and not (x < bps[k]):
        k += 1
    return peval(pcs[k], x)


def design(cat, templates, forced=lambda band, slot: {}, order=True, cap=None, hot_only=False,
           prepin=False, post=None):
    """{curve: (bp, pieces)} for every band and slot; order: lower the free
    knots of lighter rows that rise above the next heavier one; cap(band,
    slot) -> (curve, hi): keep each row at or below that curve up to hi;
    hot_only: a row known only beyond the grid is interpolated from its
    neighbours, its last piece rising or falling to the known value;
    post(band, rows): a last adjustment of the rows of a band."""
    vals = values_by_curve(cat)
    given = given_curves(cat)
    out = {}
    for band in BANDS:
        rows = {}
        for s in SLOTS:
            c = cid(band, s)
            if c in given:
                r = Row(GRID)
                r.given = given[c]
                rows[s] = r
            elif c in vals and all(x > GRID[-1] for x, _, _ in vals[c]) and not forced(band, s) and hot_only:
                continue  # interpolated below, its hot end set afterwards
            elif c in vals or set(forced(band, s)) - {"first_slope"}:
                rows[s] = design_row(vals.get(c, []), lambda x, band=band, s=s: templates(band, s, x),
                                     forced=forced(band, s), prepin=prepin)
        have = sorted(rows)
        for s in SLOTS:
            if s in rows:
                continue
            lo = max([k for k in have if k < s], default=None)
            hi = min([k for k in have if k > s], default=None)
            if lo is None:
                lo = hi
            if hi is None:
                hi = lo
            rows[s] = interp_row(rows[lo], rows[hi], lo, hi if hi != lo else lo + 1, s)
            rows[s].first_slope = forced(band, s).get("first_slope", rows[s].first_slope)
            hot = [(x, v) for x, v, _ in vals.get(cid(band, s), [])]
            if hot:
                x, v = max(hot)
                k = rows[s].knots[GRID[-1]]
                rows[s].last_slope = (v - k) / (x - GRID[-1])
        if order:
            keep_order(rows)
        if cap:
            for s in SLOTS:
                keep_below(rows[s], *cap(band, s))
        if post:
            post(band, rows)
        for s in SLOTS:
            out[cid(band, s)] = rows[s].pieces()
    return out


def keep_order(rows, lo=-50, hi=45):
    """A lighter row that rises above the next heavier one on [lo, hi] has
    its free knots around the place lowered by 1 kt, until none does."""
    for _ in range(12):
        changed = False
        for s in SLOTS[1:]:
            light, heavy = rows[s], rows[s - 1]
            if light.given:
                continue
            pl, ph = light.pieces(), heavy.pieces()
            g = light.grid
            for a, b in zip(g, g[1:]):
                if a < lo or b > hi + 5:
                    continue
                xs = [a + F(k, 4) * (b - a) for k in range(5)]
                if any(curve_value(pl, x) > curve_value(ph, x) for x in xs if x <= hi):
                    for k in (a, b):
                        if k not in light.pinned and not _inside_fixed(light, k) and k in light.knots:
                            light.knots[k] -= 1
                            changed = True
                    pl = light.pieces()
        if not changed:
            return


def keep_below(row, upper, hi, lo=-50):
    """Lower the free knots of a row by 1 kt around every place on [lo, hi]
    where it rises above `upper`, until it stays below."""
    if row.given:
        return
    g = row.grid
    for _ in range(20):
        pl = row.pieces()
        changed = False
        for a, b in zip(g, g[1:] + [g[-1] + 5]):
            if a > hi or b < lo:
                continue
            xs = [x for x in (a + F(k, 8) * (b - a) for k in range(9)) if lo <= x < hi and x not in row.pinned]
            xs += [x for x in (a + F(k, 4) for k in range(int((b - a) * 4))) if lo <= x < hi]  # the check's step
            if not any(curve_value(pl, x) > curve_value(upper, x) for x in xs):
                continue
            for k in (a, b):
                if k in row.knots and k not in row.pinned and not _inside_fixed(row, k):
                    row.knots[k] -= 1
                    changed = True
        if not changed:
            return


def shapes_into(b, table):
    have = {s["curve"] for s in b.cat["statements"] if s["kind"] == "shape"}
    for c, (bps, pcs) in table.items():
        if c in have:
            continue
        b.add("shape", "%s.shape.%s" % (b.cat["chart"], c), "row %s: breakpoints and degrees of our table" % c,
              curve=c, bp=[dec(x) for x in bps], degrees=[degree(p) for p in pcs], order="HighFirst",
              origin="physical")


def pieces_out(table):
    return {c: [to_dict(p) for p in pcs] for c, (bps, pcs) in table.items()}


# --- property checks (verifier side) ----------------------------------------

# --- statements shared by the speed charts ----------------------------------

def add_row_values(b, pre, band, t, values, tol):
    for s, v in enumerate(values):
        value_stmt(b, "%s.t%s.b%d.s%d" % (pre, t, band, s), "band %d at %s degC, row %d" % (band, t, s), band, s,
                   F(t), v, tol)


def add_entry_rows(b, pre, values, tol):
    """Row 7 (30000 lb) at 15 degC of the bands that the entries' two-band
    values at 15 degC and 30000 lb fix: {band: (value, the entry's case)}."""
    for band, (v, case) in sorted(values.items()):
        value_stmt(b, "%s.entry.b%d.s7.t15" % (pre, band), "band %d row 7 at 15 degC, from the entry %s" %
                   (band, case), band, 7, F(15), v, tol)


def add_isa(b, pre, rows, tol):
    for r in rows:
        band = int(r[0])
        for s, v in zip((0, 4, 8, 12, 16), r[2:]):
            value_stmt(b, "%s.isa.b%d.s%d" % (pre, band, s), "band %d at ISA (%s degC), row %d" % (band, r[1], s),
                       band, s, isa(band), v, tol)


def add_given(b, pre, band, s, entry):
    bps, pcs, order = parse_entry(entry)
    c = cid(band, s)
    b.add("shape", "%s.shape.%s" % (pre, c), "band %d row %d: complete piece list" % (band, s), curve=c, bp=bps,
          degrees=[degree(to_list(p)) for p in pcs], order=order, given=True)
    for i, p in enumerate(pcs):
        b.add("piece", "%s.piece.%s.%d" % (pre, c, i), "band %d row %d, piece %d" % (band, s, i), curve=c, index=i,
              coefs=p)


def add_chart_wide(b, pre, step, lo, hi, order_hi=None):
    curves = [cid(bd, s) for bd in BANDS for s in SLOTS]
    b.add("continuity", "%s.continuity" % pre, "every row: pieces meet within %s kt" % step, curves=curves, tol=step)
    for bd in BANDS:
        for s in SLOTS:
            b.add("range", "%s.range.b%d.s%d" % (pre, bd, s), "band %d row %d within %s to %s kt, -50 to 50 degC" %
                  (bd, s, lo, hi), curve=cid(bd, s), lo="-50", hi="50", min=lo, max=hi)
            if order_hi is not None and s < 16:
                b.add("order", "%s.order.b%d.s%d" % (pre, bd, s), "band %d: row %d not above row %d, -50 to %s degC"
                      % (bd, s + 1, s, order_hi), upper=cid(bd, s), lower=cid(bd, s + 1), lo="-50", hi=order_hi,
                      margin="0")


def forced_from_properties(cat, sign, lead_in=False):
    """Design constraints from the piece properties of a catalogue: cubic
    steps (rising for sign 1, falling for -1), end pieces and first slopes;
    lead_in: every last piece is entered by a 1-kt rise (its breakpoint kept)."""
    f = {}
    for s in cat["statements"]:
        if s["kind"] not in ("piece_between", "end_piece", "end_slope") or "curve" not in s:
            continue
        band, slot = int(s["curve"][1:6]), int(s["curve"][8:])
        d = f.setdefault((band, slot), {})
        if s["kind"] == "piece_between" and "cubic_step" in s.get("element", {}):
            lo, hi, v = int(s["lo"]), int(s["hi"]), int(s["element"]["cubic_step"])
            d.setdefault("fixed", []).append((lo, hi, cubic_step(F(lo + hi, 2), v, sign)))
        elif s["kind"] == "end_piece":
            c = to_list(s["coefs"])
            m = re.fullmatch(r"T(<|>=|≥)(-?\d+)", s["applies"])
            if m.group(1) == "<":
                d["first_slope"] = c[1]
            else:
                d["last_piece"] = (int(m.group(2)), c)
                d["lead_in"] = lead_in
        elif s["kind"] == "end_slope" and s["end"] == "first" and F(s["slope"]) != 0:
            d.setdefault("first_slope", F(s["slope"]))
    return lambda band, slot: f.get((band, slot), {})


def bp_list(text):
    """Breakpoints written as "-50 -40 and every 5 from -30 to 20, and 22"."""
    out = []
    for part in re.split(r",? and |, ", text.strip()):
        m = re.fullmatch(r"every (\d+) from (-?\d+) to (-?\d+)", part.strip())
        if m:
            step, a, z = (int(g) for g in m.groups())
            out += [str(x) for x in range(a, z + 1, step)]
        else:
            out += part.split()
    return sorted(set(out), key=F)


def add_census(b, pre, band, fields, source, pending=None, slots=SLOTS, where=None):
    """A structural statement over the rows of one band (band None: every band)."""
    bands = BANDS if band is None else [band]
    where = where or ("chart" if band is None else "b%d" % band)
    skip = fields.pop("_except", ())
    curves = [cid(bd, sl) for bd in bands for sl in slots if (bd, sl) not in skip]
    s = b.add("census", "%s.census.%s.%s" % (pre, where, "-".join(sorted(fields))), source,
              curves=curves, **fields)
    if pending:
        s["pending"] = pending
    return s
