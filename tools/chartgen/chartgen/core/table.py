"""A chart's table as the compiler sees it: the curves parsed from the
literals of its *_table.inc, evaluated in exact rational arithmetic."""
import os
import re
from fractions import Fraction as F

from . import catalogue, descriptor
from .poly import peval


class Table:
    """Curves parsed from the literals of a *_table.inc."""

    def __init__(self, path):
        text = open(path, encoding="utf-8").read()
        bps = {m.group(1): [F(x.strip()) for x in m.group(2).split(",")]
               for m in re.finditer(r"constexpr double kBp_(\w+)\[\] = \{([^}]*)\};", text)}
        pcs = {}
        for m in re.finditer(r"constexpr zarn::Piece kPc_(\w+)\[\] = \{(.*?)\n\};", text, re.S):
            pcs[m.group(1)] = [[F(v.strip()) for v in p.split(",")]
                               for p in re.findall(r"\{([^{}]*)\}", m.group(2))]
        groups = {}
        for m in re.finditer(r"constexpr zarn::Curve (\w+)\[\] = \{(.*?)\n\};", text, re.S):
            groups[m.group(1)] = re.findall(r"\{(kBp_\w+|\{\}), kPc_(\w+)\}", m.group(2))
        self.curves, self.order, self.below = {}, {}, set()
        self.others = {}
        for m in re.finditer(r'\{"([^"]+)", &(\w+)\[(\d+)\], zarn::SumOrder::(\w+)(, true)?\}', text):
            cid, g, i, order = m.group(1), m.group(2), int(m.group(3)), m.group(4)
            if m.group(5):
                self.below.add(cid)
            bpname, pname = groups[g][i]
            bp = bps[bpname[4:]] if bpname.startswith("kBp_") else []
            self.curves[cid] = (bp, pcs[pname])
            self.order[cid] = order

    @classmethod
    def of(cls, curves, order="HighFirst"):
        """A table over designed curves {cid: (bp, pieces)} (pieces padded to c4)."""
        tab = cls.__new__(cls)
        tab.curves = {c: (list(bp), [list(p) + [F(0)] * (5 - len(p)) for p in pcs]) for c, (bp, pcs) in curves.items()}
        tab.order = {c: order for c in curves}
        tab.below = set()
        tab.others = {}
        return tab

    def other(self, chart):
        """The table of another chart (a statement that compares the two):
        the shipped one, or the file named by ZARN_TABLE_<CHART> (a table
        not merged yet)."""
        if chart not in self.others:
            self.others[chart] = other_table(chart)
        return self.others[chart]

    def piece(self, cid, x):
        bp, pieces = self.curves[cid]
        if cid in self.below:  # descending greater-than tests: a breakpoint takes the piece below
            return pieces[sum(1 for b in bp if x > b)]
        k = 0
        while k < len(bp) and not (x < bp[k]):
            k += 1
        return pieces[k]

    def __call__(self, cid, x):
        x = F(x)
        return peval(self.piece(cid, x), x)


def other_table(chart):
    """Another chart's table: the shipped one, or the file named by ZARN_TABLE_<CHART>."""
    return Table(os.environ.get("ZARN_TABLE_" + chart.upper()) or os.path.join(catalogue.REPO, descriptor.load(chart).output))


def ends(tab, cid, lo, hi):
    """The curve's values at the ends of [lo, hi] as the evaluator gives
    them: an end on a breakpoint takes the piece above it (the piece below
    on a curve tested from the top), which the pieces between the cuts
    leave out there (they give its limit from inside the span)."""
    return [tab(cid, lo), tab(cid, hi)]



def subintervals(tab, cids, lo, hi):
    cuts = {lo, hi}
    for cid in cids:
        cuts |= {b for b in tab.curves[cid][0] if lo < b < hi}
    cuts = sorted(cuts)
    return list(zip(cuts[:-1], cuts[1:]))



def chart_table(cat, desc):
    """The chart's table with the curves it reads from another chart's table."""
    tab = Table(os.path.join(catalogue.REPO, desc.output if desc else cat["output"]))
    for other in cat.get("shared", []):
        more = Table(os.path.join(catalogue.REPO, catalogue.load(other)["output"]))
        for cid, curve in more.curves.items():
            tab.curves.setdefault(cid, curve)
            tab.order.setdefault(cid, more.order[cid])
        tab.below |= more.below
    return tab
