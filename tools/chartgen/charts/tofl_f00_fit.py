"""Flaps-0 field length: degrees to the band counts, point pins by lattice
search, steps to the stated statistics, and the order checks."""
from fractions import Fraction as F

from charts.tofl_f00_pins import band_of, bands_of, props
from charts.tofl_f00_sheet import cid


def units(r):
    """Interior pieces grouped by shared polynomial: [(first piece, pieces)]."""
    out, j = [], 1
    while j < r.n():
        i0, i1 = r.span(j)
        out.append((j, list(range(j, j + (i1 - i0)))))
        j += i1 - i0
    return out


def assign_degrees(rows, cats):
    counts = {s["curves"][0].split(".")[0]: s for s in props(cats, "degree_counts") if len(s["curves"]) == 17}
    for band, s in counts.items():
        band = int(band[1:])
        want_q = s["degrees"]["2"]
        have_q, free = 0, []
        for k in range(17):
            r = rows[cid(band, k)]
            if r.given is not None:
                have_q += sum(1 for c in r.pieces() if c[2] != 0)
                continue
            for j, grp in units(r):
                deg = r.forced_degree.get(j)
                if deg is None and j in r.pins:
                    deg = 2
                if deg == 2:
                    have_q += len(grp)
                elif deg is None:
                    free.append((abs(r.c2star[j]), r.cid, j, len(grp)))
                else:
                    r.C2[j] = 0
                if deg is not None:
                    r.forced_degree[j] = deg
        free.sort(reverse=True)
        need = want_q - have_q
        for mag, c, j, w in free:
            r = rows[c]
            if need >= w:
                r.forced_degree[j] = 2
                need -= w
            else:
                r.forced_degree[j] = 1
        if need:
            print("  band %d: %d quadratic pieces short" % (band, need))
        for k in range(17):
            r = rows[cid(band, k)]
            if r.given is None:
                for j, grp in units(r):
                    if r.forced_degree[j] == 2 and r.C2[j] == 0:
                        r.C2[j] = 1 if r.c2star[j] >= 0 else -1
                    if r.forced_degree[j] != 2 and j not in r.fixed_pieces:
                        r.C2[j] = 0


def _ok(r, j, pins):
    c0, c1, c2 = r.coefs(j)
    return all(abs(c0 + c1 * t + c2 * t * t - v) <= tol for t, v, tol in pins)


def pin_row(r):
    keep = (list(r.L), list(r.C2), set(r.frozen))
    for order in (1, -1):  # peaks and troughs first, they need both knots; neighbours either way round
        failed = [j for j, grp in units(r)[::order] if j in r.ext and j not in r.fixed_pieces
                  and not _solve_ext(r, j, r.ext[j], r.pins[j])]
        if not failed:
            break
        if order == 1:
            r.L, r.C2, r.frozen = list(keep[0]), list(keep[1]), set(keep[2])
    for j in failed:
        print("  %s: extremum of piece %d not met" % (r.cid, j))
    for j, grp in units(r):
        if j not in r.pins or j in r.ext:
            continue
        if not _solve(r, j, r.pins[j], 8, 60) and not _solve(r, j, r.pins[j], 40, 200):
            print("  %s: pins of piece %d not met" % (r.cid, j))
    r.frozen |= r.fall_knots
    enforce_slopes(r)


