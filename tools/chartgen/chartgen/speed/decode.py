"""A solved band program read back into rows of breakpoints and pieces."""
from fractions import Fraction as F

from . import vocabulary
from .constraints import counts_by_form


class Decoding:
    """The Designer's reading of a solution (a part of the Designer)."""

    # --- the solution as pieces --------------------------------------------------------
    def decode(self, cid, sol):
        row, v, xs = self.rows[cid], self.rv[cid], self.xs
        if v is None:
            return row.given
        n = len(xs)
        k = {i: F(sol[var]) for i, var in v["k"].items()}
        out = []  # (a, b, coefs)
        c = 0
        while c <= n:
            a = None if c == 0 else xs[c - 1]
            if c in v["cellfix"]:
                c += 1
                continue
            if c == 0:
                head = counts_by_form.head_of(v, sol, row.head)
                out.append((None, xs[0], [k[0] - head * xs[0], head, 0, 0, 0]))
            elif c == n:
                s = next(s for s, b in v["tail"].items() if sol[b] > 0.5)
                if isinstance(s, tuple):
                    sl = F(s[2]) / (s[1] - a)
                    out.append((a, s[1], [k[n - 1] - sl * a, sl, 0, 0, 0]))
                    out.append((s[1], None, [k[n - 1] + s[2], 0, 0, 0, 0]))
                else:
                    out.append((a, None, [k[n - 1] + self._tail(row, s, 0), s, 0, 0, 0]))
            else:
                t = next(t for t, b in v["K"][c].items() if sol[b] > 0.5)
                b = xs[c]
                if t == "C":
                    out.append((a, b, [k[c - 1], 0, 0, 0, 0]))
                elif t in self.ramp_kinds:
                    sl = self.ramp_kinds[t]
                    out.append((a, b, [k[c - 1] - sl * a, sl, 0, 0, 0]))
                elif t[0] == "X":
                    lo, hi = next((lo, hi) for lo, hi, pats, vs, centred in row.shifted if lo <= a < hi)
                    out.append((lo, hi, self._shifted_poly(row, a, k[xs.index(lo)], int(t[1:]))))
                    c = xs.index(hi) + 1
                    continue
                elif t[1] == "a":
                    if t[0].upper() == self.cubic_letter:
                        hi = a + self.cubic_span
                        sign = 1 if t[0] == self.cubic_letter else -1
                        out.append((a, hi, self.cubic(a + self.cubic_span / 2, k[c - 1] + sign, sign)))
                    elif t[0] in self.bends:
                        hi = a + self.dip_letters[t[0]]
                        out.append((a, hi, self._element(t[0], a, k[c - 1])))
                    else:
                        span = self.dip_letters[t[0]]
                        depth = vocabulary.dip_depth(self.voc, span) * (-1 if t[0].islower() else 1)
                        hi = a + span
                        out.append((a, hi, vocabulary.quad_dip(a, hi, k[c - 1], depth) + [F(0), F(0)]))
                    c = xs.index(hi) + 1
                    continue
            c += 1
        out += row.fixed
        out.sort(key=lambda p: (p[0] is not None, p[0] or 0))
        merged = []
        for a, b, p in out:
            p = [F(x) for x in p] + [F(0)] * (5 - len(p))
            if merged and merged[-1][2] == p:
                merged[-1] = (merged[-1][0], b, p)
            else:
                merged.append((a, b, p))
        return [p[1] for p in merged[:-1]], [p[2] for p in merged]
