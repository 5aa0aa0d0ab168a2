"""VR, flaps 0: reshaping a designed table piece by piece. Every move keeps
each statement that held before it (checked on the curves it touches, in
exact rationals) and is taken only when it brings the table nearer to the
stated structure."""
from fractions import Fraction as F

from chartgen import verify
from chartgen.verify import degree, peval
from charts import speed_f00 as sp

ZERO = [F(0)] * 5


def pad(p):
    return list(p) + [F(0)] * (5 - len(p))


def lin(v0, x0, slope):
    """The linear piece through (x0, v0) with the slope."""
    return pad([F(v0) - F(slope) * x0, F(slope)])


def const(v):
    return pad([F(v)])


class Search:
    def __init__(self, cat, design, mod):
        self.cat, self.mod = cat, mod
        self.tab = verify.Table.of({c: (bp, [pad(p) for p in pcs]) for c, (bp, pcs) in design.items()})
        self.index = {}
        for s in cat["statements"]:
            if s["kind"] in ("census", "shape") or s["kind"] == "cross_largest":
                continue
            for c in touched(s):
                self.index.setdefault(c, []).append(s)
        self.frozen = {s["curve"] for s in cat["statements"] if s["kind"] == "shape" and s.get("given")}
        self.held = set()
        for c, ss in self.index.items():
            for s in ss:
                if id(s) not in self.held and self.ok(s, c):
                    self.held.add(id(s))

    def ok(self, s, c):
        if s["kind"] == "continuity":
            s = dict(s, curves=[c])
        try:
            return verify.check(s, self.tab, self.mod)[0]
        except (ZeroDivisionError, KeyError, IndexError):
            return False

    def value(self, c, x):
        return self.tab(c, x)

    def attempt(self, changes, gain=None):
        """Apply {curve: (bp, pieces)}; keep it when no held statement on those
        curves breaks (and gain(), if given, says the move helps)."""
        self.blocked = None
        if self.frozen & set(changes):
            self.blocked = {"id": "given", "kind": "shape"}
            return False
        old = {c: self.tab.curves[c] for c in changes}
        self.tab.curves.update(changes)
        newly = []
        for c in changes:
            for s in self.index.get(c, []):
                good = self.ok(s, c)
                if id(s) in self.held and not good:
                    self.tab.curves.update(old)
                    self.blocked = s
                    return False
                if good and id(s) not in self.held:
                    newly.append(id(s))
        if gain is not None and not gain():
            self.tab.curves.update(old)
            return False
        self.held.update(newly)
        return True


def touched(s):
    k = s["kind"]
    if k == "combo":
        return [t["curve"] for t in s["terms"]]
    if k == "order":
        return [s["upper"], s["lower"]]
    if k == "continuity":
        return s["curves"]
    if k == "entry":
        return [sp.cid(b, s2) for b in sp.BANDS for s2 in sp.SLOTS]
    if "curve" in s:
        return [s["curve"]]
    if "a" in s:
        return [s["a"], s["b"]]
    if "band" in s:
        return [sp.cid(int(s["band"]), k2) for k2 in sp.SLOTS]
    return []


# --- editing one curve --------------------------------------------------------

def split_at(curve, x):
    """The curve with x a breakpoint (the piece there continued on both sides)."""
    bp, pcs = curve
    if x in bp:
        return list(bp), list(pcs)
    k = sum(1 for b in bp if b < x)
    return bp[:k] + [x] + bp[k:], pcs[:k + 1] + [pcs[k]] + pcs[k + 1:]


def replace(curve, a, b, inner_bp, pieces):
    """The curve with [a, b) replaced by `pieces` (breakpoints a, inner, b);
    b None: from a to the end."""
    bp, pcs = split_at(curve, a)
    if b is not None:
        bp, pcs = split_at((bp, pcs), b)
    i = bp.index(a)
    j = bp.index(b) if b is not None else len(bp)
    new_bp = bp[:i + 1] + list(inner_bp) + bp[j:]
    new_pcs = pcs[:i + 1] + [pad(p) for p in pieces] + pcs[j + 1:]
    return new_bp, new_pcs


def piece_index(curve, x):
    bp, _ = curve
    return sum(1 for b in bp if not (x < b))


def is_flat_on(curve, a, b):
    """Constant (one value) on [a, b]."""
    bp, pcs = curve
    i, j = piece_index(curve, a), piece_index(curve, b - F(1, 1000))
    v = None
    for k in range(i, j + 1):
        p = pcs[k]
        if degree(p) != 0 or (v is not None and p[0] != v):
            return None
        v = p[0]
    return v


def plain_on(curve, a, b):
    """Only constant and linear pieces on [a, b]."""
    bp, pcs = curve
    i, j = piece_index(curve, a), piece_index(curve, b - F(1, 1000))
    return all(degree(pcs[k]) <= 1 for k in range(i, j + 1))


def route(curve, u, w, grid):
    """Pieces from some grid point a < u to u that take the curve from its
    whole value at a to w at u by plateaus and ramps of the vocabulary
    (+0.2 kt/degC over 5, 10 or 15 degC, -0.2 over 5), the ramps last.
    Returns (a, inner breakpoints, pieces) or None."""
    pts = sorted(g for g in grid if g <= u)
    for i in range(len(pts) - 1, -1, -1):
        a = pts[i]
        if a == u:
            va = curve_left(curve, u)
            if va == w:
                return a, [], []
            continue
        if not plain_on(curve, a, u):
            return None
        va = curve_value(curve, a)
        if va.denominator != 1:
            continue
        d = w - va
        seg = pts[i:]
        spans = [(seg[k], seg[k + 1]) for k in range(len(seg) - 1)]
        plan, left = [], d
        for lo, hi in reversed(spans):
            step = (hi - lo) / 5 if left > 0 else (-1 if hi - lo == 5 else 0)
            if left != 0 and abs(step) <= abs(left) and step != 0 and (step > 0) == (left > 0):
                plan.append((lo, hi, step))
                left -= step
            else:
                plan.append((lo, hi, 0))
        if left != 0:
            continue
        plan.reverse()
        pieces, v = [], va
        for lo, hi, step in plan:
            pieces.append(lin(v, lo, step / (hi - lo)) if step else const(v))
            v += step
        return a, [hi for _, hi, _ in plan[:-1]], pieces
    return None


def curve_value(curve, x):
    bp, pcs = curve
    return peval(pcs[piece_index(curve, x)], x)


def curve_left(curve, x):
    """The value at x of the piece below x."""
    bp, pcs = curve
    return peval(pcs[sum(1 for b in bp if b < x)], x)


def with_tail(curve, u, piece, grid):
    """The curve reaching the whole knot nearest the piece's value at u by
    vocabulary ramps and going on as the piece from u."""
    w = sp.rnd(peval(piece, u), 0)
    r = route(curve, u, w, grid)
    if r is None:
        return None
    a, inner, pieces = r
    if a == u:
        return replace(curve, u, None, [], [piece])
    return replace(curve, a, None, inner + [u], pieces + [piece])


def with_head(curve, x, piece):
    """The curve with the given first piece below its breakpoint x."""
    bp, pcs = split_at(curve, x)
    k = bp.index(x)
    return bp[k:], [pad(piece)] + pcs[k + 1:]
