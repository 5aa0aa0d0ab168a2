"""Dry landing distance curves (low 0..7000 ft, high 7000..14000 ft).

Each curve is built in knot form on its listed breakpoints: knot values on the
0.1-ft grid from a smooth base through the telling values of its band (slopes
interpolated between the bands that list -20 and 40 degC values), pieces
linear or quadratic as the degree table says (c2 from +-0.04, +-0.06 and the
listed exceptions), then shifted so that every telling value holds exactly.
Neighbouring pieces join exactly except where a listed value needs a step;
the first piece continues the second where equal neighbouring pieces are
needed. Used by the dry_landing_distance chart module.

The chart data come as a dictionary (per kind "lo"/"hi": tell15 {bands, rows},
tellx {cols, rows}, lastbp {band: [last breakpoint per slot]}, degrees {band:
[L/Q text per slot]}, full {"band/slot": {bp, pieces}}) and the chart's rules
(listed c2 exceptions, steps, extra telling values, equal-pair counts).
"""
import math
from fractions import Fraction as F

C2_CYCLE = [F('0.04'), F('-0.04'), F('0.06'), F('-0.06')]


class Rules:
    """c2_special {(kind, band, slot, piece index): c2}; step_below {(kind,
    band, slot, degC): value the piece below ends at}; extra_tells {(kind,
    band, slot): {degC: value}}; equal_pairs {kind: count}."""

    def __init__(self, c2_special, step_below, extra_tells, equal_pairs):
        self.c2_special, self.step_below = c2_special, step_below
        self.extra_tells, self.equal_pairs = extra_tells, equal_pairs


def breakpoints(kind, band, slot, last):
    if kind == 'hi' and band == 10000 and slot >= 9:
        return [-50, -35, -25, -15, -5, 5, 15, 25]
    top = math.floor(last / 10) * 10
    bps = list(range(-50, top + 1, 10))
    if last != top:
        bps.append(last)
    return bps


def tells(C, kind):
    """{(band, slot): {T: value}} from the 15-degC and the -20/40-degC tables."""
    t15, tx = C[kind + '_tell15'], C[kind + '_tellx']
    out = {}
    for si, row in enumerate(t15['rows']):
        for bi, b in enumerate(t15['bands']):
            out.setdefault((int(b), si + 1), {})[15] = F(row[bi])
    for ci, col in enumerate(tx['cols']):
        band = int(col.split()[0])
        T = int(col.split(',')[1].split()[0].replace('−', '-'))
        for si, row in enumerate(tx['rows']):
            out[(band, si + 1)][T] = F(row[ci])
    return out


def base_params(tell, bands_with_x):
    """Per (band, slot): V15, slope s and curvature a of V15 + s·u + a·u², u = T − 15."""
    par = {}
    for (band, slot), t in tell.items():
        if -20 in t:
            v15, vm, vp = t[15], t[-20], t[40]
            # vm = v15 − 35 s + 1225 a ; vp = v15 + 25 s + 625 a
            a = ((vm - v15) / 35 + (vp - v15) / 25) / 60
            s = (vp - v15) / 25 - 25 * a
            par[(band, slot)] = (s, a)
    for (band, slot) in tell:
        if (band, slot) in par:
            continue
        lo = max(b for b in bands_with_x if b < band)
        hi = min(b for b in bands_with_x if b > band)
        w = F(band - lo, hi - lo)
        (s0, a0), (s1, a1) = par[(lo, slot)], par[(hi, slot)]
        par[(band, slot)] = (s0 + w * (s1 - s0), a0 + w * (a1 - a0))
    return par


