#!/usr/bin/env python3
"""Writes the table rows of the wet charts' ledgers from the chart text
itself, so no cell is retyped, and lists the sentences of each chart's data
model, algorithms and edge cases that no ledger entry quotes.

    python3 tools/chartgen/audit/tables.py SHEET.md [--check]

SHEET.md is the data sheet that holds the charts (sections found by title).
Entries carrying `parsed` are rewritten; the hand-read entries stay as they
are. --check writes nothing and exits 1 when a ledger's parsed entries differ
from what the sheet gives, or when a sentence has no entry.
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import sheet as S  # noqa: E402

BANDS_ALL = list(range(0, 15000, 1000))
SHEET = []  # the whole sheet, for a chart that quotes another's table


def five_list(text):
    """'20..45', '-20, -15, 0..40', '-50..35, 36' as breakpoint numbers."""
    out = []
    for part in S.norm(text).split(","):
        part = part.strip()
        if ".." in part:
            a, b = part.split("..")
            out += list(range(int(a), int(b) + 1, 5))
        else:
            out.append(int(part))
    return out


def entry(eid, item, sentence, asserts, checks, parsed, tol="as stated"):
    return {"id": eid, "item": item, "sentence": S.unref(sentence), "asserts": asserts, "check": checks,
            "tolerance": tol, "parsed": parsed}


# ------------------------------------------------------------------ VR (wet)

def vr_wet(sec):
    out = []
    head, rows = S.table_after(sec, "*Per band.*")
    for r in rows:
        b = int(r[0])
        lo, hi, tot = re.match(r"(\d+)-(\d+) \((\d+)\)", S.norm(r[2])).groups()
        checks = [
            {"kind": "band_bp_union", "band": b, "bps": five_list(r[1]), "says": "breakpoints"},
            {"kind": "band_piece_range", "band": b, "min": int(lo), "max": int(hi), "says": "pieces per slot"},
            {"kind": "band_pieces", "band": b, "pieces": int(tot), "merge": False, "says": "pieces in the band"},
            {"kind": "slots_with_degree", "band": b, "degree": 3, "slots": S.ranges(r[3]), "says": "slots with cubics"},
            {"kind": "slots_with_degree", "band": b, "degree": 2, "slots": S.ranges(r[4]), "says": "slots with quadratics"},
            {"kind": "band_other_slopes", "band": b, "usual": ["0.2", "-0.2"], "slopes": S.numbers(r[5]),
             "says": "line slopes other than +-0.2"},
        ]
        out.append(entry("T-band-%d" % b, "Per band", " | ".join(r), "band %d: breakpoint union, pieces, degrees, slopes" % b,
                         checks, "per-band table", "exact; pieces as stored"))
    head, rows = S.table_after(sec, "*Telling rows.*")
    for r in rows:
        b = int(r[0])
        out.append(entry("T-15-%d" % b, "Telling rows", " | ".join(r), "band %d at 15 degC, slots 0 to 16" % b,
                         [{"kind": "values", "band": b, "T": 15, "slots": list(range(17)), "values": S.numbers(r[1]),
                           "says": "telling row"}], "telling rows", "rounds to the whole knot shown"))
    t = S.norm(sec)
    k = t.index("The lowest temperature from which a lighter row gives a higher VR")
    para = t[k:t.index("Below these temperatures", k)]
    onsets = []
    for b, x, inside in re.findall(r"(\d+) ft: (-?\d+) \S*C \(([^)]*)\)", para):
        e = {"band": int(b), "X": x, "pairs": sorted(int(h) for _, h in re.findall(r"(?:slot )?(\d+) over (?:slot )?(\d+)", inside))}
        m = re.search(r"by at most (\d+(?:\.\d+)?) kt and only up to (-?\d+)", inside)
        if m:
            e.update({"only": [x, m.group(2)], "max": m.group(1)})
        onsets.append(e)
    out.append(entry("T-onsets", "Order in weight", para.split(":")[0].strip(),
                     "per band, where a lighter row first exceeds the next heavier (and by how much in band 0)",
                     [{"kind": "first_excess", "noise": "0.0001", "lo": -60, "hi": 60, "list": onsets,
                       "says": "onsets per band", "reading": "strong"}],
                     "onset list", "onset to its whole degree; 'exceeds' = by more than 0.0001 kt (the sentence after)"))
    k = sec.index("*Order in weight.*")
    out.append(entry("T-onsets-rising", "Order in weight", sec[k:sec.index(". ", k) + 1],
                     "at each onset (band 0 aside) the lighter row runs on a rising last line",
                     [{"kind": "onset_on_rising_end", "list": [o for o in onsets if o["band"] != 0], "says": "lighter row on its rising end line", "reading": "strong"}],
                     "onset list", "exact; band 0 left out: its stated values (154.5 at 32.5, 156 at 45 degC in slot 1) put slot 1 on an inner piece at its onset"))
    k = t.index("Where a cubic piece is in force at 15")
    para = t[k:t.index("\n", k)]
    cells = []
    for part in re.split(r"\bband ", para.split("this holds for")[1])[1:]:
        nums = [int(x) for x in re.findall(r"\d+", part)]
        cells += [[nums[0], x] for x in nums[1:]]
    out.append(entry("T-cubic15", "Telling rows", "Where a cubic piece is in force at 15 °C the value lies 0.000049 kt below the whole knot shown",
                     "exactly the listed cells are on a cubic at 15 degC, each 0.000049 kt below a whole knot",
                     [{"kind": "degree_at", "T": 15, "degree": 3, "list": cells, "below": "0.000049", "complete": True,
                       "says": "cubics in force at 15", "reading": "strong"},
                      {"kind": "degree_at", "T": 15, "degree": 3, "list": cells, "below": "0.000049", "complete": False,
                       "says": "the listed cells", "reading": "weak"}],
                     "inline list", "0.000049 to its own digits; strong: the list is complete"))
    cap = [c for c, h, r in S.tables(sec) if "One complete curve" in c][0]
    head, rows = S.table_after(sec, "One complete curve")
    bps, pieces = [], []
    for r in rows:
        t = S.norm(r[0])
        m = re.match(r"(-?\d+) to (-?\d+)", t)
        if m:
            bps.append(m.group(1))
        elif "and above" in t:
            bps.append(S.numbers(t)[0])
        pieces.append(S.poly(r[1]))
    out.append(entry("T-curve-7000-4", "Complete curve", cap,
                     "band 7000 slot 4 is exactly these pieces", [{"kind": "curve_equals", "band": 7000, "slot": 4,
                                                                   "bps": bps, "pieces": pieces, "says": "given curve"}],
                     "complete-curve table", "exact"))
    row45 = S.run_after(sec, "band 0 gives", 17)
    k = sec.index("At 45 °C, the band's highest breakpoint")
    out.append(entry("T-45-0", "Telling rows", sec[k:sec.index(".", k) + 1],
                     "band 0 at 45 degC", [{"kind": "values", "band": 0, "T": 45, "slots": list(range(17)),
                                            "values": row45, "says": "row at 45"}], "inline row"))
    return out


def by_list(text):
    """'-50; -35 to 25 by 10; 30, 40, 45' as breakpoint numbers."""
    out = []
    for part in S.norm(text).split(";"):
        for q in part.split(","):
            q = q.strip()
            m = re.match(r"(-?\d+) to (-?\d+) by (\d+)", q)
            if m:
                a, b, st = (int(x) for x in m.groups())
                out += list(range(a, b + 1, st))
            elif q:
                out.append(int(q))
    return out


def interval_pieces(rows):
    """A piece list table ('T < -50', '-50 <= T < -40', 'T >= 35') as
    breakpoints and pieces."""
    bps, pieces = [], []
    for r in rows:
        t = S.norm(r[0]).replace("≤", "<=").replace("≥", ">=")
        m = re.match(r"(-?\d+) <= T < (-?\d+)", t) or re.match(r"(?:T >= |)(-?\d+)(?: <= T| and above)?$", t) \
            or re.match(r"(-?\d+) <= T$", t)
        if re.match(r"^T < ", t):
            pass
        elif m:
            bps.append(m.group(1))
        else:
            m2 = re.match(r"T >= (-?\d+)", t) or re.match(r"(-?\d+) \S+ T$", t)
            bps.append(m2.group(1))
        pieces.append(S.poly(r[1]))
    return bps, pieces


def values_by_band(rows, first_col, bands, slot_col=0):
    """a slot-by-band table as {band: [values by slot]}."""
    out = {b: [] for b in bands}
    for r in rows:
        for b, v in zip(bands, r[first_col:]):
            out[b].append(S.numbers(v)[0])
    return out


def tofl_common(sec, tag, bands_cols_caption):
    """telling rows at 15 degC (slot x band table) as value entries."""
    out = []
    head, rows = S.table_after(sec, bands_cols_caption)
    bands = [int(x) for x in head[2:]]
    vals = values_by_band(rows, 2, bands)
    for b in bands:
        out.append(entry("T-15-%d" % b, "Telling rows", "Telling rows. Slot values at 15 °C in every band (ft): band %d column" % b,
                         "band %d at 15 degC, slots 0 to 16" % b,
                         [{"kind": "values", "band": b, "T": 15, "slots": list(range(17)), "values": vals[b], "says": "telling row"}],
                         "telling rows", "to the stated digits (at least two decimals)"))
    return out, vals


def xdry_15(stated, how):
    """'at 15 degC every value exceeds the dry ... by 6.5 % to 8.3 % (360 to
    897 ft) on slots 0 to 7 and by 30.1 % to 30.9 % (1134 to 1295 ft) on
    slots 15 and 16' as checks; `stated` gives this chart's side."""
    base = {"kind": "vs_other", "other": "dry", "T": 15, "bands": {"from": 0, "to": 6000, "step": 1000}}
    if stated:
        base["stated"] = stated
    out = []
    for slots, pct, ft in (([0, 7], ["6.5", "8.3"], ["360", "897"]), ([15, 16], ["30.1", "30.9"], ["1134", "1295"])):
        sl = {"from": slots[0], "to": slots[1]}
        for reading, ends in (("strong", True), ("weak", False)):
            for measure, rngv in (("percent", pct), ("ft", ft)):
                c = dict(base, slots=sl, measure=measure, min=rngv[0], max=rngv[1], ends_reached=ends, reading=reading,
                         says="slots %d to %d by %s to %s %s (%s)" % (slots[0], slots[1], rngv[0], rngv[1], measure, how))
                if stated:
                    c["stated"] = {b: v[slots[0]:slots[1] + 1] for b, v in stated.items()}
                out.append(c)
    c = dict(base, slots={"from": 0, "to": 16}, measure="ft", min="0.01", max="100000", says="every value exceeds the dry (%s)" % how)
    if stated:
        c["stated"] = stated
    out.append(c)
    return out


def tofl_lo(sec):
    out = []
    head, rows = S.table_after(sec, "further breakpoints follow after a semicolon")
    for r in rows:
        b = int(r[0])
        slots = S.ranges(r[1])
        bps = by_list(r[2])
        if len(bps) + 1 != int(r[3]):
            raise ValueError("band %d slots %s: %d breakpoints but %s pieces" % (b, r[1], len(bps), r[3]))
        checks = [{"kind": "curve_bps", "band": b, "slots": slots, "bps": bps, "says": "breakpoints"},
                  {"kind": "curve_pieces", "band": b, "slots": slots, "pieces": int(r[3]), "says": "pieces per slot"}]
        out.append(entry("T-bp-%d-%s" % (b, r[1].replace(" ", "")), "Breakpoints", " | ".join(r),
                         "band %d slots %s: breakpoints and pieces" % (b, r[1]), checks, "breakpoint table", "exact"))
    more, vals = tofl_common(sec, "lo", "Telling rows. Slot values at 15")
    out += more
    head, rows = S.table_after(sec, "Band 0 at −40 °C, 15 °C and 45 °C")
    for k, col in ((2, "-40"), (3, "15"), (4, "45")):
        out.append(entry("T-b0-%s" % col, "Telling rows", "Band 0 at −40 °C, 15 °C and 45 °C, its highest breakpoint (ft): the %s column" % col,
                         "band 0 at %s degC" % col,
                         [{"kind": "values", "band": 0, "T": int(col), "slots": list(range(17)),
                           "values": [S.numbers(r[k])[0] for r in rows], "says": "band 0 at %s" % col}],
                         "band-0 table", "to the stated digits"))
    dry = S.norm(sec)[S.norm(sec).index("Against the dry runway"):]
    dry = dry[:dry.index(".", dry.index("slots 15 and 16")) + 1]
    stated = {str(b): v for b, v in vals.items()}
    out.append(entry("X-15-stated", "Against the dry runway", dry,
                     "the stated wet values at 15 degC against the shipped dry table (this chart's own values not used)",
                     xdry_15(stated, "stated"), "telling rows against the dry table",
                     "percent and ft to the stated digits; strong: the stated ends are reached"))
    out.append(entry("X-15-table", "Against the dry runway", dry, "this table at 15 degC against the shipped dry table",
                     xdry_15(None, "table"), "ranges of the dry comparison", "percent and ft to the stated digits; strong: the ends are reached"))
    # 'From -80 up to 45 degC no value lies below the dry one', with the rows
    # this chart's text gives (band 0) and the upper chart's text gives for the
    # shared band 6000
    k = S.norm(sec).index("From -80 up to 45")
    s43 = S.norm(sec)[k:S.norm(sec).index(";", k)]
    h6, r6 = S.table_after(S.section(SHEET[0], "Wet takeoff-distance chart, flaps 0, upper bands"), "Band 6000 at −40 °C and at its highest breakpoint")
    rows_b0 = S.table_after(sec, "Band 0 at −40 °C, 15 °C and 45 °C")[1]
    checks = [{"kind": "vs_other", "other": "dry", "T": tt, "bands": [0], "slots": {"from": 0, "to": 16}, "measure": "ft", "min": "0", "max": "100000",
               "stated": {"0": [S.numbers(r[col])[0] for r in rows_b0]}, "says": "band 0 at %d (stated row) not below the dry" % tt, "reading": "stated"}
              for tt, col in ((-40, 2), (45, 4))]
    checks += [{"kind": "vs_other", "other": "dry", "T": tt, "bands": [6000], "slots": {"from": 0, "to": 16}, "measure": "ft", "min": "0", "max": "100000",
                "stated": {"6000": [S.numbers(r[col])[0] for r in r6]}, "says": "band 6000 at %d (upper chart's stated row) not below the dry" % tt, "reading": "stated"}
               for tt, col in ((-40, 1), (35, 2))]
    out.append(entry("X-rows-stated", "Against the dry runway", s43, "the stated rows at other temperatures against the shipped dry table", checks,
                     "stated rows against the dry table", "exact (not below)"))
    head, rows = S.table_after(sec, "All pieces of band 0, slot 0")
    bps, pieces = interval_pieces(rows)
    out.append(entry("T-curve-0-0", "Complete curve", "All pieces of band 0, slot 0 (35650 lb):", "band 0 slot 0 exactly",
                     [{"kind": "curve_equals", "band": 0, "slot": 0, "bps": bps, "pieces": pieces, "says": "given curve"}],
                     "piece table", "exact"))
    return out


TEN = list(range(-50, 31, 10))
OFFSET = [-50, -35, -25, -15, -5, 5, 15, 25, 35]


def tofl_hi(sec):
    out = []
    head, rows = S.table_after(sec, "Top breakpoints M")
    tops = {}
    for r in rows:
        b = int(r[0])
        ms = [int(x) for x in S.numbers(" ".join(r[1:18]))]
        off = S.ranges(r[18])
        tops[b] = ms
        checks = []
        for s_, m in enumerate(ms):
            grid = OFFSET if s_ in off else TEN
            bps = [g for g in grid if g < m] + [m]
            checks.append({"kind": "curve_bps", "band": b, "slots": [s_], "bps": bps,
                           "says": "slot %d: %s grid below %d, then %d" % (s_, "offset" if s_ in off else "10-degree", m, m)})
        out.append(entry("T-M-%d" % b, "Breakpoint grids", " | ".join(r), "band %d: every slot's breakpoints from its grid and top M" % b,
                         checks, "top-breakpoint table", "exact"))
    n = sum(len(c["bps"]) + 1 for e in out for c in e["check"])
    t = S.norm(sec)
    if "there are %d pieces" % n not in t:
        raise ValueError("the lists derived from M give %d pieces, not the census's" % n)
    out.append(entry("T-order", "Weight order", "From −60 °C up to the heavier row's top breakpoint, each band's distance falls strictly from slot 0 to slot 16",
                     "strict fall by weight from -60 degC up to each heavier row's M (M from the table); the smallest gap",
                     [{"kind": "rows_fall", "lo": -60, "upto": {str(b): m[:16] for b, m in tops.items()},
                       "smallest": {"gap": "2.7", "band": 6000, "heavier": 10, "T": "-33"}, "says": "strict fall; smallest gap 2.7 ft near -33"}],
                     "top-breakpoint table", "gap to 0.1 ft; 'near -33' to the degree"))
    more, vals = tofl_common(sec, "hi", "Telling rows. Slot values at 15")
    out += more
    t = S.norm(sec)
    k = t.index("Against the dry-runway flaps-0 takeoff distance")
    dry = t[k:t.index("\n", k)]
    stated = {str(b): v for b, v in vals.items()}
    out.append(entry("X-15-stated", "Against the dry runway", dry,
                     "the stated wet values at 15 degC against the shipped dry table (this chart's own values not used)",
                     xdry_hi(stated, "stated"), "telling rows against the dry table", "percent and ft to the stated digits"))
    out.append(entry("X-15-table", "Against the dry runway", dry, "this table at 15 degC against the shipped dry table",
                     xdry_hi(None, "table"), "ranges of the dry comparison", "percent and ft to the stated digits"))
    head, rows = S.table_after(sec, "Band 6000 at −40 °C and at its highest breakpoint")
    for k, col in ((1, "-40"), (2, "35")):
        out.append(entry("T-6000-%s" % col, "Telling rows", "Band 6000 at −40 °C and at its highest breakpoint, 35 °C (ft, to 0.01 ft): the %s column" % col,
                         "band 6000 at %s degC" % col,
                         [{"kind": "values", "band": 6000, "T": int(col), "slots": list(range(17)),
                           "values": [S.numbers(r[k])[0] for r in rows], "says": "band 6000 at %s" % col}],
                         "band-6000 table", "to 0.01 ft"))
    head, rows = S.table_after(sec, "The complete piece list of band 6000, slot 0")
    bps, pieces = interval_pieces(rows)
    out.append(entry("T-curve-6000-0", "Complete curve", "The complete piece list of band 6000, slot 0 (35650 lb, offset grid):", "band 6000 slot 0 exactly",
                     [{"kind": "curve_equals", "band": 6000, "slot": 0, "bps": bps, "pieces": pieces, "says": "given curve"}],
                     "piece table", "exact"))
    return out


FLOOR = {6000: 11, 7000: 12, 8000: 13, 9000: 14, 10000: 14, 11000: 15}


def xdry_hi(stated, how):
    """the upper chart's 'Against the dry-runway …' sentence as checks."""
    def c(bands, slots, measure, lo, hi, says, reading=None, ends=False):
        d = {"kind": "vs_other", "other": "dry", "T": 15, "bands": bands, "slots": slots, "measure": measure,
             "min": lo, "max": hi, "ends_reached": ends, "says": "%s (%s)" % (says, how)}
        if reading:
            d["reading"] = reading
        if stated:
            d["stated"] = {str(b): [stated[str(b)][x] for x in rng_(slots)] for b in rng_(bands)}
        return d
    out = [c({"from": 6000, "to": 14000, "step": 1000}, {"from": 0, "to": 16}, "ft", "371", "100000", "at least 371 ft", "strong", False),
           c({"from": 6000, "to": 13000, "step": 1000}, {"from": 0, "to": 10}, "percent", "6.7", "10.4", "35650 to 27000 lb of bands 6000 to 13000: 6.7 to 10.4 %")]
    for b, f in FLOOR.items():
        out.append(c([b], {"from": f, "to": 16}, "percent", "0", "30.3", "band %d floor rows up to 30.3 %%" % b))
    out += [c([14000], {"from": 0, "to": 2}, "percent", "19.3", "20.3", "band 14000 three heaviest 19.3 to 20.3 %"),
            c([14000], [3], "percent", "4.5", "4.5", "band 14000 34000 lb 4.5 %"),
            c([14000], {"from": 4, "to": 16}, "percent", "7.1", "10.1", "band 14000 the others 7.1 to 10.1 %"),
            {"kind": "other_values", "other": "dry", "band": 6000, "T": 15, "slots": [16], "values": ["4237"], "says": "dry band 6000 21000 lb 4237 ft"}]
    return out


