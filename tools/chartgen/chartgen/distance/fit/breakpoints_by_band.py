"""Breakpoints of rows that a sheet states only band by band: the
breakpoints each band's curves use, the fewest and most a curve has, the
last breakpoint of some rows, the chart's pieces in all.

`census_shapes(cat, order)` gives a shape statement for every curve of a
band census (`bp_union`, `bp_count`) that has none: each row's breakpoints
a subset of its band's, from its stated first to its last breakpoint (the
rows whose last one is not stated between their stated neighbours', never
later than a lighter row's), holding every place a statement names on the
row (a given piece's ends and nothing inside it, a step, a repeated
polynomial, a census's required breakpoints); each band's fewest and most reached, every breakpoint of the
band used (a band counting one polynomial across a breakpoint as one piece
gets a piece more for each such place on its rows; with `tops`, a row's
top, where a stated rise ends and a stated fall starts at one of its band's
breakpoints, and the ends of its listed turning pieces are breakpoints of
the row), the chart's pieces in
all as its `degree_counts` sum them and,
with `many`, so many curves of at least that many pieces; a row stated
above its heavier neighbour from an onset up reaches the band's last
breakpoint below the onset; the breakpoints spread as evenly as the grid
allows."""
from fractions import Fraction as F


def _frames(cat):
    first, last = {}, {}
    for s in cat["statements"]:
        if s["kind"] == "curve_frames":
            for c, a, z, _ in s["frames"]:
                if a is not None:
                    first[c] = F(a)
                if z is not None:
                    last[c] = F(z)
    return first, last


def _places(cat):
    """{curve: (required places, forbidden places)} from the statements on rows."""
    need, gone = {}, {}
    for s in cat["statements"]:
        k = s["kind"]
        if k in ("piece_between", "piece_span"):  # one piece between those breakpoints
            need.setdefault(s["curve"], set()).update({F(s["lo"]), F(s["hi"])})
            gone.setdefault(s["curve"], []).append((F(s["lo"]), F(s["hi"])))
        elif k == "breakpoint":
            need.setdefault(s["curve"], set()).add(F(s["x"]))
        elif k in ("same_polynomial", "constant_pieces"):
            for c, x, *_ in s["at"]:
                need.setdefault(c, set()).add(F(x))
        elif k == "census" and "bp_required" in s:  # breakpoints every curve of the census has
            for c in s["curves"]:
                need.setdefault(c, set()).update(F(x) for x in s["bp_required"])
    return need, gone


def _tops(cat):
    """{curve: places} where a `monotone` rise of the row ends and a `monotone`
    fall of it starts: the row's top, a kink between a rising and a falling
    piece, so that the values stated on both sides need not share a quadratic
    whose vertex lies there; and the ends of the pieces an `extrema` lists a
    row's turns on."""
    ends, starts = {}, {}
    for s in cat["statements"]:
        if s["kind"] == "monotone" and "lo" in s and "hi" in s:
            if s["direction"] == "rising":
                ends.setdefault(s["curve"], set()).add(F(s["hi"]))
            elif s["direction"] == "falling":
                starts.setdefault(s["curve"], set()).add(F(s["lo"]))
    out = {c: ends[c] & starts[c] for c in ends if ends[c] & starts.get(c, set())}
    for s in cat["statements"]:  # and the ends of the pieces a list of turns places them on
        if s["kind"] == "extrema":
            for c, lo, hi, *_ in s.get("listed", []):
                out.setdefault(c, set()).update(F(x) for x in (lo, hi) if x is not None)
    return out


def _onsets(cat):
    """{lighter curve: onset} of the pairs stated out of weight order from an
    onset up (an exception of a `pair_order` with `from` and no `to`)."""
    out = {}
    for s in cat["statements"]:
        if s["kind"] == "pair_order":
            for e in s.get("exceptions", []):
                if "from" in e and "to" not in e and not e.get("reversed"):
                    c = e["pair"][1]
                    out[c] = min(out.get(c, F(e["from"])), F(e["from"]))
    return out


def _even(cands, must, n):
    """n of the sorted candidates, the first, the last and `must` among them,
    the squared gaps least."""
    m = len(cands)
    best = {(0, 1): (F(0), [cands[0]])}
    for j in range(1, m):
        for k in range(2, n + 1):
            opts = []
            for i in range(j):
                if (i, k - 1) in best and not any(cands[i] < x < cands[j] for x in must):
                    cost, path = best[(i, k - 1)]
                    opts.append((cost + (cands[j] - cands[i]) ** 2, path + [cands[j]]))
            if opts:
                best[(j, k)] = min(opts)
    return best[(m - 1, n)][1]


def _pieces_total(cat):
    for s in cat["statements"]:
        if s["kind"] == "degree_counts":
            return s["curves"], sum(s["degrees"].values())
    return None, None


