"""A chart's rows still below the band beneath laid again together, by the
chains' program, after the sense mend's moves.

Where a band's rows run on long end lines held together by its stated
greatest value, the stated crossings of its rows and the margins between
them, raising one row's end line or lowering the one beneath crosses a
neighbour, so the single moves of `move_into_other_bounds.ordered` leave the pair out
of order. A chart whose descriptor's `sense` key says `"chains": true`
(besides `"mend": true`) has, after those moves (one call in
`mend_into_sense.seeded`), its own rows laid again by the program of
`lay_end_lines_together` (each row's end line changed by a line, the piece before it
turned about its far knot): every statement on the rows that holds now is
held, the `bands` pairs in order held at least as they lie now (never lower
than their order, nor lower than they are where they lie in the allowed
reversal), and the pairs out of order by more than the allowance are sought
(a miss costing `MISS` per ft). The rows are kept only where every statement that held on them still holds.
Charts without the key are mended as before."""
from fractions import Fraction as F

from ...verify import verifier
from . import lay_end_lines_together as C
from .adjust_on_lattice import COEFS
from ..decimals import literal_on_decimals
from .mend_unmet import Mend

MISS = 1000.0  # cost per ft of a pair left out of order at a sample
ROUNDS = 4     # programs a pair, each with the places the one before left out of order
PASSES = 4     # over the pairs out of order


def wanted(charts):
    from ...core import descriptor
    return any(descriptor.exists(c) and descriptor.load(c).data.get("sense", {}).get("chains") for c in charts)


def chained(charts, rows):
    """The rows ({curve: [{c0..: literal}]}) with the own rows laid again by the chains' program where the
    pairs of a `bands` statement lie out of order by more than it allows."""
    from .row_moves import DesignRows
    d = DesignRows(charts)
    m = Mend(d, rows)
    own = {c for chart in charts if _asks(chart) for c in own_rows(d, chart)}
    for s in d._st("pair_order", pending=True):
        if not s["id"].endswith(".sense.bands"):
            continue
        notes = _lay(m, s, own)
        for line in notes:
            print("  %s" % line, flush=True)
    return {c: [{k: literal_on_decimals(p[k]) for k in COEFS} for p in pcs] for c, pcs in m.rows.items()}


def _asks(chart):
    from ...core import descriptor
    return descriptor.exists(chart) and descriptor.load(chart).data.get("sense", {}).get("chains")


def own_rows(d, chart):
    from ...statements import catalogue
    return set(catalogue.shapes(catalogue.load(chart)))


def split_by_allowance(s, tab):
    """(held, short): the statement narrowed to its pairs in order within its allowance, and to the others."""
    held, short = [], []
    for pair in s["pairs"]:
        one = dict(s, pairs=[pair], exceptions=[e for e in s.get("exceptions", []) if e["pair"] == pair])
        (held if verifier.check(one, tab, None)[0] else short).append(pair)
    pick = lambda ps: dict(s, pairs=ps, exceptions=[e for e in s.get("exceptions", []) if e["pair"] in ps])
    return dict(pick(held), id=s["id"] + ".held"), dict(pick(short), id=s["id"] + ".short")


def _lay(m, s, own):
    """Each pair out of order laid again with the rows next to it (`_near`), one program a pair, the pairs
    of the lowest bands first, in passes (`PASSES`) while some pair comes closer; a pair's rows kept only
    where nothing that held breaks."""
    notes = []
    for _ in range(PASSES):
        short = split_by_allowance(s, m.table())[1]
        before = sum(order_deficit(m, narrowed_to_pair(short, pr)) for pr in short["pairs"])
        for pair in short["pairs"]:
            one = narrowed_to_pair(short, pair)
            if _short_count(m, one) == 0:  # brought into order by a pair laid before it
                continue
            notes.append("%s over %s: %s" % (pair[0], pair[1], _pair(m, s, one, _near(m, pair, own))))
        if sum(order_deficit(m, narrowed_to_pair(short, pr)) for pr in short["pairs"]) >= before - 1:
            break
    return notes


def narrowed_to_pair(s, pair):
    return dict(s, pairs=[pair], exceptions=[e for e in s.get("exceptions", []) if e["pair"] == pair])


def _near(m, pair, own):
    """The pair's rows, the rows of the next three heavier and lighter weights in their bands, and the same slot
    of the bands above and beneath each, the chart's own and free only."""
    out = []
    for c in pair:
        band, slot = c.split(".")
        for k in (0, -1, 1, -2, 2, -3, 3):
            out.append("%s.s%02d" % (band, int(slot[1:]) + k))
    for c in pair:
        band, slot = c.split(".")
        out += ["b%05d.%s" % (int(band[1:]) + step, slot) for step in (1000, -1000)]
    return [c for c in dict.fromkeys(out) if c in m.rows and C.end_line_free(m, c, own)]