def rng_(g):
    return list(range(g["from"], g["to"] + 1, g.get("step", 1))) if isinstance(g, dict) else list(g)


def every5(text):
    """'every 5 from -50 to 45 except -45, -30, -10; and 46' as breakpoints."""
    t = S.norm(text)
    m = re.match(r"every 5 from (-?\d+) to (-?\d+)(?: except ([^;]*))?(?:; and (.*))?$", t)
    a, b = int(m.group(1)), int(m.group(2))
    drop = [int(x) for x in S.numbers(m.group(3) or "")]
    extra = [int(x) for x in S.numbers(m.group(4) or "")]
    return [x for x in range(a, b + 1, 5) if x not in drop] + extra


def cubic_places(text):
    """'cubic: slots 0 and 3 on [-35, -20), slots 4 and 5 on [-30, -15)' as
    [band-less] (slot, lo, hi) triples; 'quadratic' as none."""
    t = S.norm(text)
    out = []
    for slots, lo, hi in re.findall(r"slots? ([\d ,andto]+?) on \[(-?\d+), (-?\d+)\)", t):
        m = re.match(r"(\d+) to (\d+)", slots.strip())
        ss = list(range(int(m.group(1)), int(m.group(2)) + 1)) if m else [int(x) for x in re.findall(r"\d+", slots)]
        out += [(x, int(lo), int(hi)) for x in ss]
    return out


FLOOR_V1 = {0: 12, 1000: 12, 2000: 12, 3000: 12, 4000: 13, 5000: 14, 6000: 15, 7000: 16, 8000: 16}