def census_shapes(cat, order, many=None, bp_count=None, tops=False):
    """Shape statements for the census curves without one. `many`: (pieces,
    curves) so many curves of the chart with at least that many pieces.
    `bp_count`: [fewest, most] breakpoints of a row where a band's census
    states no `bp_count` of its own (the sheet states them for the whole
    chart); such a band's rows then also give the pieces its census counts.
    `tops`: each row's top (`_tops`) among its band's breakpoints is kept."""
    have = {s["curve"]: s["bp"] for s in cat["statements"] if s["kind"] == "shape"}
    first, last = _frames(cat)
    need, gone = _places(cat)
    top_places = _tops(cat) if tops else {}
    ties = {(c, F(x)) for t in cat["statements"] if t["kind"] == "same_polynomial" for c, x in t.get("at", [])}
    onsets = _onsets(cat)
    floors = _last_floors(cat)
    rows = {}  # curve: (candidates, required, fewest, most)
    bands = []
    for s in cat["statements"]:
        if s["kind"] != "census" or "bp_union" not in s or ("bp_count" not in s and bp_count is None):
            continue
        free = [c for c in s["curves"] if c not in have and c not in rows]
        if not free:
            continue
        union = [F(x) for x in s["bp_union"]]
        for c in free:
            kinks = {x for x in top_places.get(c, ()) if x in union and
                    not any(p < x < q for p, q in gone.get(c, ()))}
            if kinks:
                need[c] = need.get(c, set()) | kinks
        ends = _last_breakpoints(s["curves"], last, union, have, floors)
        run = union[0]
        for c in s["curves"]:  # no earlier than a place stated on the row, nor than a heavier row
            run = ends[c] = max([ends[c], run] + [x for x in need.get(c, ()) if c not in last] +
                                _below_onset(c, onsets, union, last))
        lo, hi = s.get("bp_count", bp_count)
        pieces = s.get("pieces") if "bp_count" not in s else None
        pieces = pieces and pieces - sum(len(have[c]) + 1 for c in s["curves"] if c in have)
        if pieces and s.get("merge_equal"):  # counted so, one polynomial across a breakpoint is one piece
            pieces += sum(1 for c in s["curves"] if c not in have for x in need.get(c, ()) if (c, x) in ties)
        while True:
            for c in free:
                a, z = first.get(c, union[0]), ends[c]
                cands = [x for x in union if a <= x <= z and not any(p < x < q for p, q in gone.get(c, ()))]
                must = {a, z} | {x for x in need.get(c, ()) if a <= x <= z}
                rows[c] = (cands, must, max(lo, len(must)), min(hi, len(cands)))
            held = {F(x) for c in s["curves"] if c in have for x in have[c]} | {x for c in free for x in rows[c][0]}
            if pieces is None or (sum(rows[c][3] + 1 for c in free) >= pieces and set(union) <= held):
                break
            # too few breakpoints before the rows' ends for the band's pieces, or one of the band's beyond every
            # row's end: the earliest end not stated moves up a breakpoint, and the lighter rows with it
            late = [c for c in free if c not in last and ends[c] < union[-1]]
            if not late:
                break
            c = min(late, key=lambda c: (ends[c], -s["curves"].index(c)))
            ends[c] = min(x for x in union if x > ends[c])
            for d in s["curves"][s["curves"].index(c) + 1:]:
                if d in free and d not in last and ends[d] < ends[c]:
                    ends[d] = ends[c]
        given = {F(x) for c in s["curves"] if c in have for x in have[c]}
        bands.append((free, union, lo, hi, pieces, given))  # pieces: not None where the band's count is the chart's
    counts = _counts(cat, rows, bands, have, many)
    shapes = {c: _even(rows[c][0], rows[c][1], counts[c]) for c in rows}
    for free, union, _, _, pieces, given in bands:  # every breakpoint of the band used
        for x in union:
            if (pieces is not None and x in given) or any(x in shapes[c] for c in free):
                continue
            c = max((c for c in free if x in rows[c][0]), key=lambda c: (rows[c][0][-1], c))
            rows[c][1].add(x)
            shapes[c] = _even(rows[c][0], rows[c][1], counts[c])
    return [{"id": "%s.shape.%s" % (cat["chart"], c), "kind": "shape", "source": "row %s: breakpoints of our table" % c,
             "curve": c, "bp": [_dec(x) for x in bp], "order": order, "origin": "physical"}
            for c, bp in sorted(shapes.items())]


def _below_onset(c, onsets, union, last):
    """A row that rises above its heavier neighbour from an onset inside its
    band ends no earlier than the band's last breakpoint at or below the
    onset, so that its last line starts where the two rows part, not at the
    heavier row's end far below it."""
    x = onsets.get(c)
    if x is None or c in last or not union[0] < x < union[-1]:
        return []
    return [max(u for u in union if u <= x)]


