"""A chart's physical sense as statements of its catalogue: a distance
chart's sense here, a speed chart's weight order further down.

A takeoff field length grows as the air warms and as the airfield lies
higher; a sheet states the places where its rows do otherwise (a light row
that falls from some temperature, a higher band shorter than the band
beneath from a stated temperature), and is silent elsewhere. A chart whose
descriptor says

    "sense": {"window": ["-50", "45"], "over": "25", "allow": "25",
              "free": [{"curves": [...], "lo": "10", "hi": "45", "reason": "..."}],
              "crossings": [{"pair": [UPPER, LOWER], "from": "30", "to": "40", "reason": "..."}],
              "dry": {"chart": "...", "skip": [...],
                      "free": [{"curve": ..., "from": "25", "reason": "..."}],
                      "window": ["-50", "45"]},
              "pending": {"rises": "why the rows it lists still fall", ...},
              "source": "..."}

has these statements added to its catalogue when it is read:

- `<chart>.sense.rises` (kind `rises`): no row falls by more than `over` ft
  over the window, but on the spans where a statement of the sheet lets it
  fall: a stated fall's window, a stretch a row is stated to fall over, the
  span after a stated greatest value, a last piece of a stated falling
  slope, and the descriptor's own `free` spans (rows a chart-wide sentence
  leaves to us, each with its reason);
- `<chart>.sense.bands` (kind `pair_order`): each row lies at or above the
  same slot of the band beneath (a reversal of less than `allow` ft
  allowed) over the window, but from the temperature a statement naming
  both rows gives for their crossing, or from the descriptor's own
  `crossings` (where the sheet's statements force one, each with its
  reason; with `to`, the rows are back in order from there);
- with `dry`, `<chart>.sense.dry` (kind `cross_between`): each row at or
  above the same row of the dry chart, sampled every degree (`allow` ft
  short allowed), but the rows `free` (each with its reason; with `from`,
  and `to`, only on that stretch: a row the sheet makes fall from some
  temperature where the dry row rises) and `skip` (rows the dry chart
  does not hold); over the dry key's own `window` where
  it has one (a sheet that lets the wet rows fall below the dry ones beyond
  some temperature), else over the chart's.

A statement named under `pending` (rises, bands, dry) is marked pending with
that reason. `source` says whose the statements are: the sheet's own words where it says
that every other place is in order, else ours; one text for the three, or one each by
name (`{"bands": "..."}`, the others then ours)."""
import json
import math
import re
from fractions import Fraction as F

from . import catalogue
from ..core import descriptor
from ..core.poly import peval
from ..core.table import Table

MOST = 40  # a statement naming more rows is chart-wide: it frees no row of its own
FALLING = {"fall", "largest_fall", "falling_pieces", "falling_rows", "behaviour_counts"}
CROSSING = {"inversion", "crossing", "onset_crossing", "level_crossing"}
ROW = re.compile(r'"(b\d+\.s\d+)"')
OURS = {"rises": "our own: the field length grows as the air warms, but where the sheet states a fall",
        "bands": "our own: a higher airfield needs no shorter field, but where the sheet states a crossing",
        "dry": "our own: a wet runway needs no shorter field than the dry one"}


def catalogue_decimal(x):
    """A temperature as the catalogue writes it: a decimal, exact where it ends within nine places, else to six."""
    x = F(x)
    for k in range(10):
        if (x * 10 ** k).denominator == 1:
            n = x * 10 ** k
            text = "%s%d" % ("-" if n < 0 else "", abs(n.numerator))
            if k:
                digits = text.lstrip("-").rjust(k + 1, "0")
                text = ("-" if n < 0 else "") + digits[:-k] + "." + digits[-k:]
            return text
    return ("%.6f" % float(x)).rstrip("0").rstrip(".")


def rows_named(s):
    return set(ROW.findall(json.dumps({k: v for k, v in s.items() if k not in ("source", "interpretation")})))


def _rows(cat, desc):
    """The rows the chart's table reads: its own bands' and the bands it shares."""
    bands = list(desc.data.get("shared_bands", [])) + list(desc.bands)
    have = set(catalogue.shapes(cat))
    for s in cat["statements"]:
        have |= rows_named(s)
    return [desc.curve(b, k) for b in bands for k in desc.slots if desc.curve(b, k) in have]


