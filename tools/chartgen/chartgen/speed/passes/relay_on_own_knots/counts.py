"""More of a chart's counts for the rows re-laid on their own knots
(the program): five calls in its program.

- `census`: where no census states the chart's pieces by degree, a
  chart-wide `degree_counts` (pending or not, not a conflict) does.
- `warm`: with the vocabulary's `relay.warm` (slopes, such as ["0.2",
  "0.4"]), a free row ending level may end instead in a line of one of those
  slopes from its band's last breakpoint, through its knot there (a whole
  constant term where the knot and the slope allow it); the knots stay, so
  only the values beyond that breakpoint move. A row with a stated last
  piece, a stated value beyond its knots or listed constant in a census
  keeps its end.
- `fixed`: with `relay.places` true, a `degree_places` fixes only the rows
  holding its listed pieces (the others of its band are free, the program
  asked for none of that degree on them beyond the chart's count); a
  breakpoint that a kept row uses then counts as used (`used_by_fixed`).
- `targets` (with `relay.counts` true): the chart-wide counts the re-laid rows can reach besides the
  pieces by degree, each priced like them: a `form_counts` of quadratics by
  span, a `placement` of the last pieces by degree, and a `count_median` of
  the rows' pieces (the rows with fewer and with more pieces than the median
  at most half of the rows each); and, as constraints, a band census's
  fewest and most breakpoints a row (`bp_count`, each reached), two rows
  alike that a `same_curves` keeps apart (one of them changes), the places
  of a `degree_places` (none of its degree elsewhere on its rows) and a
  band's `value_extent` over its stretch (no curved piece beyond it)."""
from fractions import Fraction as F

from ....core import poly


def _live(s):
    return not s.get("conflict")


def _voc(cat):
    from ....core import descriptor
    return descriptor.load(cat["chart"]).data.get("vocabulary", {}).get("relay", {})


def census(cat, curves):
    """A census-like {degrees, curves} from a `degree_counts` over these curves and more, or None."""
    s = next((s for s in cat["statements"] if s["kind"] == "degree_counts" and set(curves) <= set(s["curves"])
              and _live(s)), None)
    return None if s is None else {"id": s["id"], "curves": s["curves"], "degrees": s["degrees"]}


def _kept_ends(cat):
    """Rows whose level end stays: listed constant in a census."""
    out = set()
    for s in cat["statements"]:
        if s["kind"] == "census":
            out |= {e["curve"] if isinstance(e, dict) else e for e in s.get("constant", [])}
            out |= set(s.get("last_const", []))
    return out


def warm(desc, cat, row, pts, kn, binds, c):
    """[(knots, end line)] the row may take instead of its level end."""
    slopes = [F(x) for x in desc.data.get("vocabulary", {}).get("relay", {}).get("warm", [])]
    if not slopes or poly.degree(row[1][-1]) != 0 or any(b[0] == "last" for b in binds) or \
            c in _kept_ends(cat):
        return []
    x = max(pts)
    k = kn[x]
    out = []
    for s in slopes:
        c0 = k - s * x
        if k.denominator == 1 and c0.denominator == 1:
            out.append((kn, [c0, s, F(0), F(0), F(0)]))
    return out


def fixed(desc, cat, curves, rows):
    """The rows the cut keeps: `rows` (speed_relay's) less those a `degree_places` alone fixes, where the
    vocabulary says so."""
    if not desc.data.get("vocabulary", {}).get("relay", {}).get("places"):
        return rows
    from .row_pieces import fixed_rows
    others = fixed_rows(dict(cat, statements=[s for s in cat["statements"] if s["kind"] != "degree_places"]), curves)
    listed = {p[0] for s in cat["statements"] if s["kind"] == "degree_places" for p in s.get("pieces", [])}
    return rows - (fixed_rows(cat, curves) - others - listed)


