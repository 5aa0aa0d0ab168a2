"""Degrees the distance designer's fit takes from the statements.

Degrees stated piece by piece (`piece_degree`: the piece from breakpoint x
of a row is of this degree): each such piece keeps its stated degree, and
the counts by degree do not change it. With the descriptor's
`span_degrees`, so does a piece a `piece_span` states between two
neighbouring breakpoints of the row.

Pieces of a stated degree on both sides of listed breakpoints
(`degree_beside`, such as "the same linear piece holds on both sides"):
`degrees(design, deg, fixed)` gives them that degree in the fit, before the
fit chooses the other pieces' degrees to meet the chart's counts.

End slopes a stated coefficient cannot take.

The designer gives a listed slope (`coef_examples` of c1) that no given
piece holds to the free last piece whose fitted slope is nearest it. A last
piece with two stated values of its own has its slope fixed by them: where
that slope and the listed one differ by more than the values' tolerances
allow, the listed slope cannot stand there, and the row is no candidate.
A chart asks for it with `"near_values": true` in its descriptor's `lattice`
key (see `lattice_decimals`); other charts choose as before."""
from fractions import Fraction as F


def stated_degrees(design, deg, fixed):
    """Set and fix the degree of every piece a `piece_degree` states; with a
    descriptor's `span_degrees`, of every piece a `piece_span` states too
    (the piece from its lo to its hi, where they are neighbouring
    breakpoints of the row)."""
    for s in design._st("piece_degree"):
        c = s["curve"]
        if c not in design.bp:
            continue
        i = 0 if s["x"] is None else design.bp[c].index(F(s["x"])) + 1
        deg[c][i] = int(s["degree"])
        fixed.add((c, i))
    if not any(d.data.get("span_degrees") for d in design.descs):
        return
    for s in design._st("piece_span"):
        c, bp = s["curve"], design.bp.get(s["curve"])
        if bp is None or "degree" not in s or F(s["lo"]) not in bp:
            continue
        i = bp.index(F(s["lo"])) + 1
        if i < len(bp) and bp[i] == F(s["hi"]):
            deg[c][i] = int(s["degree"])
            fixed.add((c, i))


def degrees(design, deg, fixed):
    for s in design._st("degree_beside"):
        for c, x in s["at"]:
            if c not in design.bp:
                continue
            i = design.bp[c].index(F(x))
            for j in (i, i + 1):
                deg[c][j] = s["degree"]
                fixed.add((c, j))


def slope_ruled_out(design, c, v):
    """True where row c's stated values beyond its last breakpoint fix its
    end slope away from v."""
    bp = design.bp.get(c)
    if not bp or not design.descs[0].data.get("lattice", {}).get("near_values"):
        return False
    top = bp[-1]
    pts = sorted((F(s["x"]), F(s["value"]), F(s.get("tol", "0"))) for s in design._st("value")
                 if s.get("curve") == c and F(s["x"]) >= top)
    if len(pts) < 2:
        return False
    (x1, v1, t1), (x2, v2, t2) = pts[0], pts[-1]
    if x2 == x1:
        return False
    return abs((v2 - v1) / (x2 - x1) - F(v)) > (t1 + t2) / (x2 - x1)