class Builder:
    def __init__(self, kind, band, slot, bps, degrees, tell, par, rules):
        self.kind, self.band, self.slot = kind, band, slot
        self.rules = rules
        self.bps = [F(b) for b in bps]
        self.deg = degrees
        assert len(degrees) == len(bps) + 1, (kind, band, slot)
        assert degrees[0] == 'L' and degrees[-1] == 'L'
        self.tell = dict(tell)
        self.tell.update(rules.extra_tells.get((kind, band, slot), {}))
        v15 = self.tell[15]
        s, a = par

        def g(T):
            u = F(T) - 15
            return v15 + s * u + a * u * u
        self.g = g
        self.K = [F(round(g(b) * 10)) / 10 for b in self.bps]
        self.Kleft = list(self.K)  # value the piece below reaches at knot i
        self.pinned = [False] * len(self.bps)
        self.first_slope = (g(-50) - g(-60)) / 10
        self.last_slope = None

    def c2(self, j, counter):
        if self.deg[j] != 'Q':
            return F(0)
        key = (self.kind, self.band, self.slot, j)
        return self.rules.c2_special.get(key, C2_CYCLE[counter % 4])

    def piece_index(self, T):
        k = 0
        while k < len(self.bps) and not T < self.bps[k]:
            k += 1
        return k

    def build(self, counter):
        n = len(self.bps)
        self.q = [self.c2(j, counter + j) for j in range(n + 1)]
        # Knots on a telling temperature take its value.
        for i, b in enumerate(self.bps):
            if b in self.tell:
                self.K[i] = self.Kleft[i] = self.tell[b]
                self.pinned[i] = True
            step = self.rules.step_below.get((self.kind, self.band, self.slot, b))
            if step is not None:
                self.Kleft[i] = step
        # The last piece: a line through the values it holds.
        last = sorted(T for T in self.tell if T >= self.bps[-1])
        if len(last) >= 2:
            (t0, v0), (t1, v1) = (last[0], self.tell[last[0]]), (last[-1], self.tell[last[-1]])
            slope = (v1 - v0) / (t1 - t0)
            self.last_slope = slope
            self.K[-1] = self.Kleft[-1] = v0 + slope * (self.bps[-1] - t0)
            self.pinned[-1] = True
        # Inner pieces holding a telling value: shift their free knots.
        for T, v in self.tell.items():
            j = self.piece_index(F(T))
            if j == 0 or j == n or F(T) == self.bps[j - 1]:
                continue
            err = v - self.value(j, F(T))
            a, b = self.bps[j - 1], self.bps[j]
            wa, wb = (b - T) / (b - a), (T - a) / (b - a)
            ia, ib = j - 1, j
            if not self.pinned[ia] and not self.pinned[ib]:
                self.K[ia] += err
                self.K[ib] += err
            elif not self.pinned[ia]:
                self.K[ia] += err / wa
            elif not self.pinned[ib]:
                self.K[ib] += err / wb
            else:
                raise ValueError('no free knot for %s' % ((self.band, self.slot, T),))
            self.Kleft[ia], self.Kleft[ib] = self.K[ia], self.K[ib]
            self.pinned[ia] = self.pinned[ib] = True
        if self.last_slope is None:
            one = [T for T in self.tell if T > self.bps[-1]]
            if one:
                T = one[0]
                self.last_slope = (self.tell[T] - self.K[-1]) / (T - self.bps[-1])
                self.pinned[-1] = True
            else:
                self.last_slope = (self.g(self.bps[-1] + 10) - self.g(self.bps[-1])) / 10
        return self

    def value(self, j, T):
        return sum(c * T ** i for i, c in enumerate(self.coeffs(j)))

    def coeffs(self, j):
        n = len(self.bps)
        if j == 0:
            s = self.first_slope
            return [self.Kleft[0] - s * self.bps[0], s, F(0)]
        if j == n:
            s = self.last_slope
            return [self.K[-1] - s * self.bps[-1], s, F(0)]
        a, b = self.bps[j - 1], self.bps[j]
        ka, kb, q = self.K[j - 1], self.Kleft[j], self.q[j]
        c1 = (kb - ka) / (b - a) - q * (a + b)
        c0 = ka - c1 * a - q * a * a
        return [c0, c1, q]

    def pieces(self):
        return [self.coeffs(j) for j in range(len(self.bps) + 1)]


def equal_pairs(pieces):
    return sum(1 for j in range(len(pieces) - 1) if pieces[j] == pieces[j + 1])


def fix_accidental(b):
    """Nudge free knots until no two neighbouring pieces are the same line."""
    for _ in range(50):
        pcs = b.pieces()
        hit = [j for j in range(1, len(pcs) - 1) if pcs[j] == pcs[j + 1]]
        if not hit and pcs[0] != pcs[1]:
            return
        if pcs[0] == pcs[1]:
            b.first_slope += F(1, 100)
            continue
        j = hit[0]  # pieces j and j + 1 meet at knot j
        free = [i for i in (j, j - 1, j + 1) if 0 <= i < len(b.bps) and not b.pinned[i]]
        if not free:
            raise ValueError('cannot break an equal pair at %s' % ((b.band, b.slot, j),))
        b.K[free[0]] += F(1, 10)
        b.Kleft[free[0]] = b.K[free[0]]