def used_by_fixed(desc, used, fixed, table, unions, kept=()):
    """With `relay.places`, a breakpoint of a band's union that a fixed row uses counts as used; without
    it, one that a row of `relay.keep` (`kept`) uses."""
    rows = fixed if desc.data.get("vocabulary", {}).get("relay", {}).get("places") else kept
    for c in rows:
        if c in unions:
            for x in table[c][0]:
                if (unions[c][0], x) in used:
                    used[unions[c][0], x][None] = 1


def _chart_wide(cat, kind, curves):
    return [s for s in cat["statements"] if s["kind"] == kind and set(curves) <= set(s.get("curves", []))
            and _live(s)]


def targets(m, cat, chosen, rows, big):
    """The counts above as targets of the program: chosen {row: [(arcs,
    vars, y)]} of the free rows, rows {curve: (bp, pieces)} every row (the
    fixed ones as they are). Only with the vocabulary's `relay.counts`."""
    if not chosen or not _voc(cat).get("counts"):
        return
    free = list(chosen)

    def count(curves, arc_holds, row_holds, name, want):
        fixed = sum(row_holds(rows[c]) for c in curves if c not in chosen)
        terms = {}
        for c in curves:
            for a, vs, y in chosen.get(c, []):
                for v, x in zip(vs, a):
                    if arc_holds(x):
                        terms[v] = terms.get(v, 0) + 1
        over, under = m.var("over.%s" % name, 0, 1e5, integer=False), m.var("under.%s" % name, 0, 1e5, integer=False)
        m.eq({**terms, over: -1, under: 1}, want - fixed)
        m.minimize({over: big, under: big})

    for s in _chart_wide(cat, "form_counts", free):
        for j, f in enumerate(s["forms"]):
            if f.get("degree") != 2 or "span" not in f or set(f) - {"degree", "span", "count"}:
                continue
            span = F(f["span"])

            def arc(x, span=span):
                return poly.degree(x[2]) == 2 and not isinstance(x[0], str) and not isinstance(x[1], str) \
                    and x[1] - x[0] == span

            def whole(r, span=span):
                bp, pcs = r
                return sum(1 for i, p in enumerate(pcs) if 0 < i < len(bp) and poly.degree(p) == 2
                           and bp[i] - bp[i - 1] == span)
            count(s["curves"], arc, whole, "%s.%d" % (s["id"], j), f["count"])
    for s in _chart_wide(cat, "placement", free):
        for j, r in enumerate(s["rules"]):
            if r.get("select") != {"position": "last"} or "1" not in r.get("counts", {}):
                continue
            count(s["curves"], lambda x: x[1] == "E" and poly.degree(x[2]) == 1,
                  lambda r: poly.degree(r[1][-1]) == 1, "%s.%d" % (s["id"], j), r["counts"]["1"])
    for s in cat["statements"]:
        if s["kind"] != "count_median" or s.get("key") != "pieces" or not _live(s) or \
                not set(free) <= {g[0] for g in s["groups"] if len(g) == 1}:
            continue
        med, curves = int(s["median"]), [g[0] for g in s["groups"]]
        half = (len(curves) - 1) // 2
        few, many = {}, {}
        fixed_few = sum(1 for c in curves if c not in chosen and len(rows[c][1]) < med)
        fixed_many = sum(1 for c in curves if c not in chosen and len(rows[c][1]) > med)
        for c in free:
            vs = {v: 1 for a, xs, y in chosen[c] for v in xs}
            lo, hi = m.binary("%s.few" % c), m.binary("%s.many" % c)
            m.add({**vs, lo: med}, lo=med)  # fewer than med pieces only where lo
            m.add({**vs, hi: -len(vs)}, hi=med)  # more than med only where hi
            few[lo], many[hi] = 1, 1
        for name, terms, n in (("few", few, half - fixed_few), ("many", many, half - fixed_many)):
            over = m.var("over.%s.%s" % (s["id"], name), 0, 1e5, integer=False)
            m.add({**terms, over: -1}, hi=n)
            m.minimize({over: big})
    _bands(m, cat, chosen, rows)
    _apart(m, cat, chosen, rows)