def _solve(r, j, pins, K, J):
    i0, i1 = r.span(j)
    a, b = r.bp[i0], r.bp[i1]
    w = b - a
    R0, L0, k0 = r.L[i0] + r.D[i0], r.L[i1], r.C2[j]
    quad = r.forced_degree.get(j) == 2
    Rs = [R0] if i0 in r.frozen else sorted(range(R0 - K, R0 + K + 1), key=lambda x: abs(x - R0))
    ks = sorted([k for k in range(k0 - J, k0 + J + 1) if k != 0], key=lambda x: abs(x - k0)) if quad else [0]
    t1, v1, _ = pins[0]
    u = F(t1 - a) / w
    q = (t1 - a) * (t1 - b)
    best = None
    for R in Rs:
        for k in ks:
            if i1 in r.frozen:
                Ls = [L0]
            else:
                Lx = (v1 * 10 - R * (1 - u) - F(k, 10) * q) / u
                Ls = [int(Lx) - 1, int(Lx), int(Lx) + 1]
            for L in Ls:
                cost = abs(R - R0) + abs(L - L0) + abs(k - k0) / 4
                if best is not None and cost >= best[0]:
                    continue
                r.L[i0], r.L[i1], r.C2[j] = R - r.D[i0], L, k
                if _ok(r, j, pins):
                    best = (cost, R, L, k)
    if best is None:
        r.L[i0], r.L[i1], r.C2[j] = R0 - r.D[i0], L0, k0
        return False
    _, R, L, k = best
    r.L[i0], r.L[i1], r.C2[j] = R - r.D[i0], L, k
    r.frozen |= {i0, i1}
    return True


def _slopes_ok(r, j):
    c0, c1, c2 = r.coefs(j)
    return all(sign * (c1 + 2 * c2 * x) >= 0 for jj, x, sign in r.slope_rules if jj == j)


def enforce_slopes(r):
    """Pieces inside a stated fall keep falling, and turn at its ends: a
    curvature that bends a piece the wrong way is made small."""
    for j in sorted({j for j, _, _ in r.slope_rules}):
        if _slopes_ok(r, j) or j in r.pins or j in r.fixed_pieces or r.forced_degree.get(j) != 2:
            continue
        k0 = r.C2[j]
        for k in (1, -1, 2, -2, 3, -3, 5, -5):
            r.C2[j] = k
            if _slopes_ok(r, j):
                break
        else:
            r.C2[j] = k0
            print("  %s: piece %d cannot keep its slope" % (r.cid, j))


def _solve_ext(r, j, ext, pins, J=400):
    """A peak or trough at (t, v) inside piece j, within tol in both, with the
    piece's other pins: curvature and chord on the lattice, start knot solved."""
    i0, i1 = r.span(j)
    a, b = r.bp[i0], r.bp[i1]
    w = b - a
    t, v, tol = ext
    R0, L0, k0 = r.L[i0] + r.D[i0], r.L[i1], r.C2[j]
    best = None
    for k in range(-J, J + 1):
        if k == 0:
            continue
        c2 = F(k, 100)
        dl = int(round(float(c2 * (a + b - 2 * t) * w * 10)))  # chord rise in tenths
        for d in (dl - 1, dl, dl + 1):
            m = F(d, 10 * w)
            tv = F(a + b, 2) - m / (2 * c2)
            if abs(tv - t) > tol:
                continue
            rest = m * (tv - a) + c2 * (tv - a) * (tv - b)
            Rs = [R0] if i0 in r.frozen else [int((v - rest) * 10) + e for e in (-1, 0, 1, 2)]
            for R in Rs:
                L = R + d
                if i1 in r.frozen and L != L0:
                    continue
                cost = abs(R - R0) + abs(L - L0) + abs(k - k0) / 10
                if best is not None and cost >= best[0]:
                    continue
                r.L[i0], r.L[i1], r.C2[j] = R - r.D[i0], L, k
                if abs(F(R, 10) + rest - v) <= tol and _ok(r, j, pins):
                    best = (cost, R, L, k)
    if best is None:
        r.L[i0], r.L[i1], r.C2[j] = R0 - r.D[i0], L0, k0
        return False
    _, R, L, k = best
    r.L[i0], r.L[i1], r.C2[j] = R - r.D[i0], L, k
    r.frozen |= {i0, i1}
    return True


def _steps(r):
    return [(i, r.D[i]) for i in range(r.n()) if r.D[i] != 0]