def _window(s, lo, hi):
    if "window" in s:
        return F(s["window"][0]), F(s["window"][1])
    if "lo" in s and "hi" in s:
        return F(s["lo"]), F(s["hi"])
    return lo, hi


def _falling(slope):
    """Whether an end slope rule's range ([least, greatest]) lies wholly below nought."""
    return isinstance(slope, list) and len(slope) == 2 and slope[1] is not None and F(slope[1]) < 0


def free_spans(cat, lo, hi):
    """{row: [(lo, hi, statement id)]}: where the sheet's statements let a row fall."""
    out = {}
    bps = {c: s["bp"] for c, s in catalogue.shapes(cat).items()}
    for s in cat["statements"]:
        rows = rows_named(s)
        if len(rows) > MOST or ".sense." in s["id"]:
            continue
        spans = []
        if s["kind"] in FALLING:
            spans = [(c,) + _window(s, lo, hi) for c in rows]
        elif s["kind"] == "extreme_at" and "curve" in s:
            a, b = _window(s, lo, hi)
            x = F(s["at"]) - F(s.get("tol", "0"))
            spans = [(s["curve"], x, b) if s.get("which", "max") == "max" else (s["curve"], a, F(s["at"]) + F(s.get("tol", "0")))]
        elif s["kind"] == "monotone" and s.get("direction") == "falling" and "curve" in s:
            spans = [(s["curve"],) + _window(s, lo, hi)]  # a row stated to fall over a stretch
        elif s["kind"] == "end_slope" and F(s["slope"]) < 0 and (s.get("bp") or s["curve"] in bps):
            x = F(s.get("bp") or bps[s["curve"]][-1 if s["end"] == "last" else 0])
            spans = [(s["curve"], x, hi) if s["end"] == "last" else (s["curve"], lo, x)]
        elif s["kind"] == "end_slope_rule" and _falling(s.get("slope")):  # the rows' last pieces stated falling
            last = s.get("end", "last") == "last"
            spans = [(c, F(bps[c][-1]), hi) if last else (c, lo, F(bps[c][0])) for c in s["curves"] if c in bps]
        for c, a, b in spans:
            out.setdefault(c, []).append((max(a, lo), min(b, hi), s["id"]))
    return out


def _turns(s, pair):
    """Whether a level crossing of a difference of the pair (upper, lower) turns it over: the upper row going
    below the lower one, or the lower row above the upper (a crossing back into order, or of another
    quantity, frees nothing)."""
    if s.get("level", "0") not in ("0", 0) or "of" in s:
        return False
    down = s.get("direction", "up") == "down"
    return any(isinstance(e, list) and list(e) in (list(pair), list(pair)[::-1]) and (e[0] == pair[0]) == down
               for e in s["curves"])


def crossing_from(s, pair):
    """The temperature from which a statement naming both rows of the pair lets them cross, or None."""
    if s["kind"] == "pair_order":
        for e in s.get("exceptions", []):
            if set(e["pair"]) == set(pair):
                return F(e["from"]) - F(s.get("tol", "0")), (F(e["to"]) + F(s.get("tol", "0")) if "to" in e else None)
        return None
    if s["kind"] not in CROSSING:
        return None
    if s["kind"] == "level_crossing" and not _turns(s, pair):
        return None
    if s["kind"] == "level_crossing" and not s.get("stays"):  # where the rows cross, not how long they stay so
        return F(s["at"]) - F(s.get("tol", "0")), F(s["at"]) + F(s.get("tol", "0"))
    if s["kind"] == "inversion" and "lo" in s and "hi" in s:  # a stretch, its deepest place at `at`
        return F(s["lo"]) - F(s.get("tol", "0")), F(s["hi"]) + F(s.get("tol", "0"))
    if s["kind"] == "onset_crossing" and s.get("side") == "below":  # the lighter row above below its onset
        return F(s["lo"]), F(s["at"]) + F(s.get("tol", "0")) + F(s.get("eps", "0"))
    if "at" in s:
        return F(s["at"]) - F(s.get("tol", "0")) - F(s.get("eps", "0")), None
    if "lo" in s:
        return F(s["lo"]), (F(s["hi"]) if "hi" in s else None)
    return None


