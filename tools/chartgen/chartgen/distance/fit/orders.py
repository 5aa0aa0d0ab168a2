"""Rows kept apart by a stated margin (`order` statements: the upper row at
least `margin` above the lower one from `lo` to `hi`) in the distance
designer's fit.

Two steps, each acting only where a catalogue states such an order:

- `hold(design, base)`: the bases are moved apart before the first fit
  wherever a pair lies closer than its margin and a cushion. A row held
  there (a stated value or side of a breakpoint within `NEAR` degC, or a
  given piece) stays; the other row moves by the whole shortfall, and where
  both or neither are held each moves by half. The passes run over every
  order until none is short, so a chain of rows (a band whose lightest row
  is stated high at the cold end) opens in one go. The shift fades out
  over `FADE` degC beyond the stated range (below a range that starts
  at the rows' first breakpoint, the end lines carry it on).
- `pins(design, fitter, base)`: after a fit, each pair closer than its
  margin and half the cushion gets a pin at the worst place of every
  stretch of 2.5 degC: the gap of its base, at least the margin and the
  cushion, within half of what lies above the margin; a row fitted outside
  its band's stated least or greatest value gets a pin `EDGE` inside it at
  its worst place.

The cushion leaves room for the rows' later rounding to their decimals."""
from fractions import Fraction as F

NEAR = 3.0   # degC: a stated value holds its row this close to it
FADE = 5.0   # degC: the bases' shift fades out this far beyond the range
STEP = 0.1   # degC: the grid the bases are moved on
EDGE = 2.0   # ft: a free base kept this far inside a stated extent


def cushion(margin):
    return max(margin / 4, 2.0)


def orders(design):
    """[(upper, lower, lo, hi, margin)] of the stated orders between rows designed."""
    out = []
    for s in design._st("order"):
        up, low = s["upper"], s["lower"]
        if up in design.shapes and low in design.shapes:
            out.append((up, low, float(F(s["lo"])), float(F(s["hi"])), float(F(s.get("margin", "0")))))
    return out


def _held(design, anchors):
    """held(curve, T): the row may not move there."""
    full = {c for c, pcs in design.given.items() if len(pcs) == len(design.bp[c]) + 1}

    def held(c, T):
        if c in full:
            return True
        if c in design.given:
            i = sum(1 for b in design.bp[c] if float(b) <= T)
            if i in design.given[c]:
                return True
        return any(abs(x - T) <= NEAR for x, _ in anchors.get(c, []))
    return held