def v1_wet(sec):
    out = []
    head, rows = S.table_after(sec, "the pieces of the highest degree")
    for r in rows:
        b = int(r[0])
        bps = every5(r[1])
        lo, hi = (int(x) for x in S.numbers(r[3]))
        cub = cubic_places(r[4])
        checks = [{"kind": "band_bp_union", "band": b, "bps": bps, "says": "breakpoints"},
                  {"kind": "band_piece_range", "band": b, "min": lo, "max": hi, "says": "pieces per slot"},
                  {"kind": "band_max_degree", "band": b, "degree": 3 if cub else 2, "says": "highest degree"}]
        if cub:
            checks.append({"kind": "listed_pieces", "degree": 3, "band_only": b,
                           "list": [{"band": b, "slot": x, "lo": l, "hi": h} for x, l, h in cub], "says": "the cubics of the band"})
        if len(bps) != int(r[2]):
            raise ValueError("band %d: %d breakpoints, the count column says %s" % (b, len(bps), r[2]))
        out.append(entry("T-band-%d" % b, "Bands", " | ".join(r), "band %d: breakpoint union, pieces, highest degree" % b, checks, "band table", "exact; pieces as stored"))
    head, rows = S.table_after(sec, "Telling rows (kt, slots 0 to 16) at 15")
    tell = {}
    for r in rows:
        b = int(r[0])
        tell[str(b)] = S.numbers(r[1])
        out.append(entry("T-15-%d" % b, "Telling rows", " | ".join(r), "band %d at 15 degC" % b,
                         [{"kind": "values", "band": b, "T": 15, "slots": list(range(17)), "values": tell[str(b)], "says": "telling row"}],
                         "telling rows", "to the knot"))
    t = S.norm(sec)
    k = t.index("Band 0 at -40")
    para = t[k:t.index("\n", k)]
    row40 = S.run_after(para, "Band 0 at -40 °C:", 17)
    row45 = S.run_after(para, "its highest breakpoint:", 17)
    for tt, row in ((-40, row40), (45, row45)):
        out.append(entry("T-b0-%d" % tt, "Telling rows", para, "band 0 at %d degC" % tt,
                         [{"kind": "values", "band": 0, "T": tt, "slots": list(range(17)), "values": row, "says": "band 0 at %d" % tt}], "inline row", "to the knot"))
    k = t.index("band 0 at 50 °C gives")
    row50 = S.run_after(t[k:], "band 0 at 50 °C gives", 17)
    out.append(entry("T-b0-50", "Edge cases", "Above the highest breakpoint the last pieces apply: band 0 at 50 °C gives …", "band 0 at 50 degC",
                     [{"kind": "values", "band": 0, "T": 50, "slots": list(range(17)), "values": row50, "says": "band 0 at 50"}], "inline row", "to the knot"))
    k = t.index("One slot in full, band 0, slot 7")
    bps, pieces, said = [], [], ["One slot in full, band 0, slot 7 (30000 lb):"]
    for ln in sec[sec.index("One slot in full, band 0, slot 7"):].splitlines()[1:]:
        if ln.startswith("- "):
            said.append(ln[2:])
        elif said[1:]:
            break
    for ln in t[k:].splitlines()[1:]:
        if not ln.startswith("- "):
            if pieces:
                break
            continue
        cond, piece = ln[2:].split(":", 1)
        m = re.match(r"(-?\d+) \S+ T", cond.strip()) or re.match(r"T \S+ (-?\d+)$", cond.strip())
        if not cond.strip().startswith("T <"):
            bps.append(m.group(1))
        pieces.append(S.poly(piece))
    out.append(entry("T-curve-0-7", "One slot in full", "; ".join(said), "band 0 slot 7 exactly",
                     [{"kind": "curve_equals", "band": 0, "slot": 7, "bps": bps, "pieces": pieces, "says": "given curve"}], "piece list", "exact"))
    # against the dry V1, this chart's side taken from its stated rows
    k = t.index("At 15 °C it is lower by 1 to 14 kt")
    s15 = t[k:t.index("\n", k)]
    diffs = {}
    for b, row in tell.items():
        b = int(b)
        d = []
        for x in range(17):
            if b in FLOOR_V1 and x >= FLOOR_V1[b]:
                d.append("0")
            elif b == 14000 and x <= 2:
                d.append(None)
            else:
                d.append(["-14", "-1"])
        diffs[str(b)] = d
    diffs["14000"][0:3] = ["12", "19", "19"]
    big = [{"band": b, "slots": list(range(5, 11))} for b in range(0, 6000, 1000)] + [{"band": b, "slots": [16]} for b in (12000, 13000, 14000)]
    for how, st in (("stated", tell), ("table", None)):
        checks = [{"kind": "vs_other_cells", "other": "dry", "T": 15, "diffs": diffs, "says": "lower by 1 to 14 kt; zero in the floors; band 14000 slots 0 to 2 12, 19, 19 above (%s)" % how},
                  {"kind": "gap_max_at", "other": "dry", "T": 15, "min": "10", "max": "14", "bands": big, "says": "largest reduction 10 to 14 kt where stated (%s)" % how}]
        if st:
            for c in checks:
                c["stated"] = st
        out.append(entry("X-15-%s" % how, "Against the dry V1", s15, "at 15 degC against the shipped dry V1 (%s values)" % how, checks,
                         "telling rows against the dry table", "to the knot (0.005 kt)"))
    k = t.index("this chart is lower by up to 15 kt")
    sg = t[t.rindex("\n", 0, k) + 1:t.index("\n", k)]
    checks = [{"kind": "vs_other", "other": "dry", "T": tt, "bands": [0], "slots": {"from": 0, "to": 16}, "measure": "kt", "min": "-15", "max": "0",
               "stated": {"0": row}, "says": "band 0 at %d, stated row: lower by at most 15, never above" % tt} for tt, row in ((-40, row40), (45, row45))]
    checks.append({"kind": "vs_other", "other": "dry", "T": 15, "bands": {"from": 0, "to": 14000, "step": 1000}, "slots": {"from": 0, "to": 16}, "measure": "kt",
                   "min": "-15", "max": "19", "stated": tell, "says": "all bands at 15, stated rows: lower by at most 15"})
    out.append(entry("X-grid-stated", "Against the dry V1", sg, "lower by up to 15 kt: the stated rows against the dry V1", checks,
                     "stated rows against the dry table", "to the knot"))
    return out


# --------------------------------------------- wet speed charts, flaps 20

def slot_of(w):
    """the weight row (lb) as its slot."""
    return pw_weights().index(int(w))


def bp_words(text):
    """'every 5 from -50 to 45, except -25 and -20', '-15, 0, every 5 from 10
    to 45', 'every 5 from -50 to -40, from -20 to -10 and from 0 to 40' as
    breakpoint numbers."""
    t = S.norm(text).replace(" and ", ", ")
    out, dropping = [], False
    for part in [p.strip() for p in t.split(",") if p.strip()]:
        m = re.match(r"(?:every 5 )?from (-?\d+) to (-?\d+)$", part)
        if m:
            out += list(range(int(m.group(1)), int(m.group(2)) + 1, 5))
            dropping = False
            continue
        if part.startswith("except "):
            dropping = True
            part = part[len("except "):]
        x = int(part)
        if dropping:
            out.remove(x)
        else:
            out.append(x)
    return sorted(out)


def prose_pieces(text):
    """'125 below -5 °C; 126 + 0.2·T from -5 °C; ...; 117 + 0.4·T from 25 °C up'
    as breakpoints and pieces."""
    bps, pieces = [], []
    for part in S.norm(text).rstrip(". ").split("; "):
        m = re.match(r"(.*) below (-?\d+) °C$", part)
        if m:
            pieces.append(S.poly(m.group(1)))
            continue
        m = re.match(r"(.*) from (-?\d+) °C(?: up)?$", part)
        bps.append(m.group(2))
        pieces.append(S.poly(m.group(1)))
    return bps, pieces


# ------------------------------------------------ V1 and VR (wet, flaps 12)

def weights(text):
    """'29000 and 28000', '35450, 24000, 23000 and 22000' as slot numbers."""
    return [slot_of(int(x)) for x in S.numbers(text)]


def weight_table(rows, head, lead):
    """a table of kt by a leading column (band or OAT) and weight columns as
    {lead value: (slots, values)}."""
    slots = [slot_of(int(S.numbers(h)[0])) for h in head[1:]]
    return {int(S.numbers(r[0])[0]): (slots, [S.numbers(v)[0] for v in r[1:]]) for r in rows}


def curve_text(t):
    """'129 for T < 0; 129 + 0.2·T on [0, 5); ...; 114 + 0.6·T from 35' as
    breakpoints and pieces."""
    bps, pieces = [], []
    for part in S.norm(t).split(";"):
        part = part.strip().rstrip(".")
        m = re.match(r"(.*) for T < (-?\d+)$", part) or re.match(r"(.*) on \[(-?\d+), (-?\d+)\)$", part) \
            or re.match(r"(.*) from (-?\d+)$", part)
        if not part.endswith(")") and " for T < " not in part and " from " not in part:
            raise ValueError("piece %r" % part)
        if " for T < " not in part:
            bps.append(m.group(2))
        pieces.append(S.poly(m.group(1)))
    return bps, pieces


def weight_cols(head):
    return [slot_of(S.numbers(h)[0]) for h in head[1:]]


def value_tables(sec, chart):
    """Table A (bands at 15 degC) and Table B (band 0 at three temperatures),
    to the sheet's 0.1 kt and to two decimals."""
    out = []
    head, rows = S.table_after(sec, "Table A: chart values at 15")
    slots = weight_cols(head)
    for r in rows:
        b = int(r[0])
        vals = [S.numbers(x)[0] for x in r[1:]]
        out.append(entry("T-A-%d" % b, "Edge cases", "Table A: chart values at 15 °C (kt): the %d-ft row" % b,
                         "band %d at 15 degC, the tabled rows" % b,
                         [{"kind": "values", "band": b, "T": 15, "slots": slots, "values": vals, "digits": "own",
                           "says": "Table A, to 0.1 kt", "reading": "stated"},
                          {"kind": "values", "band": b, "T": 15, "slots": slots, "values": vals,
                           "says": "Table A, to two decimals", "reading": "strict"}],
                         "Table A", "0.1 kt as the sheet says (stated); two decimals (strict)"))
    head, rows = S.table_after(sec, "Table B: chart values at band 0")
    slots = weight_cols(head)
    for r in rows:
        t = int(S.numbers(r[0])[0])
        vals = [S.numbers(x)[0] for x in r[1:]]
        out.append(entry("T-B-%d" % t, "Edge cases", "Table B: chart values at band 0 (kt): the %d °C row" % t,
                         "band 0 at %d degC, the tabled rows" % t,
                         [{"kind": "values", "band": 0, "T": t, "slots": slots, "values": vals, "digits": "own",
                           "says": "Table B, to 0.1 kt", "reading": "stated"},
                          {"kind": "values", "band": 0, "T": t, "slots": slots, "values": vals,
                           "says": "Table B, to two decimals", "reading": "strict"}],
                         "Table B", "0.1 kt as the sheet says (stated); two decimals (strict)"))
    return out


def entry_table(column, tag):
    """the entries' results at 15 degC (the module's entry part), one column."""
    sec = S.section(SHEET[0], "Flaps-20 wet-runway entries")
    head, rows = S.table_after(sec, "Results at `OATDegC` = 15")
    k = [i for i, h in enumerate(head) if column in h][0]
    cases = [{"P": S.numbers(r[0])[0], "W": S.numbers(r[1])[0], "T": 15, "value": S.numbers(r[k])[0]} for r in rows]
    return entry("N-15", "Entry", "Results at `OATDegC` = 15 °C under those conditions (speeds rounded to 0.1 kt …): the `%s` column" % column,
                 "the entry's %s at 15 degC (no correction with zero slope)" % tag,
                 [{"kind": "entry_values", "cases": cases, "digits": "own", "says": "entry results at 15"}],
                 "entry table", "0.1 kt (the table's own rounding)")


