"""Another chart's statements against this one, as this chart's own.

A chart compared with another (wet against dry: `cross_ratio`,
`cross_between`, `level_crossing` with a `chart`) states what the two
tables hold together. Where the other chart is designed first, its design
must know these too: `mirror(b, sources)` writes every such statement of the
source charts' catalogues that names the builder's chart as this chart's own,
turned round, of the same kind, against the source chart that holds the
compared rows (the source itself or a chart it shares rows with), so that
each holds exactly where the source's does:

- `cross_ratio`: share s = a/b·100 within [min − tol, max + tol] turns into
  b/a·100 within [10000/(max + tol), 10000/(min − tol)] (a bound without a
  side stays away; a bound that does not end as a decimal is written to nine
  decimals, rounded outwards); whether the least and greatest shares are reached is
  the source's own statement, not this one's;
- `cross_between`: d = b − a within [min − tol, max + tol] turns into
  a − b within [−max − tol, −min + tol] (statements with listed places
  outside or equal are left to the source);
- `level_crossing`: a − b reaching `level` going up (down) turns into b − a
  reaching −level going down (up), first at the same place, on the named
  row's counterpart.

A mirrored statement keeps the source's `conflict`, never its `pending`: it
holds on this chart's design exactly where the source's holds."""
import math
import os
from decimal import Decimal
from fractions import Fraction as F

from . import catalogue

KINDS = ("cross_ratio", "cross_between", "level_crossing")
PLACES = 9  # decimals of a turned share that does not end


def mirror(b, sources):
    """Adds to builder b the statements of the source charts against b's chart, turned round."""
    me = b.cat["chart"]
    for src in sources:
        cat = catalogue.load(src)
        holders = [src] + list(cat.get("shared", [])) + _sharing(src)
        for s in cat["statements"]:
            if s["kind"] not in KINDS or s.get("chart") != me:
                continue
            pairs = [(c, c) if isinstance(c, str) else tuple(c) for c in s["curves"]]
            for n, (chart, mine) in enumerate(_by_holder(pairs, holders)):
                turned = _turn(s, mine, chart)
                if turned is None:
                    continue
                sid = "%s.of.%s%s" % (me, s["id"], "" if n == 0 else ".%d" % n)
                extra = {"conflict": s["conflict"]} if s.get("conflict") else {}
                b.add(s["kind"], sid, "%s: %s" % (src, s["source"]), **dict(turned, **extra))


def _sharing(src):
    """The charts whose catalogues name src as sharing their rows."""
    out = []
    for name in sorted(os.listdir(os.path.dirname(catalogue.path(src)))):
        if name.endswith(".json") and name[:-5] != src:
            if src in catalogue.load(name[:-5]).get("shared", []):
                out.append(name[:-5])
    return out


def _by_holder(pairs, holders):
    """[(chart, [(this chart's curve, the other's)])]: the pairs split by the chart holding the other's curve."""
    where = {}
    for h in holders:
        for g in catalogue.load(h)["groups"]:
            for c in g["curves"]:
                where.setdefault(c, h)
    out = {}
    for a, mine in pairs:
        out.setdefault(where.get(a, holders[0]), []).append([mine, a])
    return sorted(out.items(), key=lambda kv: holders.index(kv[0]))


def _turn(s, pairs, chart):
    """The statement's fields turned round over `pairs` against `chart`, or None where it cannot be."""
    out = {"chart": chart, "curves": pairs, "lo": s["lo"], "hi": s["hi"]}
    tol = F(s.get("tol", "0"))
    if s["kind"] == "cross_ratio":
        if "step" in s:
            out["step"] = s["step"]
        if "max" in s:
            out["min"] = _num(F(10000) / (F(s["max"]) + tol), math.floor)
        if "min" in s:
            if F(s["min"]) - tol <= 0:
                return None
            out["max"] = _num(F(10000) / (F(s["min"]) - tol), math.ceil)
        return out
    if s["kind"] == "cross_between":
        if "outside" in s or "equal" in s:
            return None
        out["step"] = s["step"]
        if "max" in s:
            out["min"] = _num(-F(s["max"]) - tol)
        if "min" in s:
            out["max"] = _num(-F(s["min"]) + tol)
        return out
    named = s.get("curve")
    out.update(level=_num(-F(s.get("level", "0"))), direction="down" if s.get("direction", "up") == "up" else "up",
               at=s["at"], tol=s["tol"])
    for key in ("latest", "stays", "interpretation"):
        if key in s:
            out[key] = s[key]
    if named is not None:
        mine = [p[0] for p in pairs if p[1] == named]
        if not mine:
            return None
        out["curve"] = mine[0]
    return out


def _num(f, out=math.floor):
    """A number as the catalogue writes it: the decimal where it ends, else rounded to PLACES decimals
    the way `out` says (floor for a least bound, ceil for a greatest, so the bound gives away no place)."""
    f = F(f)
    if not _ends(f.denominator):
        f = F(out(f * 10 ** PLACES), 10 ** PLACES)
    return str(Decimal(f.numerator) / Decimal(f.denominator))


def _ends(d):
    for p in (2, 5):
        while d % p == 0:
            d //= p
    return d == 1
