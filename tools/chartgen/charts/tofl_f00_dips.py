"""Flaps-0 field length: the pieces that fall as the temperature rises, each
solved on the lattice of its row (knots on 0.1 ft, curvature on 0.01).

An interior piece on [a, b] is R + m (T - a) + c2 (T - a)(T - b). With
c2 < 0 it peaks at tv = (a + b)/2 - m / (2 c2) and falls from there to b;
with c2 > 0 it falls from a to its trough at tv. The fall is |c2| times the
squared distance from the turning point to the end of the stretch. For each
falling piece the search runs over the curvature and the chord, keeps the
turning point and the fall in their stated ranges, meets the row's values
inside the piece and stays nearest the knots the base surface gave."""
from fractions import Fraction as F

from charts.tofl_f00_pins import bands_of, props

# Our choices where a statement covers several rows: (turning point, its
# tolerance, least fall, greatest fall) per row; the statements bound them.
ROWS = {
    "b6000.s3": ("-42.7", "0.02", "24", "28"),
    "b6000.s4": ("-42.55", "0.02", "19", "23"),
    "b6000.s5": ("-42.3", "0.02", "13", "17"),
    "b6000.s6": ("-41.99", "0.004", "5", "8"),
    "b6000.s8": ("-31.7", "1.2", "7.06", "7.14"),
    "b6000.s9": ("-31.7", "1.2", "3", "5"),
    "b6000.s10": ("-31.7", "1.2", "1", "3"),
}


def _fall(m, c2, a, b):
    """(start, end, fall) of the piece's falling stretch when it turns inside (a, b)."""
    if c2 == 0:
        return None
    tv = F(a + b, 2) - m / (2 * c2)
    if not a < tv < b:
        return None
    if c2 < 0:
        return (tv, F(b), -c2 * (b - tv) ** 2)
    return (F(a), tv, c2 * (tv - a) ** 2)


def _value(R, m, c2, a, b, t):
    return R + m * (t - a) + c2 * (t - a) * (t - b)


def solve_piece(r, j, turn, turn_tol, fall_lo, fall_hi, peak, c0_min=None):
    """Curvature and knots of piece j; True when a lattice point was found."""
    i0, i1 = r.span(j)
    a, b = r.bp[i0], r.bp[i1]
    w = b - a
    R0, L0 = r.L[i0] + r.D[i0], r.L[i1]
    pins = r.pins.get(j, [])
    best = None
    for k in range(-900, 901):
        if k == 0 or (k < 0) != peak:
            continue
        c2 = F(k, 100)
        lo_m, hi_m = sorted(c2 * (a + b - 2 * (turn + s * turn_tol)) for s in (-1, 1))
        for d in range(int(lo_m * 10 * w) - 1, int(hi_m * 10 * w) + 2):
            m = F(d, 10 * w)
            run = _fall(m, c2, a, b)
            if run is None:
                continue
            tv = run[0] if peak else run[1]
            if abs(tv - turn) > turn_tol or not fall_lo <= run[2] <= fall_hi:
                continue
            if i0 in r.frozen:
                Rs = [R0]
            elif i1 in r.frozen:
                Rs = [L0 - d]
            elif pins:
                t, v, _ = pins[0]
                x = int((v - _value(0, m, c2, a, b, t)) * 10)
                Rs = [x - 1, x, x + 1]
            else:
                Rs = [R0]
            for R in Rs:
                if i1 in r.frozen and R + d != L0:
                    continue
                if not all(abs(_value(F(R, 10), m, c2, a, b, t) - v) <= tol for t, v, tol in pins):
                    continue
                c0 = F(R, 10) - m * a + c2 * a * b
                if c0_min is not None and c0 < c0_min:
                    continue
                cost = abs(R - R0) + abs(R + d - L0)
                if best is None or cost < best[0]:
                    best = (cost, R, d, k)
    if best is None:
        print("  %s: no falling piece %d on the lattice" % (r.cid, j))
        return False
    _, R, d, k = best
    r.L[i0], r.L[i1], r.C2[j] = R - r.D[i0], R + d, k
    r.frozen |= {i0, i1}
    r.fixed_pieces.add(j)
    r.forced_degree[j] = 2
    r.pins.pop(j, None)
    return True


