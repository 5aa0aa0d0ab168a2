"""A distance chart's physical sense as statements of its catalogue.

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
import re
from fractions import Fraction as F

from . import catalogue, descriptor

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
        from . import sense_weights
        key = desc.data["weights"]
        s = sense_weights.statement(cat, desc, key)
        cat["statements"].append(dict(s, pending=key["pending"]) if "pending" in key else s)
        if "bands" in key:  # and no lower than the band beneath where the window reads both
            cat["statements"] += sense_weights.band_statements(cat, desc, key)
    return cat


# Old names, kept until the imports are rewritten.
_named = rows_named
_dec = catalogue_decimal
_crossing_from = crossing_from