def statements(cat, desc, key):
    """The two statements of the chart's sense (see the module's text)."""
    lo, hi = (F(x) for x in key["window"])
    rows = _rows(cat, desc)
    stated = free_spans(cat, lo, hi)
    free, why = [], {}
    for c in rows:
        for a, b, sid in stated.get(c, []):
            if a < b:
                free.append({"curve": c, "lo": catalogue_decimal(a), "hi": catalogue_decimal(b)})
                why.setdefault(sid, 0)
                why[sid] += 1
    own_free = []
    for e in key.get("free", []):
        for c in e["curves"]:
            free.append({"curve": c, "lo": e["lo"], "hi": e["hi"]})
        own_free.append("%s (%s to %s degC): %s" % (", ".join(e["curves"]), e["lo"], e["hi"], e["reason"]))
    sources = key.get("source", "our own: the field length grows as the air warms and as the airfield lies higher, "
                                "but where the sheet states otherwise")

    def whose(name):  # one text for all three, or one each by the statement's name
        return sources.get(name, OURS[name]) if isinstance(sources, dict) else sources
    rises = {"kind": "rises", "id": "%s.sense.rises" % cat["chart"], "source": whose("rises"),
             "curves": rows, "lo": catalogue_decimal(lo), "hi": catalogue_decimal(hi), "over": key["over"], "free": free,
             "interpretation": "a row falls by no more than %s ft from %s to %s degC but where the sheet lets it fall "
                               "(%s)%s" % (key["over"], lo, hi, ", ".join(sorted(why)) or "nowhere",
                                           "; and, where a chart-wide sentence leaves the rows to us: " +
                                           "; ".join(own_free) if own_free else "")}
    by_slot = {}
    for c in rows:
        band, slot = (int(x) for x in re.match(r"b(\d+)\.s(\d+)$", c).groups())
        by_slot.setdefault(slot, []).append((band, c))
    pairs, exceptions, crossed = [], [], []
    for slot in sorted(by_slot):
        ranked = sorted(by_slot[slot])
        for (_, low), (_, up) in zip(ranked, ranked[1:]):
            pairs.append([up, low])
            spans = [(sid, x) for sid, x in ((s["id"], crossing_from(s, (up, low))) for s in cat["statements"]
                                             if {up, low} <= rows_named(s) and len(rows_named(s)) <= MOST) if x]
            mine = [e for e in key.get("crossings", []) if e["pair"] == [up, low]]
            if mine:  # a crossing the sheet's statements force where it names none (back in order from `to`)
                spans.append(("the descriptor: " + mine[0]["reason"],
                              (F(mine[0]["from"]), F(mine[0]["to"]) if "to" in mine[0] else None)))
            if spans:  # the statements of one crossing together: from the earliest onset to the latest end
                sid = min(spans, key=lambda z: z[1][0])[0]
                a = min(x[0] for _, x in spans)
                b = None if any(x[1] is None for _, x in spans) else max(x[1] for _, x in spans)
                e = {"pair": [up, low], "from": catalogue_decimal(max(a, lo))}
                if b is not None and b < hi:
                    e["to"] = catalogue_decimal(b)
                exceptions.append(e)
                crossed.append(sid)
    bands = {"kind": "pair_order", "id": "%s.sense.bands" % cat["chart"], "source": whose("bands"),
             "pairs": pairs, "lo": catalogue_decimal(lo), "hi": catalogue_decimal(hi), "tol": "0", "allow": key.get("allow", key["over"]),
             "exceptions": exceptions,
             "interpretation": "each row at or above the same slot of the band beneath from %s to %s degC (a reversal "
                               "under %s ft allowed), but from the crossing the sheet states (%s)" % (
                                   lo, hi, key.get("allow", key["over"]), ", ".join(sorted(set(crossed))) or "none")}
    out = [rises, bands]
    if "dry" in key:  # a wet or contaminated runway needs no less than the dry one
        dry = key["dry"]
        other = descriptor.load(dry["chart"])

        def named(c):  # the same band and slot as the dry chart names them
            band, slot = (int(x) for x in re.match(r"b(\d+)\.s(\d+)$", c).groups())
            return c if other.curve(band, slot) == c else [c, other.curve(band, slot)]
        dlo, dhi = (F(x) for x in dry.get("window", key["window"]))
        out.append({"kind": "cross_between", "id": "%s.sense.dry" % cat["chart"], "source": whose("dry"), "chart": dry["chart"],
                    "curves": [named(c) for c in rows if c not in dry.get("skip", [])], "lo": catalogue_decimal(dlo), "hi": catalogue_decimal(dhi),
                    "step": dry.get("step", "1"), "max": key.get("allow", key["over"]), "tol": "0",
                    "outside": [{k: e[k] for k in ("curve", "from", "to") if k in e} for e in dry.get("free", [])],
                    "interpretation": "each row at or above the same row of %s at every %s degC from %s to %s (%s ft "
                                      "short allowed)%s" % (dry["chart"], dry.get("step", "1"), dlo, dhi,
                                                            key.get("allow", key["over"]),
                                                            "".join("; %s free%s: %s" % (
                                                                e["curve"], _stretch(e), e["reason"])
                                                                for e in dry.get("free", [])))})
    return out


