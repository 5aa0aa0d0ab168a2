"""Flaps-0 dry takeoff field length, bands 0..14000 ft: what the data sheet
says, read into plain Python data (shared by the low and high chart modules).

Curves are named "bBAND.sSLOT"; band 6000 belongs to the low chart's table and
is the high chart's band 6000 as well."""
import re

from chartgen import descriptor
from chartgen.sheet import MINUS, num, section, table_after

_LO, _HI = descriptor.load("tofl_f00_lo"), descriptor.load("tofl_f00_hi")
LO_TITLE, HI_TITLE = _LO.sections
LO_BANDS = _LO.bands
HI_BANDS = _HI.shared_bands + _HI.bands  # band 6000 is the low chart's
SLOTS = _LO.slots


def cid(band, slot):
    return _LO.curve(band, slot)


def clean(text):
    return text.replace(MINUS, "-").replace("\u2013", "-").replace("\u2026", "...")


def _slot_list(text):
    """"slot 0", "slots 1-2", "slots 7-14 and 16" -> [slots]."""
    out = []
    for part in re.sub(r"slots?", "", text).split("and"):
        part = part.strip()
        if "-" in part:
            a, b = part.split("-")
            out += list(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def _bp_list(text):
    """"-50...30, 35" -> [-50, -40, ..., 30, 35]."""
    out = []
    for item in text.split(","):
        item = item.strip()
        if "..." in item:
            a, b = (int(x) for x in item.split("..."))
            out += list(range(a, b + 1, 10))
        else:
            out.append(int(item))
    return out


def lo_breakpoints(text):
    _, rows = table_after(text, "The range is the least")
    bps, counts, ranges = {}, {}, {}
    for band, cell, cnt, rng in rows:
        band = int(band)
        for chunk in clean(cell).split(";"):
            slots, lst = chunk.split(":")
            for s in _slot_list(slots):
                bps[cid(band, s)] = _bp_list(lst)
        m = re.match(r"(\d+) \((\d+) / (\d+) / (\d+)\)", cnt)
        counts[band] = tuple(int(x) for x in m.groups()[1:])
        lo, hi = re.findall(r"[\d.]+", rng)
        ranges[band] = (lo, hi, 0)
    return bps, counts, ranges


def hi_breakpoints(text):
    _, rows = table_after(text, "The cells give, for each band and slot")
    bps = {}
    for row in rows:
        band = int(row[0])
        for s, cell in enumerate(row[1:]):
            parts = clean(cell).split("/")
            lst = list(range(-50, int(parts[0]) + 1, 10))
            if len(parts) > 1:
                lst.append(int(parts[1]))
            bps[cid(band, s)] = lst
    bps[cid(6000, 15)] = sorted(bps[cid(6000, 15)] + [-45])
    _, rows = table_after(text, "Pieces per band")
    counts, ranges = {}, {}
    for band, pcs, _, rng in rows:
        nums = [int(x) for x in re.findall(r"\d+", pcs)]
        counts[int(band)] = (nums[3] if len(nums) > 3 else 0, nums[1], nums[2])
        m = re.match(r"([\d.]+) \.\. ([\d.]+) \(slot (\d+)\)", rng)
        ranges[int(band)] = (m.group(1), m.group(2), int(m.group(3)))
    return bps, counts, ranges


def isa_values(text):
    header, rows = table_after(text, "ISA temperature")
    slots = [int(re.search(r"[Ss]lot (\d+)", h).group(1)) for h in header[2:]]
    out = []
    for row in rows:
        band, t = int(row[0]), num(row[1])
        for s, v in zip(slots, row[2:]):
            out.append((band, s, t, num(v)))
    return out


def row_at_15(text, band):
    m = re.search(r"[Bb]and %d at 15 °C, slots 0 to 16: ([^.]*(?:\.\d[^.]*)*)\." % band, clean(text))
    vals = [num(v) for v in m.group(1).split(",")]
    assert len(vals) == 17
    return [(band, s, "15", v) for s, v in enumerate(vals)]


def lo_full_row(text):
    _, rows = table_after(text, "One complete entry")
    return [(num(c0), num(c1), num(c2)) for _, c0, c1, c2 in rows]


def hi_full_row(text):
    _, rows = table_after(text, "One curve in full")
    return [(num(c0), num(c1), num(c2)) for _, c0, c1, c2, _ in rows]


def lo_ends(text):
    header, rows = table_after(text, "The ends, where the first")
    temps = [num(h.replace("°C", "")) for h in header[1:]]
    out = []
    for row in rows:
        band, slot = (int(x) for x in re.findall(r"\d+", row[0]))
        for t, v in zip(temps, row[1:]):
            out.append((band, slot, t, num(v)))
    return out


def lo_big_steps(text):
    _, rows = table_after(text, "in each cell the first value")
    out = []
    for band, slot, at30, at40 in rows:
        slot = int(slot.split()[0])
        for t, cell in (("30", at30), ("40", at40)):
            below, above = (num(x) for x in cell.split(","))
            out.append((int(band), slot, t, below, above))
    return out


def lo_inversions(text):
    _, rows = table_after(text, "Band 6000 lies below band 5000")
    out = []
    for slot, span, big, at36 in rows:
        a, b = re.findall(r"-?[\d.]+", clean(span))
        d, t = re.findall(r"-?[\d.]+", clean(big))
        v5, v6 = (num(x) for x in at36.split(","))
        out.append(dict(slot=int(slot.split()[0]), lo=a, hi=b, diff=d, at=t, v5000=v5, v6000=v6))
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
    _, rows = table_after(text, "lighter row overtakes the heavier")
    out = []
    for band, rows_, frm, at50 in rows:
        heavy, light = (int(x) for x in re.findall(r"\d+", rows_))
        vh, vl = (num(x) for x in at50.split("/"))
        out.append(dict(band=int(band), heavy=heavy, light=light, t=num(frm.replace("°C", "")),
                        vh=vh, vl=vl))
    return out


def hi_altitude_crossings(text):
    """(lower band, slot, from °C, lower value at 50, upper value at 50)."""
    m = re.search(r"beyond them the higher band is shorter in these places: (.*?)\.\n", clean(text), re.S)
    out = []
    for grp in m.group(1).split(";"):
        bands = re.search(r"(\d+) to (\d+)", grp)
        lower = int(bands.group(1))
        for s, t, v1, v2 in re.findall(r"slot (\d+),? from ([\d.]+) °C \((\d+) against (\d+)", grp):
            out.append((lower, int(s), t, v1, v2))
    return out


def parse(doc):
    lo = section(doc, LO_TITLE)
    hi = section(doc, HI_TITLE)
    sh = {"lo_text": clean(lo), "hi_text": clean(hi)}
    sh["lo_bp"], sh["lo_counts"], sh["lo_ranges"] = lo_breakpoints(lo)
    sh["hi_bp"], sh["hi_counts"], sh["hi_ranges"] = hi_breakpoints(hi)
    sh["isa"] = isa_values(lo) + [x for x in isa_values(hi) if x[0] != 6000]
    sh["row15"] = row_at_15(lo, 0) + row_at_15(hi, 6000)
    sh["lo_full"] = lo_full_row(lo)
    sh["hi_full"] = hi_full_row(hi)
    sh["lo_ends"] = lo_ends(lo)
    sh["lo_steps"] = lo_big_steps(lo)
    sh["lo_inv"] = lo_inversions(lo)
    sh["lo_falls"] = lo_largest_falls(lo)
    sh["hi_cross"] = hi_crossings(hi)
    sh["hi_alt_cross"] = hi_altitude_crossings(hi)
    return sh
