"""Rows that take a neighbour's curved piece over (`neighbour_pieces`).

Where a row is ordered against a row of another band over a stretch (a band
no lower than the band beneath up to a temperature) and that row is already
designed, with a curved piece inside the stretch (a dip, a bump, a cubic
step), the band's program can only follow it with its own cells: where its
vocabulary or its census leaves no such piece at that place and the stated
values leave the row no room beside it, the band finds no rows. The row may
then take that piece over, moved by the order's margin rounded up to the
knot unit (0 kt where the rows may meet), as a fixed piece of the band's
program: a copy of the neighbour there, or a piece a fixed number of knots
above it (below it, for the lower row of the order).

Opt-in by the descriptor's vocabulary, `neighbour_pieces`:

    "neighbour_pieces": {"degrees": [2, 3]}

(the degrees of the pieces taken over; 2 and 3 when absent). Only the rows a
turn names (those that miss an order against a designed band) take pieces,
and only where the program without them found none."""
import math
from fractions import Fraction as F

from ...core import poly
from .. import vocabulary

KEY = "neighbour_pieces"


def offered(desc):
    return KEY in (desc.data.get("vocabulary") or {})


def taken(desc, cat, table, curves, rows=None):
    """`piece_between` statements: for each row of `curves` (or of `rows`
    only) ordered against a row of `table` outside `curves`, that row's
    curved pieces inside the order's stretch, moved by the order's margin on
    the order's side. A piece another fixed piece of the row overlaps, or
    one off the grid, is not taken."""
    opt = (desc.data.get("vocabulary") or {}).get(KEY) or {}
    degrees = set(opt.get("degrees", [2, 3]))
    unit = vocabulary.unit(desc.data.get("vocabulary"))
    step, g0 = F(desc.data["grid"]["step"]), F(desc.data["grid"]["from"])
    on_grid = lambda x: (x - g0) % step == 0
    mine = set(curves) if rows is None else set(rows) & set(curves)
    fixed = {}  # curve -> [(lo, hi)] of its fixed pieces already in the catalogue
    for s in cat["statements"]:
        if s["kind"] == "piece_between" and s["curve"] in mine:
            fixed.setdefault(s["curve"], []).append((F(s["lo"]), F(s["hi"])))
    out, seen = [], set()
    for s in cat["statements"]:
        if s["kind"] != "order" or "upper" not in s or s.get("pending") or s.get("conflict"):
            continue
        if s["upper"] in mine and s["lower"] not in curves and s["lower"] in table:
            ours, theirs, sign = s["upper"], s["lower"], 1
        elif s["lower"] in mine and s["upper"] not in curves and s["upper"] in table:
            ours, theirs, sign = s["lower"], s["upper"], -1
        else:
            continue
        margin = F(s.get("margin", "0"))
        if margin < 0:  # room to lie below the neighbour: the program's own cells follow it
            continue
        offset = sign * unit * math.ceil(margin / unit)
        lo, hi = F(s["lo"]), F(s["hi"])
        bp, pcs = table[theirs]
        for i in range(1, len(pcs) - 1):
            a, b, p = bp[i - 1], bp[i], pcs[i]
            if poly.degree(p) not in degrees or not (a < hi and lo < b) or not (on_grid(a) and on_grid(b)):
                continue
            if (ours, a) in seen or any(x < b and a < y for x, y in fixed.get(ours, [])):
                continue
            seen.add((ours, a))
            q = [p[0] + offset] + list(p[1:])
            out.append({"id": "neighbour.%s.%s" % (ours, vocabulary.dec(a)), "kind": "piece_between",
                        "source": "%s's piece from %s taken over%s" % (
                            theirs, vocabulary.dec(a), " %s kt off" % vocabulary.dec(offset) if offset else ""),
                        "curve": ours, "lo": vocabulary.dec(a), "hi": vocabulary.dec(b),
                        "coefs": {"c%d" % k: vocabulary.dec(v) for k, v in enumerate(q) if v}})
    return out


def read_rows(cat, ids, curves):
    """The rows of `curves` that the statements of `ids` read."""
    by_id = {s["id"]: s for s in cat["statements"]}
    out = set()
    for sid in ids:
        s = by_id.get(sid, {})
        named = [s.get(k) for k in ("curve", "upper", "lower", "over", "under")] + list(s.get("curves") or [])
        out |= {c for c in named if isinstance(c, str) and c in curves}
    return out


def with_taken(desc, cat, table, curves, rows, log):
    """The catalogue with the pieces taken over on `rows`, or None where none is taken."""
    got = taken(desc, cat, table, curves, rows)
    if not got:
        return None
    log("taking over %d neighbour pieces: %s" % (len(got), ", ".join(s["id"] for s in got[:6])))
    return dict(cat, statements=cat["statements"] + got)
