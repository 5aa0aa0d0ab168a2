"""Interim climb-limited landing weight and landing/approach climb gradients.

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
# Gradients: (chart, set, row index, degC) -> R; ('sum', ...) pairs whose mean is R.
GRAD_TARGETS = {
    'lcg': {'rows': {('warm', 1, 15): 20.28249, ('cold', 2, -20): 22.9071,
                     ('cold', 3, -20): 22.9471, ('cold', 7, -30): 12.7861},
            'means': [('warm', 2, 3, 0, 20.6900), ('warm', 4, 5, -5, 15.8676)],
            'weights': [(6, 15.8676, 17.5255), (8, 12.7861, 17.5589)]},
    'acg': {'rows': {('cold', 1, 15): None, ('cold', 2, -20): 19.3389,
                     ('cold', 3, -20): 19.3809, ('warm', 7, -30): 10.5532},
            'means': [('warm', 2, 3, 0, 18.0656), ('warm', 4, 5, -5, 13.7467)],
            'weights': [(6, 13.7467, 5.6394), (8, 10.5532, 5.4829)]},
}
GRAD_WEIGHT_ROWS = [35450, 35000, 34000, 32000, 30000, 29000, 28000, 27000, 26000, 25000,
                    24000, 23000, 22000, 21000, 20000]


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


# ------------------------------------------------------------- gradients
def grad_chart(T, C, key):
    g = C[key]
    tg = GRAD_TARGETS[key]
    sets = {}
    for side in ('cold', 'warm'):
        tell = g['%s_tell' % side]
        temps = [int(t) for t in tell['T']]
        rows = []
        for k, (bps, degrees) in enumerate(g['%s_shape' % side]):
            if k == 0:
                given = g['%s0' % side]
                rows.append((bps, [[F(c) for c in p] for p in given['pieces']]))
                continue
            vals = [float(v) for v in tell['rows'][k]]
            hard = {t: v for (s, r, t), v in tg['rows'].items() if s == side and r == k}
            if key == 'lcg' and side == 'cold' and k == 2:
                hard[-8.6] = 23.034  # the constant piece from -8.6 degC up
            if None in hard.values():
                r0 = float(T.eval_curve([F(b) for b in rows[0][0]], rows[0][1], F(15)))
                hard = {15: 2 * 17.8936 - r0}
            soft = [(t, v) for t, v in zip(temps, vals) if t not in hard]
            base = T.linear_base(soft + list(hard.items()))
            for s2, a, b, t, mean in tg['means']:
                if s2 == side and k in (a, b):
                    other = b if k == a else a
                    ov = T.linear_base([(tt, float(vv)) for tt, vv in
                                        zip(temps, tell['rows'][other])])(t)
                    hard[t] = base(t) + (2 * mean - base(t) - ov) / 2
            row = T.Row(bps, degrees)
            row.fit(sorted(hard.items()), soft, base, 1e10, 0.004)
            rows.append((bps, row.pieces(12)))
        sets[side] = rows
    weights = []
    R0 = {}
    for side in ('cold',):
        r = sets[side][0]
        R0 = float(T.eval_curve([F(b) for b in r[0]], r[1], F(15)))
    cases = {c[2]: c for c in g['cases'] if c[0] == '0' and c[1] == '15' and c[3] == '0'
             and c[4] == '0' and c[5] == '0'}
    g35450 = float(cases['35450'][8])
    g35650 = float(cases['35650'][8])
    hard_w = {0: [(R0, g35450)], 1: [(R0, g35450 - (g35650 - g35450) * 450 / 200)],
              14: [(R0, float(cases['20000'][8]))]}
    for slot, R, G in tg['weights']:
        hard_w.setdefault(slot, []).append((R, G))
    wt = g['weight_tell']
    Rs = [float(x) for x in wt['R']]
    for k, bps in enumerate(g['weight_shape']):
        if k == 4:
            weights.append((bps, [[F(c) for c in p] + [F(0)] for p in g['w30000']['pieces']]))
            continue
        degrees = ['1'] * (len(bps) + 1)
        if key == 'acg' and k == 1:
            degrees[1] = '2'
        soft = [(r, float(v)) for r, v in zip(Rs, wt['rows'][k])]
        row = T.Row(bps, degrees, split=True)
        hard = hard_w.get(k, [])
        row.fit(hard, soft, T.linear_base(soft + hard), 1e10, 0.004)
        weights.append((bps, row.pieces(12)))
    check_rows(T, g, sets, weights)
    return sets, weights


def check_rows(T, g, sets, weights):
    for side in ('cold', 'warm'):
        tell = g['%s_tell' % side]
        for (bps, pcs), vals in zip(sets[side], tell['rows']):
            for t, v in zip(tell['T'], vals):
                got = float(T.eval_curve([F(b) for b in bps], pcs, F(t)))
                assert abs(got - float(v)) <= 0.0005, (side, bps, t, got, v)
    wt = g['weight_tell']
    for (bps, pcs), vals in zip(weights, wt['rows']):
        for r, v in zip(wt['R'], vals):
            got = float(T.eval_curve([F(b) for b in bps], pcs, F(r)))
            assert abs(got - float(v)) <= 0.0005, (bps, r, got, v)


def emit_grad(T, C, key, name, sets, weights):
    g = C[key]
    out = []
    for side in ('cold', 'warm'):
        for k, (bps, pcs) in enumerate(sets[side]):
            T.emit_curve(out, 'k%s%d' % (side.capitalize(), 2000 * k), bps, pcs)
        out.append('constexpr Curve k%sRows[] = {%s};\n' % (side.capitalize(), ', '.join(
            'k%s%d' % (side.capitalize(), 2000 * k) for k in range(8))))
    for k, (bps, pcs) in enumerate(weights):
        T.emit_curve(out, 'kWeight%d' % GRAD_WEIGHT_ROWS[k], bps, pcs)
    out.append('constexpr Curve kWeightRows[] = {%s};\n' % ', '.join(
        'kWeight%d' % w for w in GRAD_WEIGHT_ROWS))
    ts_bps = ['2000', '4000', '6000', '8000', '10000', '12000']
    T.emit_curve(out, 'kSwitchTemp', ts_bps, g['ts'], 'switch temperature Ts, degC, in PressAltFt')
    T.emit_curve(out, 'kHeadwindRate', g['hw']['bp'], g['hw']['pieces'], 'headwind rate per knot, in G')
    T.emit_curve(out, 'kTailwindRate', g['tw']['bp'], g['tw']['pieces'], 'tailwind rate per knot, in G')
    T.emit_curve(out, 'kAntiIce', g['ai']['bp'], g['ai']['pieces'], 'anti-ice mapping of G')
    if key == 'lcg':
        T.emit_curve(out, 'kAntiIceTemp', ['2245', '4253', '10219'], g['ta'],
                     'anti-ice threshold temperature Ta, degC, in PressAltFt')
    else:
        T.emit_desc(out, 'kAntiIceTemp', ['10219', '4253', '2245'], list(reversed(g['ta'])),
                    'anti-ice threshold temperature Ta, degC, in PressAltFt')
    T.write('landing/%s_table.inc' % name, out)


def main(T):
    C = T.CAT
    climb_weight(T, C)
    for key, name in (('lcg', 'landing_climb_gradient'), ('acg', 'approach_climb_gradient')):
        sets, weights = grad_chart(T, C, key)
        emit_grad(T, C, key, name, sets, weights)
    print('climb-limited weight and climb gradients written')