def place_steps(rows, cats):
    for s in props(cats, "step_census"):
        bands = bands_of(s)
        for size, where in s.get("at", {}).items():
            for c, t in where:
                r = rows[c]
                i = r.bp.index(int(t))
                if r.D[i] == 0:
                    r.D[i] = int(F(size) * 10)
                    r.frozen.add(i)
        lo, hi = (int(x) for x in s.get("window", ["-50", "20"]))
        for size, want in s["counts"].items():
            if size in s.get("at", {}):
                continue
            units10 = int(F(size) * 10)
            have = sum(1 for b in bands for k in range(17) for i, d in _steps(rows[cid(b, k)]) if abs(d) == units10)
            need = want - have
            cands = {}
            for b in bands:
                if b == 6000 and (bands[0] == 6000 or size == "0.4"):
                    continue  # band 6000 is placed once, with the low chart
                for k in range(17):
                    r = rows[cid(b, k)]
                    if r.given is not None:
                        continue
                    for i in range(r.n() - 1):
                        if lo <= r.bp[i] <= hi and i not in r.frozen and r.D[i] == 0 and i not in r.merged \
                                and (i + 1) not in r.const and (i + 1) not in r.pins and (i + 1) not in r.fixed_pieces \
                                and r.D[i - 1 if i else 0] == 0 and r.D[i + 1] == 0:
                            cands.setdefault(b, []).append((r, i))
            sign, order = 1, sorted(cands)
            while need > 0 and any(cands.values()):
                for b in order:
                    if need <= 0 or not cands[b]:
                        continue
                    r, i = cands[b].pop(len(cands[b]) // 2)
                    if r.D[i] or r.D[max(i - 1, 0)] or r.D[i + 1]:
                        continue
                    r.D[i] = sign * units10
                    r.frozen.add(i)
                    sign, need = -sign, need - 1
            if need:
                print("  steps of %s: %d short" % (size, need))


def tidy(rows):
    """Merged pieces need an even chord over their 20 degrees; neighbouring
    pieces that came out as one polynomial by chance are told apart."""
    for r in rows.values():
        if r.given is not None:
            continue
        for j, grp in units(r):
            i0, i1 = r.span(j)
            if i1 - i0 == 2 and (r.L[i1] - r.L[i0] - r.D[i0]) % 2:
                if i1 not in r.frozen:
                    r.L[i1] += 1
                else:
                    r.L[i0] += 1
        for _ in range(3):
            pcs = r.pieces()
            for i in range(r.n()):
                if pcs[i] == pcs[i + 1] and i not in r.merged and not (r.merge_last and i == r.n() - 1):
                    k = i if i not in r.frozen else None
                    if k is None:
                        j = i + 1 if i + 1 < r.n() - 1 else i
                        if r.forced_degree.get(j + 1) == 2 and (j + 1) not in r.pins:
                            r.C2[j + 1] += 1 if r.C2[j + 1] > 0 else -1
                    else:
                        r.L[k] += 1


def set_slope(r, sN):
    """New last slope (hundredths), turning about the row's anchor beyond its
    last breakpoint, or about the knot there."""
    n, bn = r.n(), r.bp[-1]
    if r.pivot is not None:
        t, v = r.pivot
        r.L[n - 1] = int((v - F(sN, 100) * (t - bn)) * 10) - r.D[n - 1]
    r.sN = sN
    if getattr(r, "merge_last", False):  # the piece below the last breakpoint is the last line itself
        r.L[n - 2] = r.L[n - 1] + r.D[n - 1] - sN * (bn - r.bp[-2]) // 10 - r.D[n - 2]


def solve_lines(rows, cats):
    """Last lines of the rows whose order turns beyond the last breakpoints:
    each listed crossing fixes one line from the other, through the row's own
    anchor beyond its last breakpoint."""
    pairs = []
    for s in props(cats, "pair_order"):  # the orders of rows and of bands turning beyond the last breakpoints
        pairs += [(e["pair"][0], e["pair"][1], F(e["from"])) for e in s["exceptions"] if e.get("reversed")]
    det = {c for c, r in rows.items() if not r.line_free or r.pivot is None}
    todo = list(pairs)
    while todo:
        progress = False
        for x, y, t in list(todo):
            for known, free in ((x, y), (y, x)):
                if known in det and free not in det:
                    r = rows[free]
                    tp, vp = r.pivot
                    sN = round((vp - rows[known].value(t)) / (tp - t) * 50) * 2
                    set_slope(r, sN)
                    r.line_free = False
                    det.add(free)
                    todo.remove((x, y, t))
                    progress = True
                    break
                if known in det and free in det:
                    todo.remove((x, y, t))
                    progress = True
                    break
        if not progress:
            det.add(todo[0][0])


def _raise_line(a, b, margin, bands_max, bands_min=lambda r: F(0)):
    """Make a's last line at least `margin` above b's at 50 degrees, by the
    slope of whichever line is free, within [bands_min, bands_max]."""
    d = a.value(50) - b.value(50)
    if d >= margin:
        return False
    need = margin - d
    for r, sign in ((a, 1), (b, -1)):
        if r.line_free:
            ref = r.pivot[0] if r.pivot is not None else r.bp[-1]
            if ref >= 50:
                continue
            step = int(-(-need * 100 // ((50 - ref) * 2)) * 2)
            if sign > 0 and F(r.sN + step, 100) > bands_max(r):
                continue
            if sign < 0 and F(r.sN - step, 100) < bands_min(r):
                continue
            set_slope(r, r.sN + sign * step)
            return True
    return False


def _slope(r):
    return r.coefs(r.n())[1]


def _order_slopes(rows, cats, top):
    """Neighbouring rows whose extended last lines must never cross: the
    lighter line no steeper than the heavier one. From the lightest row up a
    free heavier line is raised; where it is not free, the lighter one is
    lowered on a second pass from the heaviest down (slopes on 0.02)."""
    moved = False

    def free(r):
        return r.line_free and r.sN_lit is None

    for s in props(cats, "pairs_beyond"):
        listed = {tuple(x) for x in s["listed"]}
        for band in bands_of(s):
            pairs = [(rows[cid(band, k)], rows[cid(band, k + 1)]) for k in range(16)]
            pairs = [(h, l) for h, l in pairs if (h.cid, l.cid) not in listed]
            for h, l in pairs[::-1]:
                up = -(-_slope(l) * 100 // 2) * 2
                if _slope(l) > _slope(h) and free(h) and F(up, 100) <= top(h):
                    set_slope(h, int(up))
                    moved = True
            for h, l in pairs:
                if _slope(l) > _slope(h) and free(l):
                    set_slope(l, int(_slope(h) * 100 // 2 * 2))
                    moved = True
    return moved


def _slope_bounds(rows, cats):
    """{cid: (least, greatest)} last slopes that keep the extended lines of
    neighbouring rows from crossing where that is stated."""
    out = {}
    for s in props(cats, "pairs_beyond"):
        listed = {tuple(x) for x in s["listed"]}
        for band in bands_of(s):
            for k in range(17):
                c = cid(band, k)
                lo = rows[cid(band, k + 1)] if k < 16 and (c, cid(band, k + 1)) not in listed else None
                hi = rows[cid(band, k - 1)] if k > 0 and (cid(band, k - 1), c) not in listed else None
                out[c] = (lo, hi)
    return out


def order_lines(rows, cats, crossing):
    bounds = _slope_bounds(rows, cats)

    def cap(r):
        return F(234) if band_of(r.cid) > 6000 else F("189.4")

    def least(r):
        lo = bounds.get(r.cid, (None, None))[0]
        return _slope(lo) if lo is not None else F(0)
    for _ in range(12):
        moved = _order_slopes(rows, cats, cap)
        for band in range(0, 15000, 1000):
            for k in range(15, -1, -1):
                h, l = cid(band, k), cid(band, k + 1)
                if (h, l) not in crossing:
                    moved |= _raise_line(rows[h], rows[l], 2, cap, least)
            if band:
                for k in range(17):
                    up, lo = cid(band, k), cid(band - 1000, k)
                    if (up, lo) not in crossing:
                        moved |= _raise_line(rows[up], rows[lo], 2, cap, least)
        if not moved:
            break


class _Fast:
    """Float evaluation of rows, rebuilt when a row changes."""

    def __init__(self, rows):
        self.rows, self.cache = rows, {}

    def __call__(self, c, T):
        if c not in self.cache:
            r = self.rows[c]
            self.cache[c] = (r.bp, [tuple(float(x) for x in p) for p in r.pieces()])
        bp, pcs = self.cache[c]
        j = 0
        while j < len(bp) and not T < bp[j]:
            j += 1
        c0, c1, c2 = pcs[j]
        return c0 + c1 * T + c2 * T * T

    def touch(self, c):
        self.cache.pop(c, None)


def _order_pairs(rows, cats, crossing):
    out = []
    for band in range(0, 15000, 1000):
        for k in range(16):
            out.append((cid(band, k), cid(band, k + 1)))
        if band:
            out += [(cid(band, k), cid(band - 1000, k)) for k in range(17)]
    top = {}
    for a, b in out:
        top[(a, b)] = min(rows[a].bp[-1], rows[b].bp[-1]) if (a, b) in crossing else 50
    return top


def _nudge(r, T, up, fast):
    """Move row r up (or down) near T by one lattice unit: a free curvature
    first, else a free knot of the piece holding T."""
    j = r.piece_of(T)
    if r.given is not None or j == 0 or j == r.n():
        return False
    i0, i1 = r.span(j)
    first = i0 + 1
    if r.forced_degree.get(first) == 2 and first not in r.pins and first not in r.fixed_pieces:
        k0 = r.C2[first]
        k = k0 + (-1 if up else 1)
        if k == 0:
            k += -1 if up else 1
        r.C2[first] = k
        if abs(k - r.c2star[first]) <= 80 and _slopes_ok(r, first) and r.coefs(first)[0] >= 0:
            fast.touch(r.cid)
            return True
        r.C2[first] = k0
    free = [i for i in (i0, i1) if i not in r.frozen and i < r.n() - 1 or (i == i0 and i not in r.frozen)]
    free = [i for i in free if abs(r.L[i] + (1 if up else -1) - r.L_start[i]) <= 200]
    if not free:
        return False
    i = min(free, key=lambda i: abs(r.bp[i] - T))
    r.L[i] += 1 if up else -1
    fast.touch(r.cid)
    return True


def repair(rows, cats):
    tidy(rows)
    from charts.tofl_f00_gen import crossing_pairs
    pairs = _order_pairs(rows, cats, crossing_pairs(cats))
    fast = _Fast(rows)
    grid = [x / 4 for x in range(-200, 201)]
    for r in rows.values():
        r.L_start = list(r.L)

    def first_bad(a, b, top):
        for T in grid:
            if T > top:
                return None
            if fast(a, T) - fast(b, T) < 0.05:
                return T
        return None
    todo = dict(pairs)
    for _ in range(60):
        bad = 0
        for (a, b), top in todo.items():
            for _ in range(200):
                T = first_bad(a, b, top)
                if T is None:
                    break
                if not _nudge(rows[a], T, True, fast) and not _nudge(rows[b], T, False, fast):
                    bad += 1
                    break
        todo = {p: t for p, t in pairs.items() if first_bad(p[0], p[1], t) is not None}
        bad = len(todo)
        if not bad:
            break
    if bad:
        print("  %d order pairs left unmended" % bad)
    tidy(rows)
