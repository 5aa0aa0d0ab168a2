"""Falls counted by size, for the speed designer (only for a vocabulary with
`"kept_falls": {}`). A `behaviour_counts` (the rows falling or never
falling inside a window, their falls counted by size) is no linear
statement, and a band's program does not read it: solved again against
other statements, a band can lose a stated dip its seed rows held. Where
the seed's rows of the band hold such a statement, each row it names keeps,
over the cells inside the statement's window, the seed's knot steps and the
seed's cell kind where the vocabulary has it (the row may move up or down
there by whole knots), so its falls and rises inside the window are the
seed's. A statement the seed misses binds nothing here; the check of the
band's new rows judges them as before. One call in the band program."""
from fractions import Fraction as F

from . import verify


def hold(designer, st, curves):
    if "kept_falls" not in designer.voc or not designer.seed:
        return
    m, xs, cs = designer.m, designer.xs, set(curves)
    for s in st("behaviour_counts"):
        names = [c for c in s["curves"] if c in cs]
        if len(names) != len(s["curves"]) or any(c not in designer.seed for c in names):
            continue
        seed = verify.Table.of({c: designer.seed[c] for c in names})
        if not verify.check(s, seed, None)[0]:
            continue
        lo, hi = (F(x) for x in s["window"])
        for c in names:
            v = designer.rv.get(c)
            if v is None:
                continue
            for i in range(len(xs) - 1):
                a, b = xs[i], xs[i + 1]
                if not (lo <= a and b <= hi) or i not in v["k"] or i + 1 not in v["k"]:
                    continue
                step = seed(c, b) - seed(c, a)
                if step.denominator != 1:  # a seed off its whole knots there: nothing to keep
                    continue
                m.eq({v["k"][i + 1]: 1, v["k"][i]: -1}, int(step))
                _kind(designer, v, c, seed, i + 1, a, b)


def _kind(designer, v, c, seed, cell, a, b):
    """The cell's kinds but those that run as the seed's piece there, fixed
    out, where some kind does."""
    ks = v["K"].get(cell, {})
    pts = [a + (b - a) * j / 4 for j in (1, 2, 3)]
    same = [t for t in ks if not t.startswith("X") and
            all(designer.phi(t, a, x) == seed(c, x) - seed(c, a) for x in pts)]
    if same:
        for t, var in ks.items():
            if t not in same:
                designer.m.fix(var, 0)
