"""Rows of the VR chart, flaps 0, as cells of the 5 degC grid: a free cell
is a whole-knot plateau (C), a rise (U) or a fall (D) of 1 kt over 5 degC
(the cell from 45 degC up: a plateau or a rise of 0.2 kt per degC); every
other stretch of a row (cubic steps, dips and bumps, the quartic, the
listed ramps and end pieces) is a fixed element kept as it stands."""
from fractions import Fraction as F

from chartgen.verify import degree, peval
from charts import speed_f00 as sp
from charts import v2_f00_rows as v2rows

FIFTH = F(1, 5)
GRID, N, cell_span = v2rows.GRID, v2rows.N, v2rows.cell_span  # knots -50 .. 45; cells 0 .. N


def piece_at(bp, pcs, x):
    k = 0
    while k < len(bp) and not (x < bp[k]):
        k += 1
    return pcs[k]


def _inside(bp, a, b):
    return [x for x in bp if (a is None or x > a) and (b is None or x < b)]


def free_kind(bp, pcs, c):
    """The kind C/U/D of cell c when the row is free there, else None."""
    a, b = cell_span(c)
    if _inside(bp, a, b):
        return None
    x = (a + 1) if b is None else (b - 1) if a is None else (a + b) / 2
    p = list(piece_at(bp, pcs, x)) + [F(0)] * 5
    d = degree(p)
    if d == 0:
        return "C" if p[0].denominator == 1 else None
    if d != 1 or c == 0:
        return None
    if peval(p, a).denominator != 1:
        return None
    if p[1] == FIFTH:
        return "U"
    if p[1] == -FIFTH and c < N:
        return "D"
    return None


class Element(v2rows.Element):
    """Fixed pieces [(a, b, coefs)] over the cells c0 .. c1 (value,
    internal breakpoints and degrees as for the V2 rows)."""

    def __init__(self, c0, c1, pieces, pinned=False):
        self.c0, self.c1, self.pinned = c0, c1, pinned
        self.pieces = []
        for a, b, p in pieces:  # equal neighbours are one piece
            p = list(p) + [F(0)] * (5 - len(p))
            if self.pieces and self.pieces[-1][2] == p:
                self.pieces[-1] = (self.pieces[-1][0], b, p)
            else:
                self.pieces.append((a, b, p))

    def edge(self, left):
        """(kind, coefs) of the element's first (left) or last piece as a
        free cell would see it: C, U, D or None."""
        p = list(self.pieces[0 if left else -1][2]) + [F(0)] * 5
        d = degree(p)
        if d == 0:
            return ("C" if p[0].denominator == 1 else None), p
        if d == 1 and p[1] == FIFTH:
            return "U", p
        if d == 1 and p[1] == -FIFTH:
            return "D", p
        return None, p


def clip_pieces(bp, pcs, a, b):
    """[(a', b', coefs)] of a row on [a, b] (None: unbounded)."""
    cuts = [a] + _inside(bp, a, b) + [b]
    out = []
    for lo, hi in zip(cuts, cuts[1:]):
        x = (lo + 1) if hi is None else (hi - 1) if lo is None else (lo + hi) / 2
        out.append((lo, hi, list(piece_at(bp, pcs, x))))
    return out


CUBIC_C3 = F("0.002666667")


def legit(piece):
    """A piece of the chart's vocabulary that the free cells cannot make."""
    a, b, p = piece
    d = degree(p)
    if d >= 3:
        return d == 4 or (a is not None and b is not None and b - a == 15 and p[3] == CUBIC_C3)
    if d == 2:
        return a is not None and b is not None and b - a in (10, 15) and p[1] == -p[2] * (a + b)
    if d == 1:
        return a is None or b is None or (b - a) % 5 != 0 or a not in GRID
    return p[0].denominator == 1 or a is None or b is None


def cell_of_start(a):
    """The cell that starts at a (None: cell 0)."""
    return 0 if a is None else GRID.index(a) + 1


def cell_of_end(b):
    """The cell that ends at b (None: the hot cell)."""
    return N if b is None or b > GRID[-1] else GRID.index(b)