def _stretch(e):
    """' from 25 degC' (and ' to 40'): the stretch a free entry names, or nothing for a whole row."""
    return (" from %s degC" % e["from"] if "from" in e else "") + (" to %s" % e["to"] if "to" in e else "")


def add(cat):
    """The catalogue with its chart's sense statements, where its descriptor asks for them."""
    chart = cat["chart"]
    if not descriptor.exists(chart):
        return cat
    desc = descriptor.load(chart)
    if "sense" not in desc.data and "weights" not in desc.data:
        return cat
    cat["statements"] = [s for s in cat["statements"] if not s["id"].startswith(chart + ".sense.")]
    if "sense" in desc.data:
        key = desc.data["sense"]
        for s in statements(cat, desc, key):
            why = key.get("pending", {}).get(s["id"].rsplit(".", 1)[1])
            cat["statements"].append(dict(s, pending=why) if why else s)
    if "weights" in desc.data:  # a speed chart's rows in weight order
        key = desc.data["weights"]
        s = statement(cat, desc, key)
        cat["statements"].append(dict(s, pending=key["pending"]) if "pending" in key else s)
        if "bands" in key:  # and no lower than the band beneath where the window reads both
            cat["statements"] += band_statements(cat, desc, key)
    return cat


# --- a speed chart's weight order ------------------------------------------------

# A speed chart's weight order as a statement of its catalogue.
#
# V1, VR and V2 grow with weight: a heavier row lies at or above the next
# lighter one of its band. A sheet states where it is otherwise (a lighter
# row above a heavier one from an onset, a crossing, stated values that
# invert two rows) and is silent elsewhere. A chart whose descriptor says
#
#     "weights": {"window": ["-50", "55"], "sheet_to": "50", "source": "..."}
#
# has, whenever its catalogue is read, the statement `<chart>.sense.weights`
# (kind `pair_order`, our own, `origin: physical`): every pair of neighbouring
# weight rows of each of the chart's own bands (a band it shares with another
# chart is that chart's) in order over the window, but
#
# - from the onset a statement naming both rows gives for their crossing (a
#   listed exception of a stated order, a stated crossing or onset, a stated
#   order of the lighter row over the heavier and, where the sheet states the
#   lighter row above, the end of a stated order of the heavier row over the
#   lighter short of the sheet's end); a crossing stated up to
#   the end of the sheet's range (`sheet_to`, default the window's end) runs
#   on to the window's end, where the rows' end lines carry it;
# - where the stated values, the first and last pieces, the rows stated
#   constant and the rows given in full (a value stated colder than the window read at its cold end, where a
#   row without a first piece of its own is level) put
#   the lighter row above the heavier: from as many grid steps before the
#   first such temperature as the steepest ramp of the chart needs to climb
#   the gap (one at least) to as many after the last (to the window's end
#   where the heavier row stays level there);
# - rows holding an off-chart mark are in no pair;
# - over the key's `free` entries (`{"pair": [HEAVY, LIGHT], "from": "-50",
#   "to": "-45", "reason": "..."}`): where a band's stated extent reaches above
#   a heavier row stated constant, or given in full, without naming the row or
#   the place, the lighter row reaches it over the stretch the entry names
#   (where it is the same size anywhere, colder than the takeoff window reads
#   the band: the window computes a colder air at ISA - 15); an entry with
#   `"replaces": true` is the one stretch of its pair, in place of the one
#   read from the statements (a value stated above a level heavier row at one
#   temperature, laid over the grid steps either side of it rather than to the
#   window's end).
#
# An inversion the stated values force across rows between them (a row two
# or more slots lighter stated above a heavier one) frees each pair between
# from as many grid steps before as the steepest ramp needs to climb that gap
# (one at least) to as many after, unless a pair between is free already over
# all but one of those steps each side (a pair whose two rows the
# statements pin in order over that stretch stays held). With `"turns": true` the
# listed turning pieces are stated at every tenth inside them, such a stretch
# ends only past the last place the stated values invert the rows across, and
# the fall across them goes into `forced` (the chain's bound there); with
# `"neighbour_most": {band: kt}` no neighbour pair's `most` exceeds the sheet's
# bound but where its own stated values give more. A reversal under `allow` (0.01 kt:
# the rounding of written coefficients) is no fall. `pending` (a reason)
# marks the statement pending.


