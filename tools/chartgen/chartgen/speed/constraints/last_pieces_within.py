"""Last pieces that start within a stated stretch, for the speed designer.

A `placement` whose rules select every one of its rows' last pieces by
where they start (`position` "last" with a `start` bin, `count` the number
of its curves) holds row by row in a band's program: each row's last
breakpoint lies in the bin (no breakpoint after it, one at or after its
lower end: a knot, a fixed piece's end or a ramp to an off-grid breakpoint)
and, where the rule lists degrees, an end line of another degree is not
chosen. A `form_counts` over rows of the band whose forms are all end
lines (`hi` null) from the band's last knot, matched on their slopes, and
whose counts add up to its rows (the last pieces from 35 degC with the
coefficients 0.33333 or 0.66667) holds row by row too: each of its rows
ends in a line of one of those slopes from there."""
from fractions import Fraction as F

from ...statements.shared import in_bin


def _rules(st, curves):
    for s in st("placement"):
        for r in s["rules"]:
            sel = r.get("select", {})
            if sel.get("position") == "last" and "start" in sel and r.get("count") == len(s["curves"]) \
                    and set(sel) <= {"position", "start"}:
                yield [c for c in s["curves"] if c in curves], sel["start"], r.get("degrees")


def _end_forms(st, curves, last):
    for s in st("form_counts"):
        fs = s["forms"]
        if not all(c in curves for c in s["curves"]) or sum(f.get("count", 0) for f in fs) != len(s["curves"]) or \
                any(f.get("degree") != 1 or "hi" not in f or f["hi"] is not None or f.get("lo") is None or
                    F(f["lo"]) != last or set(f.get("match", {})) != {"c1"} for f in fs):
            continue
        yield s["curves"], {F(v) for f in fs for v in (f["match"]["c1"] if isinstance(f["match"]["c1"], list)
                                                        else [f["match"]["c1"]])}


def hold(d, st, curves):
    """The rules as constraints of `d`'s band program (its rows' variables made)."""
    m, xs = d.m, d.xs
    for cs, slopes in _end_forms(st, curves, xs[-1]) if xs else ():
        for c in cs:
            v = d.rv.get(c)
            if v is None:
                continue
            for t, z in v["tail"].items():
                if isinstance(t, tuple) or t not in slopes:
                    m.fix(z, 0)
    for cs, b, degrees in _rules(st, curves):
        for c in cs:
            v = d.rv.get(c)
            if v is None:
                continue
            late = {}
            const = any(in_bin(x, b) for x in v["fixed_bp"])
            for i, x in enumerate(xs):
                bp = v["bp"][i]
                if bp is None:
                    continue
                if not in_bin(x, b) and ("from" not in b or x >= F(b["from"])):
                    m.fix(bp, 0)  # a breakpoint after the stretch
                elif in_bin(x, b):
                    late[bp] = 1
            for t, z in v["tail"].items():
                if isinstance(t, tuple):  # a ramp to an off-grid breakpoint, level from there
                    if in_bin(t[1], b):
                        late[z] = late.get(z, 0) + 1
                    else:
                        m.fix(z, 0)
                elif degrees is not None and (0 if t == 0 else 1) not in degrees:
                    m.fix(z, 0)
            if not const:
                m.add(late, 1)