def v1_wet_f20(sec):
    out = []
    head, rows = S.table_after(sec, "the range of the band's values")
    for r in rows:
        b = int(r[0])
        lo, hi = (int(x) for x in S.numbers(r[2]))
        v_lo, v_hi = S.numbers(r[3])
        t_lo, t_hi = S.numbers(r[4])
        checks = [{"kind": "band_bp_union", "band": b, "bps": bp_words(r[1]), "says": "breakpoints"},
                  {"kind": "band_piece_range", "band": b, "min": lo, "max": hi, "says": "pieces per curve"},
                  {"kind": "band_extremes", "band": b, "over": "band_bps", "skip_mark": ["9999", "0"], "min": v_lo, "max": v_hi,
                   "says": "values from the lowest to the highest breakpoint"},
                  {"kind": "band_extremes", "band": b, "T": 15, "skip_mark": ["9999", "0"], "min": t_lo, "max": t_hi,
                   "says": "values at 15"}]
        out.append(entry("T-band-%d" % b, "Breakpoints", " | ".join(r), "band %d: breakpoint union, pieces, value ranges" % b,
                         checks, "band table", "exact; pieces as stored; values to two decimals, marks left out"))
    t = S.norm(sec)
    k = t.index("Cubic pieces (band, row, range):")
    para = t[k:t.index("\n", k)]
    cubics = []
    for part in para.split(":", 1)[1].strip().rstrip(".").split("; "):
        m = re.match(r"(\d+) ft, (.*) lb, (-?\d+) to (-?\d+) °C$", part)
        for w in re.findall(r"\d+", m.group(2)):
            cubics.append({"band": int(m.group(1)), "slot": slot_of(w), "lo": int(m.group(3)), "hi": int(m.group(4))})
    out.append(entry("T-cubics", "Data model", para, "exactly these cubic pieces",
                     [{"kind": "listed_pieces", "degree": 3, "list": cubics, "says": "the cubic pieces"}],
                     "cubic list", "exact"))
    k = t.index("Examples: band 0")
    para = t[k:t.index("\n", k)]
    for b, w, s_, text in re.findall(r"[Bb]and (\d+), (\d+) lb \(`ChartSlot\((\d+)\)`\): (.*?)(?= Band \d|$)", para):
        if slot_of(w) != int(s_):
            raise ValueError("%s lb is not slot %s" % (w, s_))
        bps, pieces = prose_pieces(text)
        out.append(entry("T-curve-%s-%s" % (b, s_), "Data model", "Examples: band %s, %s lb (`ChartSlot(%s)`): %s" % (b, w, s_, text),
                         "band %s slot %s exactly" % (b, s_),
                         [{"kind": "curve_equals", "band": int(b), "slot": int(s_), "bps": bps, "pieces": pieces, "says": "given curve"}],
                         "piece list", "exact"))
    out += value_tables(sec, "v1")
    out.append(entry_table("V1Kt", "V1"))
    return out


def vr_wet_f20(sec):
    out = []
    head, rows = S.table_after(sec, "and the band's shape")
    for r in rows:
        b = int(r[0])
        lo, hi = (int(x) for x in S.numbers(r[2]))
        counts = {}
        for w, two in re.findall(r"(\d+)( \(two\))?", S.norm(r[4])):
            counts[str(slot_of(w))] = 2 if two else 1
        v_lo, v_hi = S.numbers(r[5])
        checks = [{"kind": "band_bp_union", "band": b, "bps": bp_words(r[1]), "says": "breakpoints"},
                  {"kind": "band_piece_range", "band": b, "min": lo, "max": hi, "says": "pieces per curve"},
                  {"kind": "band_degree_per_slot", "band": b, "degree": 2, "total": int(r[3]), "says": "quadratic pieces"},
                  {"kind": "band_degree_per_slot", "band": b, "degree": 3, "counts": counts, "says": "rows with a cubic (two: two pieces)"},
                  {"kind": "band_extremes", "band": b, "lo": -40, "hi": 45, "skip_mark": ["9999"], "min": v_lo, "max": v_hi,
                   "says": "VR from -40 to 45, marks aside"}]
        out.append(entry("T-band-%d" % b, "Breakpoints", " | ".join(r), "band %d: breakpoint union, pieces, degrees, range" % b,
                         checks, "band table", "exact; pieces as stored; range to the knot, marks left out"))
    head, rows = S.table_after(sec, "the lighter row of a neighbouring pair is the faster one")
    cases = []
    for r in rows:
        b = int(r[0])
        for part in S.norm(r[1]).split(";"):
            m = re.search(r"(above|between) (-?\d+) °C(?: and (-?\d+) °C)?(?: \(by at most ([\d.]+) kt\))?", part)
            for light, heavy in re.findall(r"(\d+) over (\d+)", part):
                e = {"band": b, "heavier": slot_of(heavy), "X": m.group(2), "to": m.group(3)}
                if slot_of(light) != slot_of(heavy) + 1:
                    raise ValueError("band %d: %s over %s is no neighbouring pair" % (b, light, heavy))
                if m.group(4):
                    e["max"] = m.group(4)
                cases.append(e)
    out.append(entry("T-order", "Weight order", "Within −45 °C to 55 °C the lighter row of a neighbouring pair is the faster one here (up to 55 °C unless an upper bound is given):",
                     "exactly the tabled pairs have the lighter row faster within -45..55 degC, each from its temperature up",
                     [{"kind": "crossings", "lo": -45, "hi": 55, "tol": "0.001", "list": cases, "says": "lighter rows faster"}],
                     "weight-order table", "onsets and ends to two decimals; an excess of 0.001 kt or less is a join, not a faster row"))
    out += value_tables(sec, "vr")
    out.append(entry_table("VRKt", "VR"))
    return out


# ------------------------------------------- takeoff distance, flaps 12, wet

def grid10(top):
    """every multiple of 10 from -50 up to the top breakpoint, and the top
    itself when it is an odd multiple of 5."""
    return list(range(-50, top + 1, 10)) + ([top] if top % 10 else [])


def cell_pieces(rows):
    """a piece table with the interval in the first column and c2, c1, c0 in
    the next three, as breakpoints and pieces [c0, c1, c2]."""
    bps, pieces = [], []
    for r in rows:
        t = S.norm(r[0]).replace("≤", "<=").replace("≥", ">=")
        m = re.match(r"(-?\d+) <= T", t) or re.match(r"T >= (-?\d+)", t)
        if m:
            bps.append(m.group(1))
        elif not t.startswith("T <"):
            raise ValueError("interval %r" % r[0])
        pieces.append([S.numbers(r[3])[0], S.numbers(r[2])[0], S.numbers(r[1])[0]])
    return bps, pieces


def tofl_f12_lo(sec):
    out = []
    t = S.norm(sec)
    head, rows = S.table_after(sec, "Top breakpoint L")
    tops = {int(r[0]): [int(x) for x in S.numbers(" ".join(r[1:]))] for r in rows}
    cap = S.tables(sec)[[c for c, h, r in S.tables(sec)].index(
        [c for c, h, r in S.tables(sec) if "Five curves use a grid" in c][0])][0]
    head, srows = S.table_after(sec, "Five curves use a grid")
    shifted = {}
    for r in srows:
        b, s_ = int(r[0]), int(S.numbers(r[1])[0])
        shifted[(b, s_)] = [int(x) for x in S.numbers(r[2])]
        if shifted[(b, s_)][-1] != tops[b][s_]:
            raise ValueError("band %d slot %d: the shifted list ends at %d, the table of L says %d" % (b, s_, shifted[(b, s_)][-1], tops[b][s_]))
    n_lo, n_hi = (int(x) for x in re.search(r"\(n is (\d+) to (\d+)\)", t).groups())
    total = 0
    for r in rows:
        b = int(r[0])
        checks = []
        for s_, top in enumerate(tops[b]):
            bps = shifted.get((b, s_)) or grid10(top)
            if not n_lo <= len(bps) <= n_hi:
                raise ValueError("band %d slot %d: %d breakpoints" % (b, s_, len(bps)))
            total += len(bps) + 1
            how = "the shifted list" if (b, s_) in shifted else "every 10 from -50 to %d%s" % (top, "" if top % 10 == 0 else ", then %d" % top)
            checks.append({"kind": "curve_bps", "band": b, "slots": [s_], "bps": bps, "says": "slot %d: %s" % (s_, how)})
        out.append(entry("T-L-%d" % b, "Breakpoints", " | ".join(r), "band %d: every slot's breakpoints from its top L (the shifted grid where listed)" % b,
                         checks, "table of top breakpoints", "exact"))
    if "%d pieces in all" % total not in t:
        raise ValueError("the lists derived from L give %d pieces, not the census's" % total)
    k = t.index("The curves do not always fall with weight where they run beyond their top breakpoints")
    out.append(entry("T-order", "Weight order", t[k:t.index(":", k) + 1],
                     "inside their breakpoints the rows fall with weight: from -50 degC up to the heavier row's top L, each row below the next heavier",
                     [{"kind": "rows_fall", "lo": -50, "upto": {str(b): v[:16] for b, v in tops.items()},
                       "says": "strict fall by weight up to each heavier row's L", "reading": "strong"}],
                     "table of top breakpoints", "exact (strictly below)"))
    quad = [int(x) for x in re.search(r"quadratic in band (\d+), slot (\d+)", t).groups()]
    for r in srows:
        b, s_ = int(r[0]), int(S.numbers(r[1])[0])
        deg = 2 if [b, s_] == quad else 1
        out.append(entry("T-shift-%d-%d" % (b, s_), "Shifted grid", cap + " " + " | ".join(r),
                         "band %d slot %d: the shifted list; its piece from -50 to -35 %s" % (b, s_, "quadratic" if deg == 2 else "linear"),
                         [{"kind": "curve_bps", "band": b, "slots": [s_], "bps": shifted[(b, s_)], "says": "shifted list"},
                          {"kind": "piece_degrees", "list": [[b, s_, -50, -35, deg]], "says": "-50 to -35 of degree %d" % deg}],
                         "shifted-grid table", "exact"))
    head, rows = S.table_after(sec, "Telling rows: the slot values")
    for r in rows:
        b, tt = int(r[0]), int(S.numbers(r[1])[0])
        out.append(entry("T-tell-%d-%d" % (b, tt), "Telling rows", " | ".join(r), "band %d at %d degC, slots 0 to 16" % (b, tt),
                         [{"kind": "values", "band": b, "T": tt, "slots": list(range(17)), "values": [S.numbers(x)[0] for x in r[2:19]],
                           "says": "telling row"}], "telling rows", "to 0.01 ft"))
    head, rows = S.table_after(sec, "Worked example: band 0, slot 0")
    bps, pieces = cell_pieces(rows)
    out.append(entry("T-curve-0-0", "Worked example", "Worked example: band 0, slot 0 (35650 lb). It has ten breakpoints (top breakpoint 35 °C) and these eleven pieces:",
                     "band 0 slot 0 exactly", [{"kind": "curve_equals", "band": 0, "slot": 0, "bps": bps, "pieces": pieces, "says": "given curve"}],
                     "piece table", "exact"))
    return out


def every_from(text):
    """'-50, -40, -30' or '-50, then every 5 from -40 to 25' as numbers."""
    t = S.norm(text)
    m = re.match(r"(-?\d+), then every 5 from (-?\d+) to (-?\d+)$", t)
    if m:
        return [int(m.group(1))] + list(range(int(m.group(2)), int(m.group(3)) + 1, 5))
    return [int(x) for x in S.numbers(t)]