def pinned(cat, lo, hi, turns=False):
    """{(curve, x): V} at whole degrees from lo to hi: the stated values, end pieces, constant rows, rows given in
    full and the listed turning pieces (where they turn, and their ends; with `turns` also at every tenth of a
    degree inside, as the one polynomial their ends and turn fix)."""
    out = dict(turning_interiors(cat, lo, hi)) if turns else {}
    given = {s["curve"]: [F(x) for x in s["bp"]] for s in cat["statements"] if s["kind"] == "shape" and s.get("given")}
    pieces = {}
    for s in cat["statements"]:
        if s.get("conflict"):
            continue
        if s["kind"] == "value" and "curve" in s and "x" in s:
            out[s["curve"], F(s["x"])] = F(s["value"])
        elif s["kind"] == "end_piece" and s.get("applies", "").startswith("T>="):  # a last piece given in full
            c = [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]
            for x in range(math.floor(F(s["applies"][3:])) + 1, math.floor(hi) + 1):
                out.setdefault((s["curve"], F(x)), peval(c, F(x)))
        elif s["kind"] == "piece" and s["curve"] in given:
            pieces.setdefault(s["curve"], {})[s["index"]] = [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]
        elif s["kind"] == "extrema":  # a listed turning piece: its value where it turns and at its two ends
            for c, a, z, _, t, v, *ends in s.get("listed", []):
                for x, w in [(t, v)] + (list(zip((a, z), ends[0])) if ends and a is not None and z is not None else []):
                    if F(x).denominator == 1 and lo <= F(x) <= hi:
                        out.setdefault((c, F(x)), F(w))
    for s in cat["statements"]:  # rows stated constant at every temperature
        if s["kind"] == "census" and isinstance(s.get("constant"), list) and not s.get("conflict"):
            for e in s["constant"]:
                for x in range(math.ceil(lo), math.floor(hi) + 1):
                    out.setdefault((e["curve"], F(x)), F(e["value"]))
    firsts = {s["curve"]: s for s in cat["statements"] if s["kind"] == "end_piece" and not s.get("conflict")
              and s.get("applies", "").startswith("T<")}
    for s in firsts.values():  # a first piece given in full: its value where it ends, as its next piece meets it
        c, x = [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)], F(s["applies"][2:])
        if lo <= x <= hi and x.denominator == 1:
            out.setdefault((s["curve"], x), peval(c, x))
    for s in cat["statements"]:  # a value stated colder than the window: a row level below its first breakpoint
        if s["kind"] == "value" and "x" in s and F(s["x"]) < lo and s["curve"] not in firsts and not s.get("conflict"):
            out.setdefault((s["curve"], F(math.ceil(lo))), F(s["value"]))
    whole = {c: p for c, p in pieces.items() if len(p) == len(given[c]) + 1}
    rows = Table.of({c: (given[c], [whole[c][i] for i in range(len(given[c]) + 1)]) for c in whole})
    for c in whole:
        for x in range(math.ceil(lo), math.floor(hi) + 1):
            out.setdefault((c, F(x)), rows(c, F(x)))
    return out


def turning_interiors(cat, lo, hi):
    """{(curve, x): V} at every tenth of a degree inside a listed turning piece with its ends: the quadratic
    through its lower end that turns at the stated place to the stated value, or the cubic through both ends
    that turns there (a piece listed as a cubic, `piece_span` of degree 3)."""
    from ..core import linalg
    cubic = {(s["curve"], F(s["lo"])) for s in cat["statements"] if s["kind"] == "piece_span" and s.get("degree") == 3}
    out = {}
    for s in cat["statements"]:
        if s["kind"] != "extrema" or s.get("conflict"):
            continue
        for row in s.get("listed", []):
            if len(row) < 7 or row[1] is None or row[2] is None:
                continue
            c, a, z, _, t, v, ends = row[:7]
            a, z, t, v, va, vz = F(a), F(z), F(t), F(v), F(ends[0]), F(ends[1])
            if (c, a) in cubic:
                p = linalg.solve([[F(1), x, x * x, x ** 3] for x in (a, z, t)] + [[F(0), F(1), 2 * t, 3 * t * t]],
                                 [va, vz, v, F(0)])
            else:
                c2 = (va - v) / ((a - t) * (a - t))
                p = [v + c2 * t * t, -2 * c2 * t, c2]
            for k in range(math.ceil(max(a, lo) * 10), math.floor(min(z, hi) * 10) + 1):
                out[c, F(k, 10)] = peval(list(p), F(k, 10))
    return out