def build_chart(C, kind, counter, rules, shared7000=None):
    tell = tells(C, kind)
    xb = sorted({b for (b, _), t in tell.items() if -20 in t})
    par = base_params(tell, xb)
    curves = {}
    for band_s, lasts in C[kind + '_lastbp'].items():
        band = int(band_s)
        for si in range(15):
            slot = si + 1
            if band == 7000 and shared7000 is not None:
                curves[(band, slot)] = shared7000[(band, slot)]
                continue
            full = C[kind + '_full'].get('%d/%d' % (band, slot))
            degrees = C[kind + '_degrees'][band_s][si]
            bps = breakpoints(kind, band, slot, int(lasts[si]))
            if full:
                assert [F(x) for x in full['bp']] == [F(x) for x in bps]
                curves[(band, slot)] = ([F(x) for x in bps],
                                        [[F(c) for c in p] for p in full['pieces']], True)
                continue
            b = Builder(kind, band, slot, bps, degrees, tell[(band, slot)],
                        par[(band, slot)], rules).build(counter[0])
            counter[0] += degrees.count('Q')
            fix_accidental(b)
            curves[(band, slot)] = (b.bps, b.pieces(), b)
    return curves, tell


def make_pairs(curves, needed, modify):
    """Give curves of the bands in `modify` a first piece that continues the
    second until the chart holds `needed` equal neighbouring pieces."""
    have = sum(equal_pairs(c[1]) for c in curves.values())
    for key in sorted(curves):
        if have >= needed:
            break
        if key[0] not in modify:
            continue
        bps, pcs, b = curves[key]
        if b is True or b.deg[1] != 'L':
            continue
        b.first_slope = pcs[1][1]
        curves[key] = (bps, b.pieces(), b)
        have = sum(equal_pairs(c[1]) for c in curves.values())
    assert have == needed, (have, needed)


def check(curves, tell, kind, lo_hi_range):
    def val(key, T):
        bps, pcs, _ = curves[key]
        k = 0
        while k < len(bps) and not T < bps[k]:
            k += 1
        return sum(float(c) * T ** i for i, c in enumerate(pcs[k]))
    for key, t in tell.items():
        for T, v in t.items():
            got = val(key, T)
            assert abs(got - float(v)) < 1e-9, (kind, key, T, got, v)
    bands = sorted({k[0] for k in curves})
    temps = [x / 4 for x in range(-240, 241)]
    for key, (bps, pcs, _) in curves.items():
        for b in bps[:]:
            temps += [float(b) - 1e-7, float(b)]
        for j in range(len(bps)):
            below = sum(c * bps[j] ** i for i, c in enumerate(pcs[j]))
            above = sum(c * bps[j] ** i for i, c in enumerate(pcs[j + 1]))
            assert abs(below - above) <= F('0.6'), (kind, key, bps[j])
    temps = sorted(t for t in set(temps) if -60 <= t <= 60)
    lo, hi = lo_hi_range
    for T in temps:
        for band in bands:
            vals = [val((band, s), T) for s in range(1, 16)]
            assert all(vals[i] > vals[i + 1] for i in range(14)), (kind, band, T)
            assert lo <= min(vals) and max(vals) <= hi, (kind, band, T, min(vals), max(vals))
        for s in range(1, 16):
            col = [val((band, s), T) for band in bands]
            assert all(col[i] < col[i + 1] for i in range(len(col) - 1)), (kind, s, T)


def build_tables(C, rules):
    """Both charts: {(band, slot): (bps, pieces, builder)} for "lo" and "hi"
    (band 7000 one set of curves), checked against the chart data."""
    counter = [0]
    lo, lo_tell = build_chart(C, 'lo', counter, rules)
    make_pairs(lo, rules.equal_pairs['lo'], set(range(0, 7000, 1000)))
    hi, hi_tell = build_chart(C, 'hi', counter, rules, shared7000=lo)
    make_pairs(hi, rules.equal_pairs['hi'], set(range(8000, 15000, 1000)))
    for key in lo_tell:
        if key[0] == 7000:
            assert lo_tell[key] == hi_tell[key]
    check(lo, lo_tell, 'lo', C['lo_range'])
    check(hi, hi_tell, 'hi', C['hi_range'])
    return lo, hi