def tofl_f12_hi(sec):
    out = []
    t = S.norm(sec)
    k = t.index("Two curves use the grid shifted")
    para = t[k:t.index("\n", k)]
    shifted = {(int(b), int(s_)): [int(x) for x in S.numbers(lst)]
               for b, s_, lst in re.findall(r"band (\d+), slot (\d+) \(\d+ lb\): ([-\d, ]+\d)", para)}
    n_lo, n_hi = (int(x) for x in re.search(r"\(n from (\d+) to (\d+)\)", t).groups())
    head, rows = S.table_after(sec, "Breakpoints: every breakpoint is a multiple of 5")
    tops, total = {}, 0
    for r in rows:
        b = int(r[0])
        m = re.match(r"(.*), then (-?\d+) for slots (\d+) to (\d+)$", S.norm(r[2]))
        first = [int(x) for x in S.numbers(m.group(1))]
        if len(first) != int(m.group(3)) or int(m.group(4)) != 16:
            raise ValueError("band %d: last breakpoints %r" % (b, r[2]))
        tops[b] = first + [int(m.group(2))] * (17 - len(first))
        lists = [shifted.get((b, s_)) or grid10(top) for s_, top in enumerate(tops[b])]
        for s_, bps in enumerate(lists):
            if (b, s_) in shifted and bps[-1] != tops[b][s_]:
                raise ValueError("band %d slot %d: the shifted list ends at %d, the table says %d" % (b, s_, bps[-1], tops[b][s_]))
            if not n_lo <= len(bps) <= n_hi:
                raise ValueError("band %d slot %d: %d breakpoints" % (b, s_, len(bps)))
        union = sorted(set(x for bps in lists for x in bps))
        if union != every_from(r[1]):
            raise ValueError("band %d: the lists use %s, the table says %s" % (b, union, r[1]))
        lo, hi = (int(x) for x in S.numbers(r[3]))
        if (min(len(x) + 1 for x in lists), max(len(x) + 1 for x in lists)) != (lo, hi):
            raise ValueError("band %d: pieces per curve %s" % (b, r[3]))
        total += sum(len(x) + 1 for x in lists)
        checks = [{"kind": "curve_bps", "band": b, "slots": [s_], "bps": bps,
                   "says": "slot %d: %s" % (s_, "the shifted list" if (b, s_) in shifted else "every 10 from -50 to %d%s" % (
                       tops[b][s_], "" if tops[b][s_] % 10 == 0 else ", then %d" % tops[b][s_]))} for s_, bps in enumerate(lists)]
        checks += [{"kind": "band_bp_union", "band": b, "bps": union, "says": "breakpoints used in the band"},
                   {"kind": "band_piece_range", "band": b, "min": lo, "max": hi, "says": "pieces per curve"}]
        out.append(entry("T-band-%d" % b, "Breakpoints", " | ".join(r), "band %d: every slot's breakpoints, the band's union, pieces per curve" % b,
                         checks, "breakpoint table", "exact"))
    if "have %d pieces" % total not in t:
        raise ValueError("the lists give %d pieces, not the census's" % total)
    out.append(entry("T-last-bp", "Breakpoints", "The last breakpoint falls as weight and altitude rise:",
                     "each band's top breakpoint; no heavier row ends its list above a lighter one",
                     [{"kind": "band_last_bp", "by_band": {str(b): max(v) for b, v in tops.items()}, "ordered": True,
                       "says": "tops per band; not rising with weight"}],
                     "breakpoint table", "exact"))
    head, rows = S.table_after(sec, "Rows are not ordered by weight everywhere")
    cases = []
    for r in rows:
        b = int(r[0])
        lighter, heavier = int(S.numbers(r[1])[0]), int(S.numbers(r[2])[0])
        if lighter != heavier + 1:
            raise ValueError("band %d: slot %d against %d is no neighbouring pair" % (b, lighter, heavier))
        cases.append({"band": b, "heavier": heavier, "from": S.numbers(r[3])[0], "at_hi": S.numbers(r[4])[0]})
    k = t.index("In these curves a row gives a longer distance")
    s23 = t[k:t.index(":", k) + 1]
    out.append(order_entry("T-weight-order", "Weight order", s23, "weight", cases, "pairs", "weight-order table"))
    s25, segs = listed_line(t, "In these rows the higher band gives the shorter distance")
    cases = []
    for seg in segs:
        m = re.search(r"(\d+) → (\d+), (.*)", seg)
        b0, b1 = int(m.group(1)), int(m.group(2))
        if b1 - b0 != 1000:
            raise ValueError("%r: not neighbouring bands" % seg)
        for s_, x, short in re.findall(r"slot (\d+) from (-?\d+(?:\.\d+)?)(?: °C)? \((\d+) ft", m.group(3)):
            cases.append({"band": b1, "slot": int(s_), "from": x, "at_hi": short})
    out.append(order_entry("T-band-order", "Band order", s25, "band", cases, "rows", "band-order list"))
    k = t.index("The last piece falls with T in these light rows")
    s27 = t[k:t.index("\n", k)]
    members = []
    for b, slots, bp, slopes in re.findall(r"band (\d+), slots? ([\d, and]+?) from (-?\d+) °C \(([^)]*)\)", s27):
        ss = [int(x) for x in re.findall(r"\d+", slots)]
        sl = re.findall(r"-?\d+(?:\.\d+)?", slopes)
        if len(ss) != len(sl):
            raise ValueError("band %s: %d slots, %d slopes" % (b, len(ss), len(sl)))
        members += [{"band": int(b), "slot": x, "bp": int(bp), "c1": v} for x, v in zip(ss, sl)]
    out.append(entry("T-falling-ends", "Temperature order", s27, "exactly these last pieces fall, from the stated breakpoints with the stated slopes",
                     [{"kind": "end_set", "where": "last", "degree": 1, "c1_sign": -1, "complete": True, "members": members,
                       "says": "the falling last pieces"}], "falling end pieces", "exact"))
    for cap, label in (("Table A, at T = 15", "A"), ("Table B, at band 6000", "B")):
        head, rows = S.table_after(sec, cap)
        slots = [pw_weights().index(int(S.numbers(h)[0])) for h in head[1:]]
        for r in rows:
            key = int(S.numbers(r[0])[0])
            b, tt = (key, 15) if label == "A" else (6000, key)
            out.append(entry("T-%s-%d" % (label, key), "Telling rows", "%s | %s" % (cap, " | ".join(r)), "band %d at %d degC, the listed rows" % (b, tt),
                             [{"kind": "values", "band": b, "T": tt, "slots": slots, "values": [S.numbers(x)[0] for x in r[1:]],
                               "digits": "own", "says": "table %s" % label}], "telling tables", "to the nearest foot (the table's own words)"))
    k = t.index("Band 6000 gives the same 17 slot values")
    s5 = t[k:t.index("\n", k)]
    row = S.numbers(s5[s5.index("at 15 °C they are"):s5.index("ft for slots 0 to 16")])[1:]
    if len(row) != 17:
        raise ValueError("band 6000 at 15 degC: %d values" % len(row))
    out.append(entry("T-E5-15", "Edge cases", s5, "band 6000 at 15 degC, slots 0 to 16",
                     [{"kind": "values", "band": 6000, "T": 15, "slots": list(range(17)), "values": row, "says": "band 6000 at 15"}],
                     "inline row", "to the stated digits (at least two decimals)"))
    return out


def listed_line(text, start):
    """the line that begins with `start`, and its items: what follows its
    colon, split at the semicolons."""
    k = text.index(start)
    line = text[k:text.index("\n", k)]
    return line, line.split(":", 1)[1].split(";")


def order_entry(eid, item, sentence, axis, cases, what, parsed):
    """a list of breaks in the weight or band order over -50..45 degC, read
    three ways: complete (strong), the listed ones only (weak), and the listed
    ones with their amounts at 45 degC at two decimals (strict)."""
    base = {"kind": "order_breaks", "axis": axis, "lo": -50, "hi": 45, "list": cases}
    checks = [dict(base, complete=True, digits="own", says="the listed %s and no other" % what, reading="strong"),
              dict(base, complete=False, digits="own", says="the listed %s" % what, reading="weak"),
              dict(base, complete=False, says="the listed %s, amounts at two decimals" % what, reading="strict")]
    return entry(eid, item, sentence, "these %s break the %s order, each from its stated temperature, by the stated amount at 45 degC" % (what, axis),
                 checks, parsed, "onsets to their own digits; the amount at 45 to its own digits (strict: at least two decimals)")


def pw_weights():
    return [35650, 35450, 35000] + [34000 - 1000 * k for k in range(13)] + [21000]


def used_list(text, by_band):
    """'-50, then every 5 from -40 to 45', 'every 10 from -50 to 20, then
    every 5 from 20 to 45', 'every 10 from -50 to 0, then every 5 to 35',
    'as band 1000' as breakpoint numbers (a remark in brackets left out)."""
    t = re.sub(r"\([^)]*\)", "", S.norm(text)).strip()
    m = re.match(r"as band (\d+)$", t)
    if m:
        return by_band[int(m.group(1))]
    out = []
    for part in re.split(r",\s*(?:then\s+)?", t):
        part = part.strip()
        if part.startswith("then "):
            part = part[5:]
        m = re.match(r"every (\d+) (?:from (-?\d+) )?to (-?\d+)$", part)
        if m:
            st, a, b = int(m.group(1)), m.group(2), int(m.group(3))
            a = int(a) if a is not None else out[-1]
            out += [x for x in range(a, b + 1, st) if x not in out]
        else:
            out.append(int(part))
    return sorted(set(out))


def rows_of(text):
    """'27000 to 21000', '22000 and 21000', '21000' as slots."""
    ws = [int(x) for x in S.numbers(text)]
    if " to " in text:
        return list(range(slot_of(ws[0]), slot_of(ws[1]) + 1))
    return [slot_of(w) for w in ws]


def falling_ends(sec, caption, tag):
    """the falling warm ends table: per band, the rows whose last piece falls,
    from which breakpoint, by how much per degree; the list is complete."""
    out, members = [], []
    head, rows = S.table_after(sec, caption)
    for r in rows:
        b, slots, frm = int(r[0]), rows_of(r[1]), int(S.numbers(r[2])[0])
        falls = S.numbers(r[3])
        checks = [{"kind": "end_slope_in", "band": b, "slots": slots, "where": "last", "bp": frm,
                   "min": "-" + falls[-1], "max": "-" + falls[0], "reached": True, "says": "falling ends, both ends reached", "reading": "strong"},
                  {"kind": "end_slope_in", "band": b, "slots": slots, "where": "last", "bp": frm,
                   "min": "-" + falls[-1], "max": "-" + falls[0], "says": "falling ends within the range", "reading": "weak"}]
        if " and " in r[3]:
            for s_, f in zip(slots, falls):
                checks.append({"kind": "end_slope_in", "band": b, "slots": [s_], "where": "last", "bp": frm,
                               "min": "-" + f, "max": "-" + f, "says": "slot %d falls %s (respectively)" % (s_, f), "reading": "respectively"})
        members += [{"band": b, "slot": s_} for s_ in slots]
        out.append(entry("T-fall-%d" % b, "Falling warm ends", " | ".join(r), "band %d: the last pieces of slots %s fall from %d" % (b, slots, frm),
                         checks, "falling-ends table", "slopes to their digits; breakpoints exact"))
    out.append(entry("T-fall-only", "Falling warm ends", caption,
                     "exactly the listed rows have a falling last piece",
                     [{"kind": "end_set", "where": "last", "degree": 1, "c1_sign": -1, "members": members,
                       "says": "no other falling last piece", "reading": "strong"}], "falling-ends table", "exact"))
    return out


