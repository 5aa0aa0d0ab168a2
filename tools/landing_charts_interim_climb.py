"""Interim climb-limited landing weight.

Rows not given in full are fitted in knot form on their listed breakpoints
and degrees (joins exact): least squares near a piecewise-linear base through
the row's telling values, the telling values held with a heavy weight, and the
values that the whole-procedure cases need held exactly (targets below, each
chosen inside the rounding of the row value it belongs to). Called by
landing_charts_interim.py.
"""
import re
from fractions import Fraction as F

# Climb-limited landing weight: row values the results of the whole procedure
# need, (set, row ft, degC) -> lb.
CLIMB_TARGETS = {
    ('off', 1000, 40): 33501.2,    # 500 ft, 40 degC: 34016.8
    ('off', 5000, 30): 31705.48,   # 5500 ft, 30 degC: 31204.5
    ('off', 6000, 30): 30703.58,
    ('off', 8000, 15): 32611.6,
    ('off', 12000, 25): 25429.2,
    ('off', 14000, 0): 28894.8,
    ('on', 8000, 10): 29642.3,
    ('on', 10000, 0): 29688.36,    # 10001 ft, 0 degC with de-ice: 28187.1
    ('on', 14000, -10): 26813.3,   # 14000 ft, -10 degC with de-ice: 25313.3
}


def row_from_given(pieces_abc):
    """[a, b, c] text rows -> [c0, c1, c2] Fractions."""
    return [[F(c), F(b), F(a)] for a, b, c in pieces_abc]


def fit_row(T, bps, degrees, points_soft, points_hard, weight):
    row = T.Row(bps, degrees)
    base = T.linear_base(list(points_soft) + list(points_hard))
    row.fit(points_hard, points_soft, base, weight, 4.0)
    return row.pieces()


def on_given_rows(C):
    prose = C['clw_on_prose']
    rows = {}
    for ft in (0, 1000, 2000):
        rows[ft] = ([], [[F(37000), F(0), F(0)]])
    m = re.search(r'single line (\d+(?:\.\d+)?) ([-+]) (\d+(?:\.\d+)?)·T', prose)
    rows[3000] = ([], [[F(m.group(1)), F(m.group(2) + m.group(3)), F(0)]])
    part = prose.split('The 4000-ft row has three pieces:')[1]
    n = r'\d+(?:\.\d+)?'
    terms = re.findall(r'(-?{n})·T² ([-+]) ({n})·T ([-+]) ({n})|(-?{n})·T ([-+]) ({n})'.format(n=n),
                       part)
    pcs = []
    for t in terms:
        if t[0]:
            pcs.append([F(t[3] + t[4]), F(t[1] + t[2]), F(t[0])])
        else:
            pcs.append([F(t[6] + t[7]), F(t[5]), F(0)])
    rows[4000] = (['5.99', '8.6136'], pcs)
    return rows


def climb_weight(T, C):
    sets = {}
    for name in ('off', 'on'):
        tell = C['clw_%s_tell' % name]
        temps = [int(t) for t in tell['T']]
        given = {}
        if name == 'off':
            given[0] = (C['clw_off_row0_bp'], row_from_given(C['clw_off_row0']))
            given[10000] = (C['clw_off_row10000_bp'], row_from_given(C['clw_off_row10000']))
        else:
            given = on_given_rows(C)
        rows = []
        for ft_s, bps, degrees in C['clw_%s_shape' % name]:
            ft = int(ft_s)
            if ft in given:
                gb, gp = given[ft]
                assert [F(b) for b in gb] == [F(b) for b in bps], (name, ft)
                assert len(gp) == len(degrees)
                rows.append((bps, gp))
                continue
            vals = [float(v) for v in tell['rows'][ft_s]]
            hard = {t: v for (s, r, t), v in CLIMB_TARGETS.items() if s == name and r == ft}
            soft = [(t, v) for t, v in zip(temps, vals) if t not in hard]
            rows.append((bps, fit_row(T, bps, degrees, soft, sorted(hard.items()), 1e8)))
        sets[name] = rows
        for (bps, pcs), ft_s in zip(rows, tell['rows']):
            for t, v in zip(temps, tell['rows'][ft_s]):
                got = float(T.eval_curve([F(b) for b in bps], pcs, F(t)))
                assert abs(got - float(v)) <= 0.1, (name, ft_s, t, got, v)
            for j, b in enumerate(bps):
                lo = T.eval_piece(pcs[j], F(b))
                hi = T.eval_piece(pcs[j + 1], F(b))
                assert abs(lo - hi) <= 2, (name, ft_s, b)
    check_climb_results(T, C, sets)
    out = []
    for name, rows in sets.items():
        for k, (bps, pcs) in enumerate(rows):
            T.emit_curve(out, 'kClimb%s%d' % (name.capitalize(), k * 1000), bps, pcs)
        out.append('constexpr Curve kClimb%sRows[] = {%s};' % (
            name.capitalize(), ', '.join('kClimb%s%d' % (name.capitalize(), k * 1000)
                                         for k in range(15))))
        out.append('')
    T.write('landing/climb_limited_weight_table.inc', out)


def check_climb_results(T, C, sets):
    for alt, oat, eai, sdi, want in C['clw_results']:
        alt, oat, eai, sdi = float(alt), F(oat), int(eai), int(sdi)
        rows = sets['off' if eai == 0 else 'on']
        slots = [float(T.eval_curve([F(b) for b in bps], pcs, oat)) for bps, pcs in rows]
        k = next((j for j in range(1, 14) if alt < 1000 * j), 14)
        U, L = slots[k], slots[k - 1]
        r = U - (U - L) * (1000 * k - alt) / 1000
        if eai == 1 and sdi == 1:
            r -= 2000 if alt <= 10000 else 1500
        r = min(r, 35650)
        assert abs(r - float(want)) < 0.05, (alt, oat, eai, sdi, r, want)


def main(T):
    C = T.CAT
    climb_weight(T, C)
    print('climb-limited weight written')
