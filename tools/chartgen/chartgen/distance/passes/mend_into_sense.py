"""Shipped rows mended into a chart's own sense statements (`statements.physical_sense`).

A chart designed from its shipped table (`"seed": "shipped"`) whose
descriptor's `sense` key also says `"mend": true`, and whose shipped rows
miss nothing but its sense statements (`CHART.sense.rises`,
`CHART.sense.bands`), is not designed again (`seeded.seeded` calls `seeded`):

- a row that falls by more than `over` ft outside its free spans has the
  fall taken out by the moves of `remove_dips` (an inner quadratic under
  it eased towards the chord between its knots, a knot inside it moved
  towards the chord of its neighbours, the two knots of a piece holding a
  stated value moved so as to keep it; the rows of a stated order it
  breaks moved along), the whole fall wherever a move gets there, else as
  much of it as the moves take;
- then the rows out of a stated order by more than it allows (the bands'
  order among them) are moved by `move_into_other_bounds.ordered`, the upper row
  of the pair first (a distance raised rather than the one beneath
  lowered), towards the middle of the rows beside it or just inside the
  order against the pair's other row, with the rows tying them where the
  descriptor also says `"orders_joint": true`;
- and the falls once more, where the moves for the orders made new ones;
- where the `sense` key also says `"chains": true`, the pairs still out of
  the bands' order laid again together by the chains' program
  (`lay_rows_back_into_band_order`).

Where the chart's wet-against-dry statement (`CHART.sense.dry`) is missed
too, the rows below the dry chart's same rows are raised first, each at
the degree where it lies lowest against its bound, by the lift's moves
(`move_into_other_bounds`), in passes until none moves.

Every move is kept only where every statement that held on the rows it
changes still holds (a sense statement over many rows read on the changed
rows alone), so a row that rose keeps rising and a pair in order stays so.
What is left is printed. Charts without the key are designed as before."""
from fractions import Fraction as F

from ...core import descriptor
from ..decimals import literal_on_decimals
from .adjust_on_lattice import COEFS
from .remove_dips import DipMoves
from ...statements.shared import falls_outside, outside_at


def wanted(charts):
    return any(descriptor.exists(c) and descriptor.load(c).data.get("sense", {}).get("mend") for c in charts)


def seeded(charts, shipped, missed):
    """{chart: {curve: pieces}}: the shipped rows mended into the sense statements, where the descriptor asks and
    every statement missed (`missed`: ids) is a sense statement; else None."""
    from . import lay_whole_rows_again
    if lay_whole_rows_again.wanted(charts) and missed and lay_whole_rows_again.seeks(charts, missed):
        # whole rows laid again together by one program, in place of the moves
        rows = {c: pcs for chart in charts for c, pcs in shipped[chart].items()}
        rows = lay_whole_rows_again.laid(charts, rows, missed)
        return {chart: {c: rows[c] for c in shipped[chart]} for chart in charts}
    if not wanted(charts) or not missed or not all(".sense." in sid for sid in missed):
        return None
    from . import move_into_other_bounds as L
    rows = {c: pcs for chart in charts for c, pcs in shipped[chart].items()}
    rows = risen(charts, rows)
    dry = [sid for sid in missed if sid.endswith(".sense.dry")]
    if dry:
        rows = dried(charts, rows, dry)
    rows, left = L.ordered(charts, rows, only=_beyond, inside=True, up_first=True)
    for line in left:
        print("  still out of order: %s" % line, flush=True)
    rows = risen(charts, rows)
    from . import lay_rows_back_into_band_order
    if lay_rows_back_into_band_order.wanted(charts):  # rows still below the band beneath laid again together
        rows = lay_rows_back_into_band_order.chained(charts, rows)
    return {chart: {c: rows[c] for c in shipped[chart]} for chart in charts}