def hold(design, base, passes=60):
    """Move the bases apart where a stated order finds them too close."""
    from ..float_rows import tabulated
    todo = orders(design)
    if not todo:  # no stated margin: the bases stay as they are
        return
    held = _held(design, design.anchors())
    grid = {}  # curve -> (lo, values) on the STEP grid, moved in place

    def values(c):
        if c not in grid:
            lo, hi = -90.0, 90.0
            n = int(round((hi - lo) / STEP))
            grid[c] = [base[c](lo + k * STEP) for k in range(n + 1)]
        return grid[c]

    def k_of(T):
        return int(round((T + 90.0) / STEP))

    extents = [(c, float(F(s["lo"])), float(F(s["hi"])), float(F(s["min"])) if "min" in s else None,
                float(F(s["max"])) if "max" in s else None)
               for s in design._st("value_extent") for c in s["curves"] if c in design.shapes]
    for _ in range(passes):
        moved = False
        for c, lo, hi, least, most in extents:  # inside a stated extent, by a little where free
            ys = values(c)
            ka, kb = k_of(lo), k_of(hi)
            was = ys[ka], ys[kb]
            for k in range(ka, kb + 1):
                room = 0.0 if held(c, -90.0 + k * STEP) else EDGE
                if least is not None and ys[k] < least + room:
                    ys[k] = least + room
                if most is not None and ys[k] > most - room:
                    ys[k] = most - room
            # beyond the row's end breakpoints the end lines carry the shift on
            if lo <= float(design.bp[c][0]) and ys[ka] != was[0]:
                for k in range(ka):
                    ys[k] += ys[ka] - was[0]
            if hi >= float(design.bp[c][-1]) and ys[kb] != was[1]:
                for k in range(kb + 1, len(ys)):
                    ys[k] += ys[kb] - was[1]
        for up, low, lo, hi, margin in todo:
            want = margin + cushion(margin)
            fu, fl = values(up), values(low)
            short = {}
            for k in range(k_of(lo), k_of(hi) + 1):
                d = want - (fu[k] - fl[k])
                if d > 0.25:
                    short[k] = d
            if not short:
                continue
            moved = True
            ka, kb = k_of(lo), k_of(hi)
            fade = int(round(FADE / STEP))
            d_lo, d_hi = short.get(ka, 0.0), short.get(kb, 0.0)
            # below the rows' first breakpoints the end lines carry the shift on
            cold = lo <= float(max(design.bp[up][0], design.bp[low][0]))
            for k in range(0 if cold else max(ka - fade, 0), min(kb + fade, len(fu) - 1) + 1):
                if k < ka:
                    d = d_lo if cold else d_lo * (1 - (ka - k) / fade)
                elif k > kb:
                    d = d_hi * (1 - (k - kb) / fade)
                else:
                    d = short.get(k, 0.0)
                if d <= 0:
                    continue
                T = -90.0 + k * STEP
                hu, hl = held(up, T), held(low, T)
                share = 0.5 if hu == hl else (0.0 if hu else 1.0)
                fu[k] += d * share
                fl[k] -= d * (1 - share)
        if not moved:
            break
    for c, ys in grid.items():
        base[c] = tabulated(lambda T, ys=ys: ys[min(max(k_of(T), 0), len(ys) - 1)])


def pins(design, fitter, base):
    """Pins that open the fitted rows a stated order finds too close."""
    from ...core.fit import Pin
    out, todo = [], orders(design)
    if not todo:  # no stated margin: the rounds as before
        return out
    for up, low, lo, hi, margin in todo:
        room = cushion(margin)
        xs = {lo + k * 0.5 for k in range(int((hi - lo) * 2) + 1)}
        xs |= {float(b) for b in design.bp[up] + design.bp[low] if lo <= b <= hi}
        fu, fl = design._float(fitter, up), design._float(fitter, low)
        worst = {}
        for x in sorted(xs):
            g = fu(x) - fl(x)
            if g < margin + room / 2:
                key = int((x - lo) // 2.5)
                if key not in worst or g < worst[key][0]:
                    worst[key] = (g, x)
        for _, x in worst.values():
            gap = max(base[up](x) - base[low](x), margin + room)
            out.append(Pin([(up, x, 1), (low, x, -1)], gap, (gap - margin) / 2,
                           "apart %s %s at %s" % (up, low, x)))
    return out + pins_back_inside(design, fitter)


def pins_back_inside(design, fitter):
    """Pins that bring a fitted row back inside its band's stated least and
    greatest values (`value_extent`), at its worst place, EDGE inside."""
    from ...core.fit import Pin
    out = []
    for s in design._st("value_extent"):
        lo, hi = float(F(s["lo"])), float(F(s["hi"]))
        least = float(F(s["min"])) if "min" in s else None
        most = float(F(s["max"])) if "max" in s else None
        for c in s["curves"]:
            if c not in design.shapes:
                continue
            f = design._float(fitter, c)
            xs = [lo + k * 0.5 for k in range(int((hi - lo) * 2) + 1)]
            v, x = min((f(x), x) for x in xs)
            if least is not None and v < least - 0.5:
                out.append(Pin([(c, x, 1)], least + EDGE, EDGE / 2, "inside %s at %s" % (c, x)))
            v, x = max((f(x), x) for x in xs)
            if most is not None and v > most + 0.5:
                out.append(Pin([(c, x, 1)], most - EDGE, EDGE / 2, "inside %s at %s" % (c, x)))
    return out