def _apart(m, cat, chosen, rows):
    """Pairs a `same_curves` with a `count` of 0 or its `listed` pairs
    keeps apart that the rows as they stand make alike: one of the two
    does not keep every piece it has."""
    from .row_pieces import seed_arcs
    for s in cat["statements"]:
        if s["kind"] != "same_curves" or "count" not in s or not _live(s) or s.get("chart") or s.get("spans"):
            continue
        if s.get("listed") is None and s["count"] not in (0, [0, 0]):
            continue
        listed = set(s.get("listed", []))
        for pair in s["curves"]:
            a, z = pair[0], pair[1]
            if a in listed or rows[a] != rows[z] or (a not in chosen and z not in chosen):
                continue
            terms, n = {}, 0
            for c in (a, z):
                if c in chosen:
                    arcs, vs, y = chosen[c][0]
                    keep = seed_arcs(rows[c])
                    own = [v for v, x in zip(vs, arcs) if (x[0], x[1], tuple(x[2])) in keep]
                    terms.update({v: 1 for v in own})
                    n += len(own)
            m.add(terms, hi=n - 1)


def _bands(m, cat, chosen, rows):
    """A band census's fewest and most breakpoints a row (every row within
    them, each reached by a row), no piece of a degree placed piece by piece
    (`degree_places`) but at its places, and no curved piece beyond the
    least or greatest value a band's `value_extent` states over its stretch."""
    for s in cat["statements"]:
        if s["kind"] != "census" or "bp_count" not in s or not _live(s) or not set(s["curves"]) & set(chosen):
            continue
        lo, hi = s["bp_count"]
        reach = [{}, {}]
        for c in s["curves"]:
            if c not in chosen:
                n = len(rows[c][0])
                for j, want in enumerate((lo, hi)):
                    reach[j][None] = reach[j].get(None, 0) + (n == want)
                continue
            vs = {v: 1 for a, xs, y in chosen[c] for v in xs}
            m.add(vs, lo=lo + 1, hi=hi + 1)
            few, most = m.binary("%s.fewest" % c), m.binary("%s.most" % c)
            m.add({**vs, few: len(vs)}, hi=lo + 1 + len(vs))  # fewest where few
            m.add({**vs, most: -(hi + 1)}, lo=0)  # most where most
            reach[0][few], reach[1][most] = 1, 1
        for terms in reach:
            m.add(terms, lo=1)
    for s in cat["statements"]:  # a degree placed piece by piece: on no other row of its curves
        if s["kind"] != "degree_places" or "pieces" not in s or not _live(s):
            continue
        listed = {(p[0], F(p[1])) for p in s["pieces"]}
        for c in [c for c in s["curves"] if c in chosen]:  # in the statement's order: the same program each run
            for a, xs, y in chosen[c]:
                for v, x in zip(xs, a):
                    if poly.degree(x[2]) == s["degree"] and (c, x[0]) not in listed:
                        m.add({v: 1}, hi=0)
    for s in cat["statements"]:
        if s["kind"] != "value_extent" or not _live(s) or F(s["lo"]) == F(s["hi"]) or s.get("tol"):
            continue
        lo, hi, mn, mx = F(s["lo"]), F(s["hi"]), F(s["min"]), F(s["max"])
        for c in [c for c in s["curves"] if c in chosen]:  # in the statement's order: the same program each run
            for a, xs, y in chosen[c]:
                for v, x in zip(xs, a):
                    if isinstance(x[0], str) or isinstance(x[1], str) or poly.degree(x[2]) < 2:
                        continue
                    u, w = max(lo, x[0]), min(hi, x[1])
                    if u < w:
                        e = poly.extremes(x[2], u, w)
                        if e[0] < mn or e[1] > mx:
                            m.add({v: 1}, hi=0)