def dried(charts, rows, ids, passes=8, no_worse=False):
    """The rows ({curve: [{c0..: literal}]}) below the dry chart's same rows (the `cross_between` statements
    `ids`) raised into their bound, each at its lowest place against it, where the lift's moves get there (with
    `no_worse`, a pending bound too, no pending order or rising statement left further out)."""
    from .. import against_other_chart
    from . import row_moves as L
    d = L.DesignRows(charts)
    f = L.CheapestFirstFinish(d, rows)
    if no_worse:
        L.no_worse(f, d)
    start = {c: list(pcs) for c, pcs in f.rows.items()}
    want = {}
    for s in d._st("cross_between", pending=no_worse):  # a pending bound too, where the moves hold what is pending
        if s["id"] not in ids:
            continue
        dry, free = L.OtherCharts.of(s["chart"]), outside_at(s)
        for a, b in against_other_chart.compared(s):
            if not free(a):
                for x in [x for x in against_other_chart.bound_temperatures(s) if not free(a, x)]:
                    lo = dry(b, x) - F(s["max"]) - F(s.get("tol", "0"))
                    want[(a, x)] = max(lo, want.get((a, x), lo))
    for _ in range(passes):
        worst = {c: w for c, w in _below(f, want).items() if c in d.bp}
        moved = sum(L.moved_inside(f, d, c, x, v, lo, None) for c, (x, v, lo) in sorted(worst.items(), key=_highest))
        print("  dry pass: %d of %d rows below the dry ones moved" % (moved, len(worst)), flush=True)
        if not moved:
            break
    for c, (x, v, lo) in sorted(_below(f, want).items()):
        print("  still below the dry row: %s %.1f ft at %s" % (c, float(lo - v), float(x)), flush=True)
    moved = {c for c in f.rows if f.rows[c] != start[c]}
    return {c: [{k: literal_on_decimals(p[k]) for k in COEFS} for p in pcs] if c in moved else rows[c]
            for c, pcs in f.rows.items()}


def _below(f, want):
    tab, out = f.table(), {}
    for (c, x), lo in want.items():
        if c in tab.curves:
            v = tab(c, x)
            if v < lo and (c not in out or v - lo < out[c][1] - out[c][2]):
                out[c] = (x, v, lo)
    return out


def _highest(item):
    """The highest band and heaviest row first, as the lift raises rows."""
    from .row_moves import band_and_slot
    band, slot = band_and_slot(item[0])
    return -band, slot


def _beyond(s, item):
    """A pair out of its order by more than the statement allows (a sense statement's `allow`)."""
    return item[3] > F(s.get("allow", "0"))


def risen(charts, rows):
    """The rows ({curve: [{c0..: literal}]}) with their falls outside the free spans of a `rises` statement taken
    out where the moves get there."""
    from . import row_moves as L
    d = L.DesignRows(charts)
    f = L.CheapestFirstFinish(d, rows)
    start = {c: list(pcs) for c, pcs in f.rows.items()}
    m = _Falls(f, d)
    m.run()
    for line in m.notes:
        print("  still falls: %s" % line, flush=True)
    moved = {c for c in f.rows if f.rows[c] != start[c]}
    return {c: [{k: literal_on_decimals(p[k]) for k in COEFS} for p in pcs] if c in moved else rows[c]
            for c, pcs in f.rows.items()}


class _Falls(DipMoves):
    """The dips' mender with a `rises` statement's falls for the dips that offend."""

    def __init__(self, f, d):
        self.rises = {}
        for s in d._st("rises", pending=True):
            for c in s["curves"]:
                self.rises.setdefault(c, s)
        key = {"over": "0", "window": ["-50", "50"]}
        super().__init__(f, d, key, [c for c in self.rises if c in d.bp])
        self.falls = {}  # the stated falls are the statement's free spans, not the dips' own reading

    def dips(self, tab, c):
        s = self.rises.get(c)
        if s is None:
            return []
        self.lo, self.hi = F(s["lo"]), F(s["hi"])
        return super().dips(tab, c)

    def offending(self, tab, c):
        s = self.rises.get(c)
        if s is None:
            return []
        return [(r[1] - r[3], r, True) for r in falls_outside(tab, dict(s, curves=[c])).get(c, [])]