def _stated_crossing(cat, heavy, light, end, every=False):
    """(from, to or None, statement id) of the earliest crossing of the pair a statement of the sheet names; one
    stated to the end of the sheet's range (`end`) runs on to the window's end, as the rows' end lines carry it.
    With `every`, the list of all of them."""
    found = []
    orders = [s for s in cat["statements"] if s["kind"] == "order" and "lo" in s and not s.get("conflict")
              and {s.get("upper"), s.get("lower")} == {heavy, light}]
    spans = {(s["upper"], F(s["lo"]), F(s["hi"])) for s in orders}
    lighter_above = any(s["kind"] in ("order", "above") and s.get("upper") == light and s.get("lower") == heavy
                        and not s.get("conflict") for s in cat["statements"])
    for s in orders:
        lo, hi = F(s["lo"]), F(s["hi"])
        if (s["lower"], lo, hi) in spans:  # both ways over one stretch: the rows are equal there
            continue
        if s["upper"] == light:  # the lighter row stated above
            found.append((lo, hi, s["id"]))
        elif lighter_above and hi < end:  # the heavier row stated above only up to the lighter row's onset
            found.append((hi, None, s["id"]))
    for s in cat["statements"]:
        if ".sense." in s["id"] or s.get("conflict") or s["kind"] == "order":
            continue
        named = rows_named(s)
        if not {heavy, light} <= named or (len(named) > MOST and s["kind"] != "pair_order"):
            continue
        x = crossing_from(s, (heavy, light))
        if x:
            found.append((x[0], x[1], s["id"]))
    found = [(a, None if z is not None and z >= end else z, sid) for a, z, sid in found]
    if every:
        return found
    return min(found, key=lambda f: f[0]) if found else None


def _stated_most(cat, sid):
    """How far a stated crossing lets the lighter row rise above the heavier: an inversion's largest excess,
    else no bound."""
    s = next(x for x in cat["statements"] if x["id"] == sid)
    return F(s["diff"]) if s["kind"] == "inversion" else None


def _across(at, row, i, x, marked):
    """The largest amount by which the stated values at x put a row lighter than pair i's above one heavier."""
    got = [at[row[j], x] - at[row[k], x] for k in range(i + 1) for j in range(i + 1, len(row))
           if (row[k], x) in at and (row[j], x) in at and not {row[k], row[j]} & marked]
    return max([F(0)] + got)


