"""Bumps where a chart lists a downward squared term, for the speed designer
(one call in its bump plan, where no census states a number of bumps).

A `coef_examples` of the squared term on pieces of degree 2 that lists a
negative value asks for a quadratic opening downward, a bump (a dip upside
down). Where the seed holds one, the band holding the most keeps its number
of them when it is solved again; where it holds none, one bump goes to the
band whose seed holds the most quadratics of the dip it turns over (the
first such band; `ZARN_BUMP_BAND` names another), which is then solved
again with it."""
import os
from fractions import Fraction as F

from . import verify


def plan(cat, desc, seed):
    """(band, bumps), or (None, 0) where no such statement asks for one."""
    wanted = {F(v) for s in cat["statements"] if s["kind"] == "coef_examples" and s.get("coef") == "c2"
              and s.get("degree") == 2 and not s.get("pending") and not s.get("conflict")
              for v in s["values"] if F(v) < 0}
    if not wanted or not seed:
        return None, 0
    bands = {b: [desc.curve(b, sl) for sl in desc.slots] for b in desc.bands}

    def count(curves, pred):
        return sum(1 for c in curves if c in seed for p in seed[c][1] if verify.degree(p) == 2 and pred(p[2]))
    held = {b: count(cs, lambda c2: c2 in wanted) for b, cs in bands.items()}
    if any(held.values()):
        band = max(bands, key=lambda b: (held[b], -desc.bands.index(b)))
        return band, count(bands[band], lambda c2: c2 < 0)
    if os.environ.get("ZARN_BUMP_BAND"):
        return int(os.environ["ZARN_BUMP_BAND"]), 1
    turned = {-v for v in wanted}
    band = max(bands, key=lambda b: (count(bands[b], lambda c2: c2 in turned), -desc.bands.index(b)))
    return band, 1
