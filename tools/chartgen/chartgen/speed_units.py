"""Knots on a unit finer than the whole knot, for the speed designer.

A chart whose values lie on half knots (lines of slope 0.1 over a 5-degree
cell, dips 0.5 kt deep) states its unit in its vocabulary: `knot_unit`
("0.5"; 1 kt when absent, and then nothing here changes the program). Each
free knot is then a multiple of the unit, the knot changes of the cells are
rounded to it, and `unit_ramps` lists the further ramps by their change a
cell in that unit ("0.5", "-1.5": a rise of half a knot a cell, a fall of
1.5 kt)."""
from fractions import Fraction as F


def unit(voc):
    """The vocabulary's knot unit, 1 kt by default."""
    return F(str((voc or {}).get("knot_unit", 1)))


def knot_change(x, voc):
    """A cell's change between its two knots, on the unit: a whole number of
    knots for the whole-knot unit."""
    u = unit(voc)
    if u == 1:
        return int(round(F(x)))
    return int(round(F(x) / u)) * u


def on_unit(m, k, voc):
    """Knot k of the program a multiple of the unit (k a number, an integer
    count of units beside it); a knot fixed to a value keeps that value."""
    u = unit(voc)
    if u == 1:
        return
    m.integer[k] = 0
    if m.lb[k] == m.ub[k]:
        m.__dict__.setdefault("units", []).append((k, None, F(repr(float(m.lb[k])))))
        return
    z = m.var(m.names[k] + ".units", int(m.lb[k] / u) - 1, int(m.ub[k] / u) + 1)
    m.eq({k: 1, z: -float(u)}, 0)
    m.__dict__.setdefault("units", []).append((k, z, u))


def snap(m, sol):
    """The solution with every knot on the unit exactly (its count of units
    times the unit), so the rows decode to exact decimals."""
    if sol is not None:
        for k, z, u in m.__dict__.get("units", []):
            sol[k] = u if z is None else F(sol[z]) * u
    return sol


def ramps(voc, step, out, kinds):
    """The vocabulary's `unit_ramps` (a change a cell, a multiple of the unit)
    as ramp cells "V+0.5" and their cell kinds."""
    for d in voc.get("unit_ramps", []):
        d = F(str(d))
        if (d / unit(voc)).denominator != 1:
            raise ValueError("a ramp of %s kt a cell is off the knot unit %s" % (d, unit(voc)))
        if d != 0 and d / step not in out.values():
            name = "V%s%s" % ("+" if d > 0 else "-", _dec(abs(d)))
            out[name] = d / step
            kinds[name] = ((lambda d: lambda t: t * d / step)(d), d)


def _dec(x):
    from .speed_cells import dec
    return dec(x)