def statement(cat, desc, key):
    lo, hi = (F(x) for x in key["window"])
    end = F(key.get("sheet_to", hi))
    marked = {desc.curve(m["band"], k) for m in desc.data.get("marks", []) for k in m["slots"]}
    turns = key.get("turns", False)
    at = pinned(cat, lo, hi, turns)
    step = int(desc.data["grid"]["step"])
    voc = desc.data.get("vocabulary", {})
    climb = max([voc.get("ramp", 1)] + [abs(r) for r in voc.get("knot_ramps", [])])  # kt over one grid step
    xs_all = sorted({F(x) for x in range(math.ceil(lo), math.floor(hi) + 1)} | {x for _, x in at} if turns else
                    {F(x) for x in range(math.ceil(lo), math.floor(hi) + 1)})
    bound = {int(b): F(v) for b, v in key.get("neighbour_most", {}).items()}
    forced = []
    pairs, exceptions = [], []
    for band in desc.bands:
        row = [desc.curve(band, k) for k in desc.slots]
        spans = {}  # pair index -> [(from, to or None)]
        laid = {}  # pair index -> the descriptor's stretches that replace those read from the statements
        for i, (heavy, light) in enumerate(zip(row, row[1:])):
            if heavy in marked or light in marked:
                continue
            pairs.append([heavy, light])
            xs = [x for x in xs_all if (light, x) in at and (heavy, x) in at and at[light, x] > at[heavy, x]]
            if xs:
                gap = max(at[light, x] - at[heavy, x] for x in xs)
                turn = step * max(1, math.ceil(gap / climb))  # grid steps to climb the gap, or come down from it
                level = all((heavy, x) in at and at[heavy, x] == at[heavy, max(xs)] for x in xs_all if x >= max(xs))
                spans.setdefault(i, []).append((min(xs) - turn, None if level else max(xs) + turn, gap))
            # with `most` every stated crossing of the pair bounds its stretch, else the earliest
            for crossing in _stated_crossing(cat, heavy, light, end, True) if key.get("most") else \
                    [c for c in [_stated_crossing(cat, heavy, light, end)] if c]:
                spans.setdefault(i, []).append(crossing[:2] + (_stated_most(cat, crossing[2]),))
            free = [(F(e["from"]), F(e["to"]) if "to" in e else None, F(e["most"]) if "most" in e else None)
                    for e in key.get("free", []) if e["pair"] == [heavy, light]]
            if free:
                spans.setdefault(i, []).extend(free)
            if any(e.get("replaces") for e in key.get("free", []) if e["pair"] == [heavy, light]):
                laid[i] = free  # the stretch a stated inversion is laid over, and no other
        spread = [(i, j) for i in range(len(row)) for j in range(i + 2, len(row))]
        if key.get("most"):  # the nearest stated rows first: a fall is laid between them, not across the rows beside
            spread.sort(key=lambda ij: ij[1] - ij[0])
        for x in xs_all:  # a stated inversion across rows between: each pair between free while the lighter row climbs
            for i, j in spread:
                if (row[i], x) not in at or (row[j], x) not in at or at[row[j], x] <= at[row[i], x]:
                    continue
                # grid steps the lighter row needs to climb the gap over the heavier one, or come down from it
                turn = step * max(1, math.ceil((at[row[j], x] - at[row[i], x]) / climb))
                reach = turn - step  # a pair between already free over this much each side breaks the chain
                if turns:  # the rows across are the stated ones: free past here, and bounded by what they give
                    forced.append({"pair": [row[i], row[j]], "from": x - turn, "to": x + turn,
                                   "most": at[row[j], x] - at[row[i], x]})
                if {row[i], row[j]} & marked or any(
                        (a < x - reach and x + reach < (hi if z is None else z)) if turns else
                        (a <= x - reach and x + reach <= (hi if z is None else z))
                        for k in range(i, j) for a, z, _ in spans.get(k, [])):
                    continue
                for k in range(i, j):  # but a pair whose two rows are pinned in order over the stretch
                    near = [y for y in xs_all if x - turn <= y <= x + turn]
                    if all((row[k], y) in at and (row[k + 1], y) in at and at[row[k], y] >= at[row[k + 1], y]
                           for y in near):
                        continue
                    spans.setdefault(k, []).append((x - turn, x + turn, at[row[j], x] - at[row[i], x]))
        spans.update(laid)
        for i in sorted(spans):
            a = max(lo, min(f for f, _, _ in spans[i]))
            z = None if any(t is None for _, t, _ in spans[i]) else max(t for _, t, _ in spans[i])
            e = {"pair": [row[i], row[i + 1]], "from": catalogue_decimal(a)}
            if z is not None and z < hi:
                e["to"] = catalogue_decimal(z)
            if key.get("most") and "to" in e and all(g is not None for _, _, g in spans[i]):
                most = max([g for _, _, g in spans[i]] + [_across(at, row, i, y, marked) for y in xs_all if a <= y <= z])
                if band in bound:  # no more than a neighbour's bound: wider falls across rows are `forced`
                    most = min(most, max([bound[band]] + [at[row[i + 1], y] - at[row[i], y] for y in xs_all if a <= y <= z
                                                          and (row[i], y) in at and (row[i + 1], y) in at]))
                e["most"] = catalogue_decimal(most)
            exceptions.append(e)
    out = {"kind": "pair_order", "id": "%s.sense.weights" % cat["chart"], "origin": "physical",
           "source": key.get("source", "our own: a heavier aircraft needs no lower speed, but where the sheet "
                                       "states otherwise"),
           "pairs": pairs, "lo": catalogue_decimal(lo), "hi": catalogue_decimal(hi), "tol": "0", "exceptions": exceptions,
           "interpretation": "every heavier row at or above the next lighter one of its band from %s to %s degC, but "
                             "where the sheet's statements or stated values invert or cross them (%d pairs free from an onset "
                             "or over a stretch)" % (lo, hi, len(exceptions))}
    out["allow"] = key.get("allow", "0.01")
    if turns:
        out["forced"] = _merged(forced, lo, hi)
    return out