def shape_falls(rows, cats):
    """Every falling piece the catalogue names, on rows not given in full."""
    done = set()
    for s in props(cats, "fall"):
        lo, hi = (F(x) for x in s["window"])
        for c in s["curves"]:
            r = rows[c]
            if r.given is not None or c in done:
                continue
            j = r.bp.index(int(lo)) + 1
            if r.bp[j:j + 1] != [int(hi)] or j in r.fixed_pieces:  # one piece, not yet given
                continue
            (s0, s0t), (s1, s1t) = s["start"]
            (e0, e0t), (e1, e1t) = s["end"]
            peak = F(s0) > lo
            if c in ROWS:
                t, tt, f0, f1 = (F(x) for x in ROWS[c])
            else:
                t, tt = ((F(s0) + F(s1)) / 2, F(s0t)) if peak else ((F(e0) + F(e1)) / 2, F(e0t))
                f0, f1 = F(s["most"]["fall"]) - F(s["most"]["tol"]), F(s["most"]["fall"]) + F(s["most"]["tol"])
            if solve_piece(r, j, t, tt, f0, f1, peak, c0_min=0):
                done.add(c)


def _falling(r, j, lo, hi):
    """True when piece j of r falls somewhere inside its interval within [lo, hi]."""
    edges = [F(-10 ** 6)] + [F(b) for b in r.bp] + [F(10 ** 6)]
    a, b = max(edges[j], lo), min(edges[j + 1], hi)
    if a >= b:
        return False
    _, c1, c2 = r.coefs(j)
    return min(c1 + 2 * c2 * a, c1 + 2 * c2 * b) < 0


def _count(rows, s):
    lo, hi = (F(x) for x in s["window"])
    return sum(1 for band in bands_of(s) for k in range(17) for r in [rows["b%d.s%d" % (band, k)]]
               for j in range(r.n() + 1) if _falling(r, j, lo, hi))


def _neighbours(rows, r):
    band, slot = (int(x) for x in r.cid[1:].split(".s"))
    out = []
    for b2, s2, above in ((band, slot - 1, True), (band, slot + 1, False), (band + 1000, slot, True),
                          (band - 1000, slot, False)):
        c = "b%d.s%d" % (b2, s2)
        if c in rows:
            out.append((rows[c], above))
    return out


def _kept_in_order(rows, r, a, b, margin=F(1, 20)):
    xs = [a + (b - a) * F(i, 40) for i in range(41)]
    return all((o.value(x) - r.value(x) if above else r.value(x) - o.value(x)) >= margin
               for o, above in _neighbours(rows, r) for x in xs)


def add_small_falls(rows, cats, fall_min=F(1, 10), fall_max=F(2)):
    """Bring the census of falling pieces up to its count: the flattest
    quadratic pieces of the bands above the shared one are bent a little
    further, so that they turn inside their interval and fall by fall_min to
    fall_max, where the rows around stay in order."""
    for s in props(cats, "falling_pieces"):
        lo, hi = (F(x) for x in s["window"])
        need = s["count"] - _count(rows, s)
        cands = []
        for band in bands_of(s)[1:]:
            for k in range(17):
                r = rows["b%d.s%d" % (band, k)]
                if r.given is not None:
                    continue
                for j in range(1, r.n()):
                    if j in r.fixed_pieces or j in r.pins or r.C2[j] == 0 or r.span(j) != (j - 1, j) \
                            or _falling(r, j, lo, hi):
                        continue
                    a, b = r.bp[j - 1], r.bp[j]
                    _, c1, c2 = r.coefs(j)
                    cands.append((min(c1 + 2 * c2 * a, c1 + 2 * c2 * b), r, j))
        for _, r, j in sorted(cands, key=lambda x: x[0]):
            if need <= 0:
                break
            a, b = r.bp[j - 1], r.bp[j]
            k0 = r.C2[j]
            step = -1 if k0 < 0 else 1
            for k in range(k0 + step, k0 + 60 * step, step):
                r.C2[j] = k
                _, c1, c2 = r.coefs(j)
                run = _fall(c1 + c2 * (a + b), c2, a, b)  # chord slope m = c1 + c2 (a + b)
                if not _falling(r, j, lo, hi) or run[2] < fall_min:
                    continue
                if run[2] < fall_max and _kept_in_order(rows, r, F(a), F(b)):
                    r.fixed_pieces.add(j)
                    need -= 1
                    break
                r.C2[j] = k0
                break
            else:
                r.C2[j] = k0
        if need:
            print("  falling pieces: %d short" % need)