def _last_floors(cat):
    """{curve: the least its last breakpoint may be, strict?} from `last_breakpoint_range`
    statements (at their `min` only the curves of `min_at`)."""
    out = {}
    for s in cat["statements"]:
        if s["kind"] == "last_breakpoint_range":
            for c in s["curves"]:
                out[c] = (F(s["min"]), c not in s.get("min_at", []))
    return out


def _last_breakpoints(curves, last, union, have, floors=None):
    """Each row's last breakpoint: stated, or between the stated ones of its
    heavier and lighter neighbours (rows listed heaviest first), spread over
    the band's breakpoints below the lighter one's, never below a stated
    least last breakpoint (`floors`)."""
    floors = floors or {}
    known = [last[c] if c in last else (F(have[c][-1]) if c in have else None) for c in curves]
    out = {}
    for i, c in enumerate(curves):
        if known[i] is None:
            j = max([k for k in range(i) if known[k] is not None] or [None], key=lambda k: -1 if k is None else k)
            lighter = [k for k in range(i + 1, len(curves)) if known[k] is not None]
            k = min(lighter) if lighter else len(curves)  # no lighter row stated: up to the band's last
            top = known[k] if lighter else None
            lo = union[0] if j is None else known[j]
            if c in floors:
                least, strict = floors[c]
                lo = max(lo, min(x for x in union if x > least or (x == least and not strict)))
            opts = [x for x in union if lo <= x and (top is None or x < top)] or [top]  # between equals: theirs
            j = -1 if j is None else j
            known[i] = opts[min(len(opts) - 1, (i - j) * len(opts) // (k - j))]
        out[c] = known[i]
    return out


def _counts(cat, rows, bands, have, many):
    """Breakpoints per row: each band's fewest and most reached, then the
    chart's total (and `many`) met a breakpoint at a time."""
    n = {}
    pinned = set()
    for free, _, lo, hi, pieces, _ in bands:
        for c in free:
            n[c] = max(rows[c][2], min(rows[c][3], (lo + hi + 1) // 2))
        if pieces is not None:  # the fewest and most are the chart's, the band's pieces its own
            _band_total(n, rows, free, pieces - len(free))
            pinned.update(free)
            continue
        low = min(free, key=lambda c: (rows[c][2], c))
        top = max(free, key=lambda c: (rows[c][3], c))
        n[low], n[top] = lo, hi
        pinned.update((low, top))
    curves, pieces = _pieces_total(cat)
    if pieces is None:
        return n
    fixed = sum(len(have[c]) + 1 for c in curves if c in have)
    want = pieces - fixed - sum(1 for c in curves if c in n)
    k_many = None
    if many:
        size, total = many
        k_many = total - sum(1 for c in curves if c in have and len(have[c]) + 1 >= size)
    order = sorted((c for c in n if c not in pinned), key=lambda c: (-rows[c][3], c))
    for _ in range(10000):
        got = sum(n.values())
        big = sum(1 for c in n if n[c] + 1 >= many[0]) if many else None
        if got == want and (k_many is None or big == k_many):
            return n
        if k_many is not None and big != k_many:  # move rows across the size
            up = big < k_many
            pick = [c for c in order if (n[c] + 1 == many[0] - 1 and rows[c][3] >= n[c] + 1) if up] or \
                   [c for c in order if (n[c] + 1 == many[0] and rows[c][2] <= n[c] - 1) if not up]
            if not pick:
                break
            n[pick[0]] += 1 if up else -1
            continue
        up = got < want
        size = many[0] if many else None
        pick = [c for c in order if (rows[c][3] > n[c] if up else rows[c][2] < n[c]) and
                (size is None or (n[c] + 1 >= size) == (n[c] + 1 + (1 if up else -1) >= size))]
        if not pick:
            break
        pick.sort(key=lambda c: n[c] if up else -n[c])
        n[pick[0]] += 1 if up else -1
    raise ValueError("%s: no breakpoints per row give %d pieces" % (cat["chart"], pieces))


def _band_total(n, rows, free, want):
    """The rows `free` given want breakpoints together, a breakpoint at a time, the row with the fewest first."""
    for _ in range(10000):
        got = sum(n[c] for c in free)
        if got == want:
            return
        up = got < want
        pick = [c for c in free if (rows[c][3] > n[c] if up else rows[c][2] < n[c])]
        if not pick:
            raise ValueError("no breakpoints per row give a band's %d breakpoints" % want)
        pick.sort(key=lambda c: (n[c], c) if up else (-n[c], c))
        n[pick[0]] += 1 if up else -1


def _dec(x):
    return str(x.numerator) if x.denominator == 1 else str(float(x))
