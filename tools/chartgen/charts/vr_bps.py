"""VR, flaps 0: the breakpoints of each band: redundant splits of plateaus
and ramps, and merges of identical neighbours (the values do not change)."""
from chartgen.verify import degree
from charts import speed_f00 as sp
from charts import vr_search as vs


def _unions(cat):
    from charts.vr_reshape import unions
    return unions(cat)


def splittable(curve, u):
    """u is not a breakpoint and lies inside a constant or linear piece."""
    bp, pcs = curve
    return u not in bp and degree(pcs[vs.piece_index(curve, u)]) <= 1


def mergeable(curve, u):
    """u is a breakpoint between two identical pieces."""
    bp, pcs = curve
    if u not in bp:
        return False
    i = bp.index(u)
    return pcs[i] == pcs[i + 1]


def merge_at(curve, u):
    bp, pcs = curve
    i = bp.index(u)
    return bp[:i] + bp[i + 1:], pcs[:i + 1] + pcs[i + 2:]


def fit_breakpoints(curves, grid, lo, hi, total, prefer_linear=False):
    """Splits (and merges of identical neighbours) at grid points so that the
    grid is covered, every curve has lo..hi breakpoints with both counts
    occurring, and the breakpoints number `total`."""
    cs = sorted(curves)

    def count():
        return sum(len(curves[c][0]) for c in cs)

    def covered():
        return {b for c in cs for b in curves[c][0]}

    def kind(c, u):
        return degree(curves[c][1][vs.piece_index(curves[c], u)])

    def add(c, u):
        curves[c] = vs.split_at(curves[c], u)

    def best_split(c, points):
        opts = [u for u in points if splittable(curves[c], u)]
        opts.sort(key=lambda u: (kind(c, u) != (1 if prefer_linear else 0), u))
        return opts[0] if opts else None

    def merge_down(c, floor, keep_cover=True):
        """Merge identical neighbours of c (points other curves cover) down to floor."""
        while len(curves[c][0]) > floor:
            u = next((u for u in curves[c][0] if mergeable(curves[c], u)
                      and (not keep_cover or sum(1 for d in cs if u in curves[d][0]) > 1)), None)
            if u is None:
                return
            curves[c] = merge_at(curves[c], u)

    for c in cs:  # at most hi each
        merge_down(c, hi, keep_cover=False)
    for c in cs:  # at least lo each, uncovered points first
        while len(curves[c][0]) < lo:
            miss = [u for u in grid if u not in covered()]
            u = best_split(c, miss) or best_split(c, grid)
            if u is None:
                break
            add(c, u)
    for u in grid:  # cover the grid
        if u in covered():
            continue
        for c in sorted(cs, key=lambda c: len(curves[c][0])):
            if len(curves[c][0]) < hi and splittable(curves[c], u):
                add(c, u)
                break
    while count() > total:  # too many: merge identical neighbours that stay covered
        done = False
        for c in sorted(cs, key=lambda c: -len(curves[c][0])):
            for u in list(curves[c][0]):
                others = sum(1 for d in cs if u in curves[d][0])
                if mergeable(curves[c], u) and others > 1 and len(curves[c][0]) > lo:
                    curves[c] = merge_at(curves[c], u)
                    done = True
                    break
            if done:
                break
        if not done:
            break
    if max(len(curves[c][0]) for c in cs) < hi and count() < total:  # the largest count occurs
        for c in sorted(cs, key=lambda c: -len(curves[c][0])):
            while len(curves[c][0]) < hi and count() < total and best_split(c, grid) is not None:
                add(c, best_split(c, grid))
            if len(curves[c][0]) == hi:
                break
    def fill(keep):
        while count() < total:  # fewest breakpoints first
            for c in sorted(cs, key=lambda c: len(curves[c][0])):
                if c not in keep and len(curves[c][0]) < hi and best_split(c, grid) is not None:
                    add(c, best_split(c, grid))
                    break
            else:
                return

    fill(())
    top = max(cs, key=lambda c: len(curves[c][0]))
    while len(curves[top][0]) < hi and best_split(top, grid) is not None:  # the largest count occurs
        others = [d for d in cs if d != top and len(curves[d][0]) > lo]
        spare = next(((d, u) for d in others for u in curves[d][0] if mergeable(curves[d], u)
                      and sum(1 for e in cs if u in curves[e][0]) > 1), None)
        if spare is None and count() >= total:
            break
        add(top, best_split(top, grid))
        if spare is not None and count() > total:
            curves[spare[0]] = merge_at(curves[spare[0]], spare[1])
    if min(len(curves[c][0]) for c in cs) > lo:  # the smallest count occurs
        for c in sorted(cs, key=lambda c: len(curves[c][0])):
            merge_down(c, lo)
            if len(curves[c][0]) == lo:
                fill({c})
                break


def band_counts(cat):
    """{band: {lo, hi, total}}: breakpoints a row and in the band."""
    want = {}
    for s in [s for s in cat["statements"] if s["kind"] == "census" and ("bp_count" in s or "pieces" in s)]:
        if len(s["curves"]) == 17:
            band = int(s["curves"][0][1:6])
            d = want.setdefault(band, {})
            if "bp_count" in s:
                d["lo"], d["hi"] = s["bp_count"]
            else:
                d["total"] = s["pieces"] - 17
    return want


def band_breakpoints(S, cat):
    U = _unions(cat)
    want = band_counts(cat)
    for band in sp.BANDS:
        curves = {sp.cid(band, k): S.tab.curves[sp.cid(band, k)] for k in sp.SLOTS}
        frozen = {c: curves.pop(c) for c in list(curves) if c in S.frozen}
        w = want[band]
        total = w["total"] - sum(len(v[0]) for v in frozen.values())
        fit_breakpoints(curves, U[band], w["lo"], w["hi"], total)
        S.tab.curves.update(curves)