def _pair(m, s, one, group):
    tab = m.table()
    held = split_by_allowance(s, tab)[0]
    changes, p = None, None
    for _ in range(ROUNDS):
        p = C.EndLineProgram(m, group)
        p.extra = getattr(m, "_chain_places", {})
        C.statements_as_constraints(p, m)
        _floor(p, held, tab)
        _kept(p, m, tab)
        held_as_now(p)
        sought_in_order(p, one)
        changes = p.solve(soft=lambda tag: MISS if tag == one["id"] else None)
        if not changes or not C.places_out_of_order(m, p, changes):
            break
    if not changes:
        return "not laid again (%s)" % (p.status[1].split(".")[0] if p else "no free row")
    before = _short_count(m, one), order_deficit(m, one)
    m.sts.append((held, None))  # kept only where the pairs in order stay so
    for c in {c for pr in held["pairs"] for c in pr}:
        m.by.setdefault(c, set()).add(len(m.sts) - 1)
    broken = C.broken_statements(m, changes)
    kept = not broken and order_deficit(m, one, changes) < before[1] and m.attempt(changes)
    m.sts.pop()
    for c in list(m.by):
        m.by[c].discard(len(m.sts))
    if not kept:
        return "not laid again (%s)" % ("it breaks " + ", ".join(broken) if broken else "no closer")
    return "%d rows laid again (%s), %s" % (len(changes), ", ".join(sorted(changes)),
                                           "in order" if not _short_count(m, one) else
                                           "still %.0f ft below" % order_deficit(m, one))


def order_deficit(m, one, changes=None):
    """How far the pair lies below its order at its worst place (with `changes` applied, for the look)."""
    from ...statements.shared import least_diff
    keep = {c: m.rows[c] for c in changes or {}}
    m.rows.update(changes or {})
    tab = m.table()
    up, low = one["pairs"][0]
    d = min(least_diff(tab, up, low, a, b) for a, b in ordered_spans(one, [up, low]))
    m.rows.update(keep)
    return float(max(-d, 0))


def _unmet(m, p, tab):
    tags = set(p.tags)
    return [s["id"] for s, mod in m.sts if s["id"] in tags and not C.holds_unless_given(s, mod, tab)]


def _short_count(m, short):
    tab = m.table()
    return sum(1 for pair in short["pairs"] if not verifier.check(dict(short, pairs=[pair], exceptions=[
        e for e in short.get("exceptions", []) if e["pair"] == pair]), tab, None)[0])


def ordered_spans(s, pair):
    lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s.get("tol", "0"))
    e = next((e for e in s.get("exceptions", []) if e["pair"] == pair), None)
    if e is None:
        return [(lo, hi)]
    out = [(lo, F(e["from"]) - tol)]
    if "to" in e and F(e["to"]) + tol < hi:
        out.append((F(e["to"]) + tol, hi))
    return [(a, b) for a, b in out if a < b]


def _floor(p, s, tab):
    """A pair in order stays at or above its order, or where it lies in the allowed reversal, no lower."""
    p.tag = s["id"]
    for up, low in (list(x) for x in s["pairs"]):
        for a, b in ordered_spans(s, [up, low]):
            for x in p.samples([up, low], a, b):
                p.add([(up, x, 1), (low, x, -1)], min(F(0), tab(up, x) - tab(low, x)))


def _kept(p, m, tab):
    """What the chains' program does not read itself, held on the group's rows: a whole value at a stated
    temperature stays where it is, a listed constant on a row stays (the row keeps it on both pieces it
    changes), an order with a margin keeps its margin (or the difference it has, where less), and a row
    rises at least as it rises now between the samples of its changed pieces (or falls no more)."""
    group = set(p.rows)
    for s, _ in m.sts:
        p.tag = s["id"]
        if s["kind"] == "whole_grid" and "step" not in s and not s.get("breakpoints"):
            for c in sorted(group & set(s["curves"])):
                for x in s.get("at", []):
                    v = tab(c, F(x))
                    p.add([(c, F(x), 1)], v, v)
        elif s["kind"] == "coef_examples" and s.get("coef") == "c0":
            listed = {F(v) for v in s["values"]}
            for c in sorted(group & set(s["curves"])):
                r = p.rows[c]
                if r.row[-1]["c0"] in listed:
                    p.lhs.append({p.index[c]: 1})
                elif len(r.row) >= 2 and r.row[-2]["c0"] in listed:
                    p.lhs.append({p.index[c] + 2: 1})
                else:
                    continue
                p.tags.append(s["id"])
                p.lo.append(0.0)
                p.hi.append(0.0)
        elif s["kind"] == "order" and group & {s["upper"], s["lower"]}:
            up, low, margin = s["upper"], s["lower"], F(s.get("margin", "0"))
            for x in p.samples([up, low], F(s["lo"]), F(s["hi"])):
                p.add([(up, x, 1), (low, x, -1)], min(margin, tab(up, x) - tab(low, x)))
    p.tag = "rises"
    for c in sorted(group):
        xs = p.samples([c], F(-50), F(50))
        for a, b in zip(xs, xs[1:]):
            p.add([(c, b, 1), (c, a, -1)], min(F(0), tab(c, b) - tab(c, a)))


def held_as_now(p):
    """Each constraint so far met by the rows as they are (no change): a statement held within what its check
    reads but closer than the program's strict sides (`lay_end_lines_together.EPS`) is held where it lies."""
    p.lo = [min(v, 0.0) for v in p.lo]
    p.hi = [max(v, 0.0) for v in p.hi]


def sought_in_order(p, s, apart=0):
    """A pair out of order by more than the allowance: in order (`apart` ft apart at the samples, so that two
    rows that come to touch do not cross between them), at a cost per ft missed."""
    p.tag = s["id"]
    for up, low in (list(x) for x in s["pairs"]):
        for a, b in ordered_spans(s, [up, low]):
            for x in p.samples([up, low], a, b):
                p.add([(up, x, 1), (low, x, -1)], apart)