def table_values(sec, caption, tag, col_is_band):
    """Table A (bands by rows of weights, at 15 degC) or Table B (one band,
    temperatures by weights), both readings of 'to the nearest foot'."""
    out = []
    head, rows = S.table_after(sec, caption)
    slots = [slot_of(S.numbers(h)[0]) for h in head[1:]]
    m = re.search(r"band (\d+)", S.norm(caption))
    for r in rows:
        key = int(S.numbers(r[0])[0])
        band, t = (key, 15) if col_is_band else (int(m.group(1)), key)
        vals = [S.numbers(x)[0] for x in r[1:]]
        checks = [{"kind": "values", "band": band, "T": t, "slots": slots, "values": vals, "says": "%s, to two decimals" % tag, "reading": "strict"},
                  {"kind": "values", "band": band, "T": t, "slots": slots, "values": vals, "digits": "half_up", "says": "%s, to the foot" % tag, "reading": "loose"}]
        out.append(entry("T-%s-%d-%d" % (tag, band, t), "Edge cases", caption + " " + " | ".join(r),
                         "band %d at %d degC" % (band, t), checks, tag, "strict: two decimals; loose: to the nearest foot (the sheet)"))
    return out


def entry_rows(keep):
    """the entry's results at 15 degC (distance column) for the pressure
    altitudes that this chart serves."""
    sec = S.section(SHEET[0], "Flaps-20 wet-runway entries")
    cap = "With `HeadwindKt` = 0"
    head, rows = S.table_after(sec, cap)
    col = [i for i, h in enumerate(head) if "TOFLWetFt" in h][0]
    out = []
    for r in rows:
        p, w, v = S.numbers(r[0])[0], int(S.numbers(r[1])[0]), S.numbers(r[col])[0]
        if not keep(float(p)):
            continue
        e = {"P": p, "T": 15, "W": w, "value": v}
        if "." not in v:
            e["digits"] = "half_up"   # rounded to 1 ft for the table, the half foot exact
        out.append(entry("N-table-%s-%d" % (p, w), "Entry procedures", " | ".join(r),
                         "the entry's distance at %s ft, 15 degC, %d lb" % (p, w),
                         [{"kind": "entry_values", "cases": [e], "says": "entry at %s ft, %d lb" % (p, w)}],
                         "entry results table", "to 1 ft (the table rounds), the half foot exact"))
    return out


def tofl_wet20_lo(sec):
    out, used = [], {}
    head, rows = S.table_after(sec, "The breakpoints that each band's curves use")
    for r in rows:
        b = int(r[0])
        used[b] = used_list(r[1], used)
        lo, hi = (int(x) for x in S.numbers(r[2]))
        last0, top = int(S.numbers(r[3])[0]), int(S.numbers(r[4])[0])
        v16, v0 = S.numbers(r[5])
        checks = [{"kind": "band_bp_union", "band": b, "bps": used[b], "says": "breakpoints used"},
                  {"kind": "band_piece_range", "band": b, "min": lo, "max": hi, "says": "pieces per curve"},
                  {"kind": "last_bp_in", "band": b, "slots": [0], "values": [last0], "says": "35650-lb row ends at %d" % last0},
                  {"kind": "band_last_bp", "by_band": {str(b): top}, "says": "highest breakpoint %d" % top},
                  {"kind": "values", "band": b, "T": 15, "slots": [16, 0], "values": [v16, v0], "says": "21000 and 35650 lb at 15 degC", "reading": "strict"},
                  {"kind": "values", "band": b, "T": 15, "slots": [16, 0], "values": [v16, v0], "digits": "half_up", "says": "21000 and 35650 lb at 15 degC, to the foot", "reading": "loose"},
                  {"kind": "values_in", "bands": [b], "T": 15, "slots": {"from": 0, "to": 16}, "min": v16, "max": v0,
                   "says": "every row at 15 degC between the two", "reading": "range"},
                  {"kind": "values_in", "bands": [b], "T": 15, "slots": {"from": 0, "to": 16}, "min": v16, "max": v0, "digits": "half_up",
                   "says": "every row at 15 degC between the two, to the foot", "reading": "range, loose"}]
        if "only in the rows" in r[1]:
            only = re.search(r"(-?\d+) only in the rows ([^)]*)\)", S.norm(r[1]))
            checks.append({"kind": "odd_bp_only_in", "value": int(only.group(1)), "band": b,
                           "slots": [slot_of(w) for w in S.numbers(only.group(2))], "says": "%s only in the listed rows" % only.group(1)})
        out.append(entry("T-band-%d" % b, "Breakpoints", " | ".join(r), "band %d: breakpoints used, pieces, ends, values at 15 degC" % b,
                         checks, "per-band table", "exact; values as the checks say"))
        # the warm end: rows of 28000 lb and lighter reach the band's top, heavier end earlier
        out.append(entry("T-warm-%d" % b, "Warm end", "Warm end: the rows of 28000 lb and lighter reach the band's highest breakpoint; heavier rows end earlier (band %d)" % b,
                         "band %d: slots 9 to 16 end at %d, slots 0 to 8 below it" % (b, top),
                         [{"kind": "last_bp_in", "band": b, "slots": list(range(slot_of(28000), 17)), "values": [top], "says": "light rows end at the top"},
                          {"kind": "last_bp_in", "band": b, "slots": list(range(0, slot_of(28000))), "min": -50, "max": top - 5, "says": "heavier rows end earlier"}],
                         "per-band table (highest breakpoint)", "exact"))
    # the weight-order list: the lighter row longer than the next heavier
    t = S.norm(sec)
    k = t.index("the lighter row of a neighbouring pair needs the longer distance here")
    intro = t[t.rindex("\n", 0, k) + 1:t.index(":", k) + 1].lstrip("- ")
    lo_, hi_ = (int(x) for x in re.search(r"Within (-?\d+) \S*C to (-?\d+) \S*C", intro).groups())
    cases = []
    for ln in t[k:].splitlines()[1:]:
        ln = ln.strip()
        if not ln.startswith("- band"):
            break
        b = int(S.numbers(ln)[0])
        for lw, hw, x0, x1, note in re.findall(r"the (\d+)-lb row longer than the (\d+)-lb row from (-?[\d.]+) \S*C (?:up|to (-?[\d.]+) \S*C)(?: \(([^)]*)\))?", ln):
            if slot_of(lw) != slot_of(hw) + 1:
                raise ValueError("band %d: %s over %s lb is no neighbouring pair" % (b, lw, hw))
            c = {"band": b, "heavier": slot_of(hw), "from": x0}
            if x1:
                c["to"] = x1
            m = re.match(r"by (\d+) ft at (-?\d+) \S*C$", note)
            if m:
                c["at"] = {"T": int(m.group(2)), "excess": m.group(1)}
            m = re.match(r"by (at most|about) (\d+) ft$", note)
            if m:
                c["max" if m.group(1) == "at most" else "about"] = m.group(2)
            cases.append(c)
    loose = [dict(c, digits="half_up") for c in cases]
    out.append(entry("T-weight-order", "Weight order", intro, "the lighter-longer pairs within %d..%d degC" % (lo_, hi_),
                     [{"kind": "lighter_longer", "lo": lo_, "hi": hi_, "complete": True, "list": cases, "says": "complete, excess to two decimals", "reading": "strong"},
                      {"kind": "lighter_longer", "lo": lo_, "hi": hi_, "complete": True, "noise": "0.5", "list": loose,
                       "says": "complete, excess to the foot, longer by more than half a foot", "reading": "strong, loose"},
                      {"kind": "lighter_longer", "lo": lo_, "hi": hi_, "complete": False, "list": loose, "says": "the listed pairs, excess to the foot", "reading": "weak"}],
                     "weight-order list", "onsets to their digits; excess strict (two decimals) or loose (to the foot)"))
    out += falling_ends(sec, "Falling warm ends: in every band the last piece", "lo")
    out += table_values(sec, "Table A: chart values at 15", "A", True)
    out += table_values(sec, "Table B: chart values at band 0", "B", False)
    out += entry_rows(lambda p: p < 6000)
    return out


def last_bps(text):
    """'0, 5, 5, 10, then 35 for the rows 28000 to 21000 lb', 'mark for 35650
    to 35000 lb, then -40, -30, then 20 for 24000 to 21000 lb' as 17 entries
    (None for a mark row)."""
    t = S.norm(text)
    out = []
    m = re.match(r"mark for (\d+) to (\d+) lb, then (.*)$", t)
    if m:
        out += [None] * (slot_of(m.group(2)) - slot_of(m.group(1)) + 1)
        t = m.group(3)
    m = re.match(r"(.*), then (-?\d+) for (?:the rows )?(\d+) to (\d+) lb$", t)
    out += [int(x) for x in S.numbers(m.group(1))]
    if len(out) != slot_of(m.group(3)) or slot_of(m.group(4)) != 16:
        raise ValueError("last breakpoints %r: %d rows before %s lb" % (text, len(out), m.group(3)))
    out += [int(m.group(2))] * (17 - len(out))
    return out


def own_bps(last):
    """every multiple of 10 from -50 up to the last breakpoint, and the last
    one when it is an odd multiple of 5."""
    return [x for x in range(-50, last + 1, 10)] + ([last] if last % 10 else [])


