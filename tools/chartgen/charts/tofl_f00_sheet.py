"""Flaps-0 dry takeoff field length, bands 0..14000 ft: what the data sheet
says, read into plain Python data (shared by the low and high chart modules).

Curves are named "bBAND.sSLOT"; band 6000 belongs to the low chart's table and
is the high chart's band 6000 as well."""
import re

from chartgen.statements.from_sheet import cells as from_sheet_cells
from chartgen.core import descriptor
from chartgen.core.sheet import MINUS, num, section, table_after
from charts import prose as P

_LO, _HI = descriptor.load("tofl_f00_lo"), descriptor.load("tofl_f00_hi")
LO_TITLE, HI_TITLE = _LO.sections
LO_BANDS = _LO.bands
HI_BANDS = _HI.shared_bands + _HI.bands  # band 6000 is the low chart's
SLOTS = _LO.slots
SHARED = _HI.shared_bands


def cid(band, slot):
    return _LO.curve(band, slot)


def clean(text):
    return text.replace(MINUS, "-").replace("\u2013", "-").replace("\u2026", "...")


def _table(text, caption):
    return from_sheet_cells.find(text, caption=caption)


def lo_breakpoints(text):
    cap, header, rows = _table(text, "The range is the least")
    cb, cn, cr = (from_sheet_cells.column(header, w) for w in ("Breakpoints", "Intervals", "Range"))
    step = P.grab(text, r"-?\d+(?:\.\.\.|…)-?\d+ stands for every (\d+) °C")[0]
    bps, counts, ranges = {}, {}, {}
    for r in rows:
        band = int(r[0])
        for s, bp in from_sheet_cells.slot_rules(r[cb], step).items():
            bps[cid(band, s)] = [int(x) for x in bp]
        counts[band] = tuple(int(x) for x in P.grab(r[cn], r"\d+ \((\d+) / (\d+) / (\d+)\)"))
        lo, hi = re.findall(r"[\d.]+", r[cr])
        ranges[band] = (lo, hi, 0)
    return bps, counts, ranges


def hi_breakpoints(text):
    cap, header, rows = _table(text, "The cells give, for each band and slot")
    first, step = P.grab(text, r"Every curve's breakpoints are (-?\d+), .*? in steps of (\d+) °C up to a top value")
    bps = {}
    for row in rows:
        for s, cell in zip(SLOTS, row[1:]):
            bps[cid(int(row[0]), s)] = [int(x) for x in from_sheet_cells.slash_tops(cell, first, step)]
    band, slot, x = P.grab(text, r"The one exception is band (\d+), slot (\d+), which has an extra breakpoint at (-?\d+)")
    bps[cid(int(band), int(slot))] = sorted(bps[cid(int(band), int(slot))] + [int(x)])
    cap, header, rows = _table(text, "Pieces per band")
    counts, ranges = {}, {}
    for band, pcs, _, rng in rows:
        nums = [int(x) for x in re.findall(r"\d+", pcs)]
        counts[int(band)] = (nums[3] if len(nums) > 3 else 0, nums[1], nums[2])
        lo, hi, slot = P.grab(rng, r"([\d.]+) \.\. ([\d.]+) \(slot (\d+)\)")
        ranges[int(band)] = (lo, hi, int(slot))
    return bps, counts, ranges, step


def row_at(text, band):
    """A band's slots at one temperature, as the telling-value item lists them."""
    t, vals = P.grab(text, r"[Bb]and %d at (-?\d+) °C, slots 0 to 16: ([^.]*(?:\.\d[^.]*)*)\." % band)
    vals = P.numbers(vals)
    assert len(vals) == len(SLOTS)
    return [(band, s, t, v) for s, v in zip(SLOTS, vals)]


def lo_big_steps(text):
    header, rows = table_after(text, "in each cell the first value")
    temps = [re.search(r"At (-?\d+) °C", clean(h)).group(1) for h in header[2:]]
    out = []
    for band, slot, *cells in rows:
        slot = int(slot.split()[0])
        for t, cell in zip(temps, cells):
            below, above = (num(x) for x in cell.split(","))
            out.append((int(band), slot, t, below, above))
    return out