def _merged(forced, lo, hi):
    """The forced falls across rows, one stretch a pair where they overlap, the largest fall over it."""
    by = {}
    for f in sorted(forced, key=lambda f: (f["pair"], f["from"])):
        runs = by.setdefault(tuple(f["pair"]), [])
        if runs and f["from"] <= runs[-1]["to"]:
            runs[-1]["to"] = max(runs[-1]["to"], f["to"])
            runs[-1]["most"] = max(runs[-1]["most"], f["most"])
        else:
            runs.append(dict(f))
    return [{"pair": list(p), "from": catalogue_decimal(max(lo, r["from"])), "to": catalogue_decimal(min(hi, r["to"])),
             "most": catalogue_decimal(F(math.ceil(r["most"] * 10 ** 6), 10 ** 6))} for p, runs in sorted(by.items()) for r in runs]


def band_statements(cat, desc, key):
    """`<chart>.sense.bands.<curve>` (kind `order`, our own, `origin: physical`):
    a speed row of each of the chart's own bands at or above the same row of
    the band beneath, less `margin`, over the temperatures the window reads
    both bands at: from the coldest OAT it accepts at the upper band's
    altitude (ISA plus `from_isa`) to `to`, or with a `ceiling` to the
    warmest it accepts at the lower band's. The rows named by `slots` only (the heavy rows lie far above
    every speed the driver compares V1 with). Where the stated values put the
    row more than `margin` below the band beneath, the stretch from as many
    grid steps before as the steepest ramp needs to climb that gap to as many
    after is left out (the statement splits in two about it). With `shared`
    false the lowest band is held over no band another chart holds."""
    entry = key["bands"]
    margin = F(entry.get("margin", "0"))
    ceiling = entry.get("ceiling")
    step = int(desc.data["grid"]["step"])
    voc = desc.data.get("vocabulary", {})
    climb = max([voc.get("ramp", 1)] + [abs(r) for r in voc.get("knot_ramps", [])])
    marked = {desc.curve(m["band"], k) for m in desc.data.get("marks", []) for k in m["slots"]}
    below = sorted(set(desc.bands) | ({int(b) for b in desc.data.get("shared_bands", [])}
                                      if entry.get("shared", True) else set()))
    at = pinned(cat, F(-60), F(60))
    out = []
    for band in desc.bands:
        beneath = [b for b in below if b < band]
        if not beneath:
            continue
        low_band = beneath[-1]
        lo = desc.isa_temp(band) + F(entry.get("from_isa", "-15"))
        hi = F(ceiling["sea_level"]) - F(ceiling["per_ft"]) * low_band if ceiling else F(entry["to"])
        for slot in entry.get("slots", desc.slots):
            up, low = desc.curve(band, slot), desc.curve(low_band, slot)
            if up in marked or low in marked:
                continue
            xs = [F(x) for x in range(math.ceil(lo), math.floor(hi) + 1)
                  if (up, F(x)) in at and (low, F(x)) in at and at[up, F(x)] < at[low, F(x)] - margin]
            spans = [(lo, hi)]
            if xs:
                gap = max(at[low, x] - margin - at[up, x] for x in xs)
                turn = step * max(1, math.ceil(gap / climb))
                spans = [(a, z) for a, z in ((lo, min(xs) - turn), (max(xs) + turn, hi)) if z > a]
            for i, (a, z) in enumerate(spans):
                out.append({
                    "kind": "order", "id": "%s.sense.bands.%s%s" % (cat["chart"], up, ".%d" % i if i else ""),
                    "origin": "physical", "upper": up, "lower": low, "lo": catalogue_decimal(a), "hi": catalogue_decimal(z),
                    "margin": catalogue_decimal(-margin),
                    "source": entry.get("source", "our own: no lower speed a band higher, but by the stated "
                                                 "margin") + " (%s over %s, %s to %s degC)" % (up, low, catalogue_decimal(a),
                                                                                              catalogue_decimal(z))})
    return out