def tofl_wet20_hi(sec):
    out = []
    t = S.norm(sec)
    # the nine curves whose breakpoints are listed
    k = t.index("except these nine curves")
    listed = {}
    for ln in t[k:].splitlines()[1:]:
        ln = ln.strip()
        if not ln.startswith("- band"):
            if listed:
                break
            continue
        head, bps = ln[2:].split(":", 1)
        b = int(S.numbers(head)[0])
        for w in S.numbers(head.split(",", 1)[1]):
            listed[(b, slot_of(w))] = [int(x) for x in S.numbers(bps)]
    if len(listed) != 9:
        raise ValueError("%d listed curves, not nine" % len(listed))
    head, rows = S.table_after(sec, "Per band (the breakpoints that the band's curves use")
    used = {}
    total = 0
    for r in rows:
        b = int(r[0])
        used[b] = used_list(r[1], used)
        last = last_bps(r[2])
        lo, hi = (int(x) for x in S.numbers(r[3]))
        vmin, vmax = S.numbers(r[4])
        checks = [{"kind": "band_bp_union", "band": b, "bps": used[b], "says": "breakpoints used"},
                  {"kind": "band_piece_range", "band": b, "min": lo, "max": hi, "skip_mark": "999999", "says": "pieces per ordinary curve"},
                  {"kind": "band_extremes", "band": b, "lo": -50, "hi": 45, "skip_mark": "999999", "min": {"value": vmin}, "max": {"value": vmax},
                   "says": "values of the ordinary curves from -50 to 45 degC", "reading": "strict"},
                  {"kind": "band_extremes", "band": b, "lo": -50, "hi": 45, "skip_mark": "999999", "min": {"value": vmin}, "max": {"value": vmax}, "digits": "half_up",
                   "says": "values of the ordinary curves from -50 to 45 degC, to the foot", "reading": "loose"}]
        for s_, x in enumerate(last):
            if x is None:
                continue
            checks.append({"kind": "last_bp_in", "band": b, "slots": [s_], "values": [x], "says": "slot %d ends at %d" % (s_, x)})
        out.append(entry("T-band-%d" % b, "Breakpoints", " | ".join(r), "band %d: breakpoints used, last breakpoints, pieces, values" % b,
                         checks, "per-band table", "exact; values as the checks say"))
        lists = []
        for s_, x in enumerate(last):
            if x is None:
                continue
            bps = listed.get((b, s_), own_bps(x))
            if bps[-1] != x:
                raise ValueError("band %d slot %d: listed breakpoints end at %d, the table says %d" % (b, s_, bps[-1], x))
            total += len(bps) + 1
            lists.append({"kind": "curve_bps", "band": b, "slots": [s_], "bps": bps,
                          "says": "slot %d: %s" % (s_, "listed" if (b, s_) in listed else "every 10 to %d" % x)})
        out.append(entry("T-bp-%d" % b, "Breakpoints", "Each ordinary curve has a breakpoint at every multiple of 10 °C from −50 °C up to its last breakpoint (band %d, last breakpoints from the per-band table)" % b,
                         "band %d: every ordinary slot's breakpoints" % b, lists, "per-band table and the nine listed curves", "exact"))
    if "with 1187 pieces" in t and total != 1187:
        print("    note: the breakpoint lists give %d pieces of the ordinary curves, the text 1187" % total)
    out += falling_ends(sec, "Falling warm ends: in every band but 14000", "hi")
    head, rows = S.table_after(sec, "Weight order: at most temperatures")
    cases = []
    for r in rows:
        b, light, heavy, frm, ex = int(r[0]), slot_of(S.numbers(r[1])[0]), slot_of(S.numbers(r[2])[0]), S.numbers(r[3])[0], S.numbers(r[4])[0]
        if light != heavy + 1:
            raise ValueError("band %d: rows %s and %s are no neighbouring pair" % (b, r[1], r[2]))
        cases.append({"band": b, "heavier": heavy, "from": frm, "excess_hi": ex})
    k = t.index("Besides these, over short cold stretches")
    cold_text = t[k:t.index("\n", k)]
    for seg in re.split(r"; ", cold_text.split(":", 1)[1]):
        bm = re.search(r"band (\d+), ", seg)
        b = int(bm.group(1)) if bm else b
        for lw, hw, x0, x1, how, v in re.findall(r"(\d+) lb above (\d+) lb from (-?[\d.]+) \S*C to (-?[\d.]+) \S*C \(by (at most|about) (\d+) ft\)", seg):
            c = {"band": b, "heavier": slot_of(hw), "from": x0, "to": x1, ("max" if how == "at most" else "about"): v}
            if slot_of(lw) != slot_of(hw) + 1:
                raise ValueError("cold stretch %s over %s: no neighbouring pair" % (lw, hw))
            cases.append(c)
    for reading, complete in (("strong", True), ("weak", False)):
        out.append(entry("T-weight-order-%s" % reading, "Weight order", "In these curves the lighter row of a neighbouring pair needs the longer distance, from the stated temperature up to 45 °C:",
                         "the lighter-longer pairs, their onsets, the excess at 45 degC, and the cold stretches" + (" (nothing else from -50 to 45 degC)" if complete else ""),
                         [{"kind": "lighter_longer", "lo": -50, "hi": 45, "complete": complete, "list": cases,
                           "says": "lighter rows longer" + (", complete" if complete else ""), "reading": reading}],
                         "weight-order table and the cold stretches", "onsets to their digits; excess to two decimals (strict)"))
        out.append(entry("T-weight-order-%s-loose" % reading, "Weight order", "In these curves the lighter row of a neighbouring pair needs the longer distance, from the stated temperature up to 45 °C:",
                         "as the strict entry, the excess at 45 degC to the foot, a lighter row longer by more than half a foot",
                         [{"kind": "lighter_longer", "lo": -50, "hi": 45, "complete": complete, "noise": "0.5", "list": [dict(c, digits="half_up") for c in cases],
                           "says": "lighter rows longer, excess to the foot" + (", complete" if complete else ""), "reading": reading + ", loose"}],
                         "weight-order table and the cold stretches", "onsets to their digits; excess to the foot"))
    alt, segs = listed_line(t, "In these rows the higher band gives the shorter distance")
    pairs = []
    for seg in segs:
        m = re.match(r"\s*(\d+) \S+ (\d+) (.*)$", seg)
        b0, b1 = int(m.group(1)), int(m.group(2))
        for w, x, more in re.findall(r"at (\d+) lb from (-?[\d.]+) \S*C( \(\d+ ft shorter at \d+ \S*C\))?", m.group(3)):
            e = {"lower": b0, "upper": b1, "slot": slot_of(w), "from": x}
            if more:
                v, tt = S.numbers(more)
                e["at"] = {"T": int(tt), "shorter": v}
            pairs.append(e)
    for reading, complete in (("strong", True), ("weak", False)):
        for tol in ("strict", "loose"):
            ps = pairs if tol == "strict" else [dict(p, digits="half_up") for p in pairs]
            out.append(entry("T-altitude-order-%s-%s" % (reading, tol), "Altitude order", alt,
                             "the rows where the higher band is shorter, from the stated temperature up to 45 degC" + (" (nowhere else)" if complete else ""),
                             [{"kind": "band_order", "lo": -50, "hi": 45, "complete": complete, "list": ps, "noise": "0" if tol == "strict" else "0.5",
                               "says": "higher band shorter" + (", complete" if complete else ""), "reading": "%s, %s" % (reading, tol)}],
                             "inline list", "onsets to their digits; the shortfall %s" % ("to two decimals, any shortfall counts" if tol == "strict" else "to the foot, shortfalls above half a foot count")))
    out += table_values(sec, "Table A: chart values at 15", "A", True)
    out += table_values(sec, "Table B: chart values at band 6000", "B", False)
    out += entry_rows(lambda p: p >= 6000)
    return out

def ab_stated(sec, cap_a, cap_b):
    """tables A (at 15 degC by band) and B (band 0 by OAT) as {T: {band: [value by slot or None]}}."""
    out = {}
    head, rows = S.table_after(sec, cap_a)
    for b, (slots, vals) in weight_table(rows, head, "band").items():
        row = [None] * 17
        for s_, v in zip(slots, vals):
            row[s_] = v
        out.setdefault(15, {})[str(b)] = row
    head, rows = S.table_after(sec, cap_b)
    for t, (slots, vals) in weight_table(rows, head, "T").items():
        row = [None] * 17
        for s_, v in zip(slots, vals):
            row[s_] = v
        out.setdefault(t, {})["0"] = row
    return out


def ab_entries(sec, cap_a, cap_b, item):
    out = []
    head, rows = S.table_after(sec, cap_a)
    for r in rows:
        b = int(r[0])
        slots, vals = weight_table([r], head, "band")[b]
        out.append(entry("T-A-%d" % b, item, " | ".join(r), "band %d at 15 degC (table A)" % b,
                         [{"kind": "values", "band": b, "T": 15, "slots": slots, "values": vals, "says": "table A"}],
                         "table A", "to 0.1 kt as given, at least two decimals"))
    head, rows = S.table_after(sec, cap_b)
    for r in rows:
        t = int(S.numbers(r[0])[0])
        slots, vals = weight_table([r], head, "T")[t]
        out.append(entry("T-B-%d" % t, item, " | ".join(r), "band 0 at %d degC (table B)" % t,
                         [{"kind": "values", "band": 0, "T": t, "slots": slots, "values": vals, "says": "table B"}],
                         "table B", "to 0.1 kt as given, at least two decimals"))
    return out


V1_A, V1_B = "Table A, the chart value at 15", "Table B, band 0 (kt)"
VR_A, VR_B = "Table A: chart values at 15", "Table B: chart values at band 0"