class Row:
    """One row: free cells with reference kinds and knots, and elements."""

    def __init__(self, cid, bp, pcs, fixed=False):
        self.cid, self.fixed = cid, fixed
        self.dips = not fixed
        self.bp, self.pcs = list(bp), [list(p) for p in pcs]
        self.kind0 = {}
        self.elem = [None] * (N + 1)
        self.knot0 = [peval(piece_at(bp, pcs, g), g) for g in GRID]
        kinds = [None if fixed else free_kind(bp, pcs, c) for c in range(N + 1)]
        c = 0
        while c <= N:
            if kinds[c] is not None:
                self.kind0[c] = kinds[c]
                c += 1
                continue
            c1 = c
            while c1 + 1 <= N and kinds[c1 + 1] is None:
                c1 += 1
            self._element(c, c1)
            c = c1 + 1

    def _element(self, c0, c1, pieces=None, pinned=False):
        a, b = cell_span(c0)[0], cell_span(c1)[1]
        e = Element(c0, c1, pieces or clip_pieces(self.bp, self.pcs, a, b), pinned)
        for c in range(c0, c1 + 1):
            self.elem[c] = e
            self.kind0.pop(c, None)
        return e

    def replace(self, c0, c1, pieces, pinned=False):
        """A new element over cells c0..c1; cells of a cut element become
        free with the kind of their reference line where they can."""
        for c in range(c0, c1 + 1):
            old = self.elem[c]
            if old is not None:
                for cc in range(old.c0, old.c1 + 1):
                    self.elem[cc] = None
        self._element(c0, c1, pieces, pinned)
        self.split_elements()

    def dissolve(self, e, j):
        """Piece j of element e becomes free plateau cells; the pieces
        either side stay elements."""
        a, b, _ = e.pieces[j]
        for c in range(e.c0, e.c1 + 1):
            self.elem[c] = None
        for part in (e.pieces[:j], e.pieces[j + 1:]):
            if part:
                c0 = cell_of_start(part[0][0])
                c1 = cell_of_end(part[-1][1])
                self._element(c0, c1, part, e.pinned)
        self.split_elements()

    def free_dips(self):
        """Dips that no literal pins become cells of dip kinds (the program
        may keep them or place them elsewhere)."""
        again = True
        while again:
            again = False
            for e in self.elements():
                for j, (a, b, p) in enumerate(e.pieces):
                    if e.pinned or a is None or b is None:
                        continue
                    if degree(p) == 2 and p[2] > 0:
                        names = ["Qa", "Qb"] if b - a == 10 else ["Ra", "Rb", "Rc"]
                    elif degree(p) == 3 and b - a == 15 and p[3] > 0 and -30 <= a <= 30:
                        names = ["Sa", "Sb", "Sc"]
                    else:
                        continue
                    self.dissolve(e, j)
                    c = GRID.index(a) + 1
                    for k, t in enumerate(names):
                        self.kind0[c + k] = t
                    again = True
                    break
                if again:
                    break

    def dissolve_odd(self):
        """Pieces outside the chart's vocabulary (stray slopes, off-table
        cubics, uneven quadratics) become free cells."""
        again = True
        while again:
            again = False
            for e in self.elements():
                j = next((j for j, pc in enumerate(e.pieces) if not e.pinned and not legit(pc)), None)
                if j is not None:
                    self.dissolve(e, j)
                    again = True
                    break

    def dissolve_off_grid(self):
        """The cells holding a breakpoint off the 5 degC grid (left from an
        older design, not a listed ramp) become free, with every piece of
        the element over them; the rest of the element stays."""
        again = True
        while again:
            again = False
            for e in self.elements():
                x = next((x for x in e.internal_bps() if x not in GRID), None)
                if x is None or e.pinned:
                    continue
                a, b = cell_span(sum(1 for g in GRID if g < x))
                before = [p for p in e.pieces if a is not None and p[1] is not None and p[1] <= a]
                after = [p for p in e.pieces if b is not None and p[0] is not None and p[0] >= b]
                for c in range(e.c0, e.c1 + 1):
                    self.elem[c] = None
                for part in (before, after):
                    if part:
                        self._element(cell_of_start(part[0][0]), cell_of_end(part[-1][1]), part, e.pinned)
                self.split_elements()
                again = True
                break

    def split_elements(self):
        """Cells left without an element take a free kind (their reference
        line where it is one, else a plateau at the rounded knot)."""
        for c in range(N + 1):
            if self.elem[c] is None and c not in self.kind0:
                self.kind0[c] = free_kind(self.bp, self.pcs, c) or "C"

    def elements(self):
        out = []
        for e in self.elem:
            if e is not None and not any(e is x for x in out):
                out.append(e)
        return out

    def true_knot(self, i):
        """Knot i (at GRID[i], between cells i and i + 1) is not inside one element."""
        left, right = self.elem[i], self.elem[i + 1]
        return not (left is not None and left is right)

    def knot_links(self, i):
        """[(element, whole value at shift 0)] of the elements that end or
        start at knot i."""
        out = []
        if not self.true_knot(i):
            return out
        if self.elem[i] is not None:
            out.append((self.elem[i], int(sp.rnd(_left_value(self.elem[i], GRID[i]), 0))))
        if self.elem[i + 1] is not None:
            out.append((self.elem[i + 1], int(sp.rnd(self.elem[i + 1].value(GRID[i]), 0))))
        return out


def _left_value(e, x):
    """The element's value at its right end x (its last piece there)."""
    return peval(e.pieces[-1][2], x)