def lo_inversions(text):
    """Where a band lies below the band beneath it: the slot, the stretch, the largest difference, the two bands
    (lower, upper) and their values at the temperature the last column names."""
    cap, header, rows = _table(text, " lies below band ")
    upper, lower = P.grab(cap, r"Band (\d+) lies below band (\d+)")
    T, b0, b1 = P.grab(header[-1], r"At (-?\d+) °C: band (\d+), band (\d+)")
    assert (b0, b1) == (lower, upper)
    out = []
    for slot, span, big, at in rows:
        a, b = re.findall(r"-?[\d.]+", clean(span))
        d, t = re.findall(r"-?[\d.]+", clean(big))
        out.append(dict(slot=int(slot.split()[0]), lo=a, hi=b, diff=d, at=t, bands=(int(lower), int(upper)), T=T,
                        values=P.numbers(at)))
    return out


def lo_largest_falls(text):
    _, rows = table_after(text, "The largest fall in each band")
    out = []
    for band, slot, frm, to in rows:
        t0, v0 = (num(x) for x in clean(frm).split(","))
        t1, v1 = (num(x) for x in clean(to).split(","))
        out.append(dict(band=int(band), slot=int(slot.split()[0]), t0=t0, v0=v0, t1=t1, v1=v1))
    return out


def hi_crossings(text):
    header, rows = table_after(text, "lighter row overtakes the heavier")
    at = P.grab(header[-1], r"at (-?\d+) °C")[0]
    out = []
    for band, rows_, frm, vals in rows:
        heavy, light = (int(x) for x in re.findall(r"\d+", rows_))
        vh, vl = (num(x) for x in vals.split("/"))
        out.append(dict(band=int(band), heavy=heavy, light=light, t=num(frm.replace("°C", "")),
                        vh=vh, vl=vl, at=at))
    return out


def hi_altitude_crossings(text):
    """(lower band, slot, from °C, at °C, lower value there, upper value there)."""
    m = re.search(r"beyond them the higher band is shorter in these places: (.*?)\.\n", clean(text), re.S)
    at = P.grab(m.group(1), r"against \d+ at (-?\d+) °C")[0]
    out = []
    for grp in m.group(1).split(";"):
        bands = re.search(r"(\d+) to (\d+)", grp)
        lower = int(bands.group(1))
        for s, t, v1, v2 in re.findall(r"slot (\d+),? from ([\d.]+) °C \((\d+) against (\d+)", grp):
            out.append((lower, int(s), t, at, v1, v2))
    return out


def parse(doc):
    lo = section(doc, LO_TITLE)
    hi = section(doc, HI_TITLE)
    sh = {"lo_text": clean(lo), "hi_text": clean(hi), "win": P.grab(lo, r"Range, (-?\d+) to (-?\d+) °C")}
    sh["lo_bp"], sh["lo_counts"], sh["lo_ranges"] = lo_breakpoints(lo)
    sh["hi_bp"], sh["hi_counts"], sh["hi_ranges"], sh["hi_step"] = hi_breakpoints(hi)
    isa = [from_sheet_cells.band_slot_cells(_table(x, "ISA temperature")) for x in (lo, hi)]
    sh["isa"] = isa[0] + [x for x in isa[1] if x[0] not in LO_BANDS]
    sh["row15"] = row_at(lo, LO_BANDS[0]) + row_at(hi, HI_BANDS[0])
    sh["full"] = [_table(lo, "One complete entry"), _table(hi, "One curve in full")]
    sh["lo_ends"] = from_sheet_cells.curve_cells(_table(lo, "The ends, where the first"))
    sh["lo_steps"] = lo_big_steps(lo)
    sh["lo_inv"] = lo_inversions(lo)
    sh["lo_falls"] = lo_largest_falls(lo)
    sh["hi_cross"] = hi_crossings(hi)
    sh["hi_alt_cross"] = hi_altitude_crossings(hi)
    return sh