def v1_wet_f12(sec):
    out = []
    t = S.norm(sec)
    head, rows = S.table_after(sec, "Per band:")
    ends = {}
    for r in rows:
        b, lo, hi = int(r[0]), S.numbers(r[1])[0], S.numbers(r[2])[0]
        vmin, vmax = S.numbers(r[3])
        ends[str(b)] = [int(lo), int(hi)]
        out.append(entry("T-band-%d" % b, "Per band", " | ".join(r), "band %d: lowest and highest breakpoint, V1 range from -50 degC to the top" % b,
                         [{"kind": "band_bp_ends", "by_band": {str(b): [int(lo), int(hi)]}, "says": "breakpoint ends"},
                          {"kind": "band_extremes", "band": b, "lo": -50, "hi": "band_top", "min": vmin, "max": vmax,
                           "says": "V1 %s to %s over all rows" % (vmin, vmax)}],
                         "per-band table", "ends exact; range to 0.1 kt as given (both ends reached)"))
    out += ab_entries(sec, V1_A, V1_B, "Tables A and B")
    # the three complete curves
    k = t.index("Three complete curves show the structure")
    items = [ln[2:] for ln in t[k:].splitlines()[1:5] if ln.startswith("- ")]
    for it in items:
        m = re.match(r"Band (\d+), (\d+) lb: (.*)$", it)
        b, s_ = int(m.group(1)), slot_of(int(m.group(2)))
        body = re.split(r"\.(?= [A-Z])", m.group(3))[0]
        bps, pieces = curve_text(body)
        out.append(entry("T-curve-%d-%d" % (b, s_), "Complete curves", sec.splitlines()[[S.norm(x) for x in sec.splitlines()].index("- " + it)][2:].split(". Band")[0],
                         "band %d slot %d exactly" % (b, s_),
                         [{"kind": "curve_equals", "band": b, "slot": s_, "bps": bps, "pieces": pieces, "says": "given curve"}],
                         "complete curve", "exact"))
        m2 = re.search(r"Band (\d+) at (\d+) lb holds the same curve", it)
        if m2:
            b2, s2 = int(m2.group(1)), slot_of(int(m2.group(2)))
            k2 = sec.index("holds the same curve")
            out.append(entry("T-curve-%d-%d" % (b2, s2), "Complete curves", sec[sec.rindex("Band", 0, k2):k2 + len("holds the same curve")],
                             "band %d slot %d holds band %d slot %d's curve" % (b2, s2, b, s_),
                             [{"kind": "curve_equals", "band": b2, "slot": s2, "bps": bps, "pieces": pieces, "says": "the same curve, as stored", "reading": "strict"},
                              {"kind": "equal_curves", "pairs": [[b, s_, b2, s2]], "scope": "chart", "bands_distinct": True,
                               "says": "no other two curves equal, no two bands equal (as functions)", "reading": "loose"}],
                             "complete curve", "exact"))
    # the cubic pieces
    k = t.index("They lie in band")
    para = t[k:t.index("\n", k)]
    marks = list(re.finditer(r"(\d+) \((?=\d)", para))
    cubics = []
    for i, m in enumerate(marks):
        seg = para[m.end():marks[i + 1].start() if i + 1 < len(marks) else len(para)]
        for ws, lo, hi in re.findall(r"((?:\d+(?:, | and )?)+) lb on \[(-?\d+), (-?\d+)\)", seg):
            cubics += [{"band": int(m.group(1)), "slot": s_, "lo": int(lo), "hi": int(hi)} for s_ in weights(ws)]
    out.append(entry("T-cubics", "Bounds of the table", sec[sec.index("They lie in band"):].split("\n")[0],
                     "exactly the listed cubic pieces", [{"kind": "listed_pieces", "degree": 3, "list": cubics, "says": "the %d cubics" % len(cubics)}],
                     "cubic list", "exact"))
    # the sloped first pieces
    k = t.index("Below its lowest breakpoint a curve is constant")
    para = t[k:t.index("\n", k)]
    members = []
    for slope, seg in re.findall(r"slope (-?\d+(?:\.\d+)?) in (.*?)(?=; slope|\.$|$)", para):
        for b, ws in re.findall(r"band (\d+) at ((?:\d+(?:, | and )?)+) lb", seg):
            members += [{"band": int(b), "slot": s_, "c1": slope, "bp": -50} for s_ in weights(ws)]
    n = int(re.search(r"except (\d+) curves", para).group(1))
    if n != len(members):
        raise ValueError("first pieces: %d listed, the text says %d" % (len(members), n))
    out.append(entry("T-first", "Bounds of the table", sec[sec.index("Below its lowest breakpoint a curve is constant"):].split("\n")[0],
                     "every first piece constant but the listed lines of slope +-0.25 below -50 degC",
                     [{"kind": "end_set", "where": "first", "min_degree": 1, "members": members, "says": "the %d sloped first pieces" % n},
                      {"kind": "count_pieces", "where": "first", "min_degree": 1, "count": n, "says": "%d curves" % n}],
                     "first-piece list", "exact", ))
    # the upper bands' rows at 15 degC
    k = t.index("At 15 °C, 35650 down to 31000 lb")
    para = t[k:t.index("\n", k)]
    checks = []
    for b, run in re.findall(r"band (\d+) gives ([\d, ]+) kt", para):
        vals = S.numbers(run)
        checks.append({"kind": "values", "band": int(b), "T": 15, "slots": list(range(len(vals))), "values": vals, "says": "band %s from 35650 lb" % b})
    out.append(entry("T-upper-15", "Shape of the data", sec[sec.index("At 15 °C, 35650 down to 31000 lb"):].split("\n")[0],
                     "the heavy rows of the upper bands at 15 degC", checks, "inline rows", "to the knot"))
    # against the VR chart: tables A and B, equal in the stated cells
    k = t.index("It equals VR in table A")
    para = t[k:t.index(".", t.index("in table B", k)) + 1]
    pa, pb = para.split("in table B")
    eq = {}
    for ws, bs in re.findall(r"at ((?:\d+(?:, | and )?)+) lb in bands? ((?:\d+(?:, | and )?)+)", pa):
        for b in S.numbers(bs):
            for s_ in weights(ws):
                eq.setdefault(15, set()).add((int(b), s_))
    for ws, ts in re.findall(r"at ((?:\d+(?:, | and )?)+) lb at ((?:-?\d+(?:, | and )?)+) °C", pb):
        for tt in S.numbers(ts):
            for s_ in weights(ws):
                eq.setdefault(int(tt), set()).add((0, s_))
    v1s = ab_stated(sec, V1_A, V1_B)
    vrs = ab_stated(S.section(SHEET[0], "Wet-runway VR chart, flaps 12"), VR_A, VR_B)
    sent = t[t.index("V1 does not exceed VR anywhere"):t.index("Outside these rows")].strip()
    for how in ("table", "stated", "vr-stated"):
        checks = []
        for tt in sorted(v1s):
            for reading, strong in (("strong", True), ("weak", False)):
                diffs = {}
                for b, row in v1s[tt].items():
                    diffs[b] = [None if v is None else "0" if (int(b), s_) in eq.get(tt, set()) else (["-100", "-0.1"] if strong else None)
                                for s_, v in enumerate(row)]
                c = {"kind": "vs_other_cells", "other": "vr", "T": tt, "diffs": diffs, "reading": reading,
                     "says": "at %d degC: V1 equals VR in the stated cells%s (%s)" % (tt, ", below it in the others" if strong else "", how)}
                if how == "stated":
                    c["stated"] = v1s[tt]
                if how == "vr-stated":
                    c["other_stated"] = vrs[tt]
                checks.append(c)
            cols = [s_ for s_, v in enumerate(next(iter(v1s[tt].values()))) if v is not None]
            c = {"kind": "vs_other", "other": "vr", "T": tt, "bands": sorted(int(b) for b in v1s[tt]), "slots": cols,
                 "measure": "kt", "min": "-100", "max": "0.00", "says": "at %d degC: V1 not above VR in tables A and B (%s)" % (tt, how)}
            if how == "stated":
                c["stated"] = {b: [row[s_] for s_ in cols] for b, row in v1s[tt].items()}
            if how == "vr-stated":
                c["other_stated"] = {b: [row[s_] for s_ in cols] for b, row in vrs[tt].items()}
            checks.append(c)
        out.append(entry("X-AB-%s" % how, "Against the VR chart", sent,
                         {"table": "V1 table against VR table", "stated": "V1's stated tables A and B against the VR table",
                          "vr-stated": "the V1 table against VR's stated tables A and B"}[how] + ": V1 never above VR, equal in exactly the stated cells",
                         checks, "tables A and B", "0.005 kt; strong: the unlisted cells at least 0.1 kt below VR (the tables' digit)"))
    return out


def vr_every5(text):
    """'every 5 from -25 to -10 and from 5 to 45', '-50; every 5 from -15 to
    35', '... to 40; 42' as breakpoints."""
    out = []
    for part in S.norm(text).split(";"):
        part = part.strip()
        if part.startswith("every 5"):
            for a_, b_ in re.findall(r"from (-?\d+) to (-?\d+)", part):
                out += list(range(int(a_), int(b_) + 1, 5))
        else:
            out += [int(x) for x in S.numbers(part)]
    return sorted(out)


def vr_wet_f12(sec):
    out = []
    t = S.norm(sec)
    head, rows = S.table_after(sec, "The breakpoints that each band's curves use")
    for r in rows:
        b = int(r[0])
        lo, hi = (int(x) for x in S.numbers(r[2]))
        vmin, vmax = S.numbers(r[5])
        out.append(entry("T-band-%d" % b, "Breakpoints and shape by band", " | ".join(r),
                         "band %d: breakpoint union, pieces per curve, quadratic and cubic pieces, VR range from -40 to 45 degC" % b,
                         [{"kind": "band_bp_union", "band": b, "bps": vr_every5(r[1]), "says": "breakpoints used"},
                          {"kind": "band_piece_range", "band": b, "min": lo, "max": hi, "says": "pieces per curve"},
                          {"kind": "band_degree_per_slot", "band": b, "degree": 2, "total": int(r[3]), "says": "quadratic pieces"},
                          {"kind": "band_degree_per_slot", "band": b, "degree": 3, "total": int(r[4]), "says": "cubic pieces"},
                          {"kind": "band_extremes", "band": b, "lo": -40, "hi": 45, "min": vmin, "max": vmax, "reading": "two decimals",
                           "says": "VR %s to %s from -40 to 45 (at least two decimals)" % (vmin, vmax)},
                          {"kind": "band_extremes", "band": b, "lo": -40, "hi": 45, "min": vmin, "max": vmax, "digits": "own", "reading": "own digits",
                           "says": "VR %s to %s from -40 to 45 (to the figures' digits)" % (vmin, vmax)}],
                         "per-band table", "exact; pieces as stored; the range both ends reached, at two decimals and to the figures' own digits"))
    cap = "the lighter row of a neighbouring pair is the faster one"
    head, rows = S.table_after(sec, cap)
    lst = []
    for r in rows:
        for lw, hw, x in re.findall(r"(\d+) over (\d+) lb above (-?\d+(?:\.\d+)?)", S.norm(r[1])):
            if slot_of(int(lw)) != slot_of(int(hw)) + 1:
                raise ValueError("band %s: %s over %s is no neighbouring pair" % (r[0], lw, hw))
            lst.append({"band": int(r[0]), "heavier": slot_of(int(hw)), "X": x})
    k = t.index("Within -45 °C to 55 °C the lighter row")
    out.append(entry("T-order", "Weight order", sec[sec.index("Within −45 °C to 55 °C"):].split("\n")[0],
                     "within -45..55 degC exactly the listed neighbouring pairs have the lighter row faster, each from its onset up to 55 degC",
                     [{"kind": "crossings", "lo": -45, "hi": 55, "tol": "0.005", "digits": "own", "list": lst, "says": "the %d listed pairs, from their onsets" % len(lst)}],
                     "weight-order table", "onsets to their digits; faster by more than 0.005 kt"))
    out += ab_entries(sec, VR_A, VR_B, "Tables A and B")
    return out


CHARTS = {
    "vr_wet_f00": ("Wet VR chart, flaps 0", vr_wet),
    "tofl_wet_f00_lo": ("Wet takeoff-distance chart, flaps 0, lower bands", tofl_lo),
    "tofl_wet_f00_hi": ("Wet takeoff-distance chart, flaps 0, upper bands", tofl_hi),
    "v1_wet_f00": ("Wet V1 chart, flaps 0", v1_wet),
    "v1_wet_f20": ("Wet-runway V1 chart, flaps 20", v1_wet_f20),
    "vr_wet_f20": ("Wet-runway VR chart, flaps 20", vr_wet_f20),
    "tofl_wet_f12_lo": ("Wet takeoff field length chart, flaps 12, low altitudes", tofl_f12_lo),
    "tofl_wet_f12_hi": ("Wet-runway takeoff distance chart, flaps 12, upper bands", tofl_f12_hi),
    "tofl_wet_f20_lo": ("Wet-runway takeoff distance chart, flaps 20, lower bands", tofl_wet20_lo),
    "tofl_wet_f20_hi": ("Wet-runway takeoff distance chart, flaps 20, upper bands", tofl_wet20_hi),
    "v1_wet_f12": ("Wet-runway V1 chart, flaps 12", v1_wet_f12),
    "vr_wet_f12": ("Wet-runway VR chart, flaps 12", vr_wet_f12),
}

SECTIONS = ("Data model", "Algorithms", "Edge cases worth testing")


def sentences(text):
    """Sentences of running text and list items; table rows and captions of
    tables left out (the parsed entries carry those)."""
    out = []
    for block in re.split(r"\n\s*\n|\n(?=- )|\n(?=\d+\. )", text):
        block = " ".join(ln.strip() for ln in block.splitlines() if not ln.startswith("|"))
        block = re.sub(r"^(- |\d+\. )", "", block.strip())
        if not block:
            continue
        for s in re.split(r"(?<=[.;:])\s+(?=[A-Z*`(])", block):
            if len(s) > 3:
                out.append(s.strip())
    return out


def squash(s):
    """letters and digits only; a cross-reference to another section of the
    sheet is left out (the ledgers do not quote it)."""
    s = re.sub(r"[^0-9a-z]+", "", S.norm(S.unref(s)).lower())
    return re.sub(r"parts?\d+(?:(?:to|and)\d+)?", "", s)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    text = open(argv[1], encoding="utf-8").read()
    SHEET[:] = [text]
    check = "--check" in argv
    bad = 0
    for chart, (title, make) in CHARTS.items():
        try:
            sec = S.section(text, title)
        except KeyError:
            continue   # the chart is written in another sheet
        path = os.path.join(HERE, chart + ".jsonl")
        hand = []
        old = []
        if os.path.exists(path):
            for ln in open(path, encoding="utf-8"):
                if ln.strip():
                    e = json.loads(ln)
                    (old if "parsed" in e else hand).append(e)
        new = make(sec)
        if check:
            if old != new:
                print("%s: parsed entries differ from the sheet" % chart)
                bad += 1
        else:
            with open(path, "w", encoding="utf-8") as f:
                for e in hand + new:
                    f.write(json.dumps(e, ensure_ascii=False) + "\n")
        quoted = [squash(e["sentence"]) for e in hand + new]
        missing = []
        for name in SECTIONS:
            for s in sentences(S.subsection(sec, name)):
                q = squash(s)
                if not any(q in x or (len(x) > 40 and x in q) for x in quoted):
                    missing.append("%s: %s" % (name, s[:100]))
        print("%s: %d entries (%d parsed), %d sentences without an entry" % (chart, len(hand + new), len(new), len(missing)))
        for m in missing:
            print("    " + m)
        bad += bool(missing) and check
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
