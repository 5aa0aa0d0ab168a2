"""Telling values read into value statements: tables of slots by bands, by
temperatures or by both (and bands by weight rows or by slots), the chart's
result after the weight interpolation (a combo of the rows around a weight),
values listed under a lead line, one curve's values, a band's least and
greatest value, whole-procedure results (entries) and the value just below a
breakpoint."""
import re
from fractions import Fraction as F

from ...core.sheet import num
from .cells import caption_at, caption_band, caption_curve, caption_tol, chart_prefix, clean, column, dec, last_digit_tol, row_slot, set_index, weight_slot


def _stated(b, sid, field, v):
    """Whether statement `sid` is stated already; one stated with another `field` than v is a fault of the sheet."""
    same = [s for s in b.cat["statements"] if s["id"] == sid]
    if same and F(same[0][field]) != F(num(v)):
        raise ValueError("%s: %s and %s" % (sid, same[0][field], num(v)))
    return bool(same)


def value_statement(b, curve, x, v, source, tol):
    """One value statement; a value two tables both state is stated once, and
    two tables that disagree are a fault of the sheet. `tol` may be a function
    of the value's literal (a figure shown to so many significant digits)."""
    tol = tol(v) if callable(tol) else tol
    sid = "%s.value.%s.t%s" % (chart_prefix(b), curve, dec(F(num(x))))
    if _stated(b, sid, "value", v):
        return
    b.add("value", sid, source, curve=curve, x=num(x), value=num(v), tol=tol)


def _column_points(header, desc, at, band):
    """(column, band, [temperatures]) of every value column of a slot table:
    "−40 °C" (in `band`), "1000" or "Band 6000 (ft)" (at `at`), "0 ft, 15 °C"
    or "0 ft, −40, −20 and 0 °C" (a band and its temperatures)."""
    out = []
    for i, h in enumerate(header):
        t = clean(h)
        m = re.fullmatch(r"(\d+) ft, ((?:-?[\d.]+(?:, | and ))*-?[\d.]+) °C", t)
        if m:
            if int(m.group(1)) in desc.bands:  # else a band another chart holds
                out.append((i, int(m.group(1)), re.split(r", | and ", m.group(2))))
            continue
        m = re.fullmatch(r"(-?[\d.]+) °C", t)
        if m:
            out.append((i, band, [m.group(1)]))
            continue
        m = re.fullmatch(r"(?:[Bb]and )?(\d+)(?: \(ft\))?", t)
        if m and int(m.group(1)) in desc.bands:
            out.append((i, int(m.group(1)), [at]))
    return out


def values(b, table, at=None, band=None, tol=None, digits=None):
    """A telling-value table, in one of these layouts found from its header:
    slots (rows) by bands (columns named by the band, "1000" or "Band 6000
    (ft)") at temperature `at`; slots by temperatures (columns "−40 °C") in
    band `band`; slots by band and temperature (columns "0 ft, 15 °C", or
    "0 ft, −40, −20 and 0 °C" for one value at three temperatures); bands
    (rows) with the slots' values in one cell, space-separated, at `at`;
    bands (rows) by weight rows (columns "35650"), at `at` or at the row's
    temperature ("OAT (°C)" column); bands and weight rows (rows "Band",
    "Row (lb)") by temperatures ("-40", "At −55 °C"), each value to its last digit; bands (rows) by slots (columns "1" …
    "16") at `at`; temperatures (rows "OAT (°C)" or "T (°C)") by slots or by
    weight rows in band `band` (else the caption's); rows ("Row (ft)") of
    the curve set the caption names by temperatures; bands by weight rows
    ("Band (ft)", "Row (lb)") by temperatures ("-40", "At -55 °C"). A
    "Weight (lb)" column must name each slot's row. With `digits` each
    value is held to half a unit of its last significant digit of so many
    (a sheet showing its figures to six significant digits)."""
    cap, header, rows = table
    tol = tol or (lambda v: significant_tol(v, digits)) if digits else tol or b.descriptor.tol("value")
    desc = b.descriptor
    at = at if at is not None else caption_at(cap)
    band = band if band is not None else caption_curve(cap)[0]
    first = header[0].lower()
    cols = [int(h) for h in header[1:]] if all(re.fullmatch(r"\d+", h.strip()) for h in header[1:]) else None
    by_temp = first.startswith("oat") or first.startswith("t (")
    if by_temp:  # one band across temperature: the caption may name it "0 ft" and state the values' precision
        band = band if band is not None else caption_band(cap)
        tol = caption_tol(cap) or tol
    if cols and len(cols) > 1 and (cols == desc.slots or (by_temp and cols == desc.row_values)):
        _state_slot_columns(b, rows, first, at, band, tol)
        return
    if first.startswith("row"):  # rows of a curve set (named in the caption) by temperatures
        _state_set_rows(b, table, at, band, tol)
        return
    weights = [(i, weight_slot(desc, h)) for i, h in enumerate(header) if i and weight_slot(desc, h) is not None]
    if first.startswith(("t (", "oat")) and weights:  # temperatures (rows) by weight rows, in the caption's band
        _state_temperature_rows(b, rows, weights, band, tol)
        return
    if first.startswith("band") and len(header) > 2 and clean(header[1]).lower().startswith("row"):
        _state_band_row_temperatures(b, header, rows, tol)
        return
    if first.startswith("band"):
        _state_band_rows(b, header, rows, weights, at, tol)
        return
    _state_slot_rows(b, header, rows, at, band, tol)


def _state_slot_columns(b, rows, first, at, band, tol):
    """Rows: bands (at `at`), or temperatures of `band`; columns: slots, or the rows' weights."""
    desc = b.descriptor
    cols = list(desc.slots)
    for r in rows:
        if first.startswith("band"):
            bd, x = int(clean(r[0])), at
        else:
            bd, x = band, num(clean(r[0]))
        if bd not in desc.bands:
            continue  # a band another chart holds
        for s, v in zip(cols, r[1:]):
            value_statement(b, desc.curve(bd, s), x, v, "band %d at %s degC, slot %d" % (bd, x, s), tol)


def _state_set_rows(b, table, at, band, tol):
    """Rows ("Row (ft)") of the curve set the caption names, by temperatures."""
    cap, header, rows = table
    desc = b.descriptor
    k = set_index(desc, cap) or 0
    points = _column_points(header, desc, at, band)
    for r in rows:
        s = row_slot(desc, r[0])
        for i, _, temps in points:
            for x in temps:
                c = desc.curve(None, s, k)
                value_statement(b, c, x, r[i], "%s at %s degC" % (c, x), tol)


def _state_temperature_rows(b, rows, weights, band, tol):
    """Temperatures (rows) by weight rows (`weights`: column, slot) in one band."""
    desc = b.descriptor
    if band not in desc.bands:
        return  # a band another chart holds
    for r in rows:
        x = num(clean(r[0]))
        for i, s in weights:
            value_statement(b, desc.curve(band, s), x, r[i], "band %d at %s degC, slot %d" % (band, x, s), tol)


def _state_band_rows(b, header, rows, weights, at, tol):
    """Bands (rows) by weight rows, or with the slots' values in one cell,
    at `at` or at the row's own temperature (an "OAT (°C)" column)."""
    desc = b.descriptor
    ct = next((i for i, h in enumerate(header) if i and clean(h).lower().startswith(("oat", "t ("))), None)
    for r in rows:
        bd = int(re.fullmatch(r"(\d+)(?: ft)?", clean(r[0])).group(1))
        if not any(desc.holds(bd, s) for s in desc.slots):
            continue  # a band another chart holds
        if weights:
            cells = [(s, r[i]) for i, s in weights]
        else:
            vals = clean(r[1]).split()
            if len(vals) != len(desc.slots):
                raise ValueError("band %d: %d values" % (bd, len(vals)))
            cells = list(zip(desc.slots, vals))
        cells = [(s, v) for s, v in cells if desc.holds(bd, s)]  # but the rows another chart holds
        x = num(clean(r[ct])) if ct is not None else at  # a temperature column: each row at its own
        for s, v in cells:
            value_statement(b, desc.curve(bd, s), x, v, "band %d at %s degC, slot %d" % (bd, x, s), tol)


def _state_band_row_temperatures(b, header, rows, tol):
    """Rows named by band and weight, by temperature columns ("-40", "At -55 °C")."""
    desc = b.descriptor
    temps = [(i, re.fullmatch(r"(?:[Aa]t )?(-?[\d.]+)(?: °C)?", clean(h)).group(1)) for i, h in enumerate(header) if i > 1]
    for r in rows:
        bd = int(re.fullmatch(r"(\d+)(?: ft)?", clean(r[0])).group(1))
        s = weight_slot(desc, clean(r[1]))
        if not desc.holds(bd, s):
            continue  # a row another chart holds
        for i, x in temps:
            value_statement(b, desc.curve(bd, s), x, r[i], "band %d, %s lb at %s degC" % (bd, clean(r[1]), x), tol)


def significant_tol(lit, digits):
    """Half a unit of the last of `digits` significant digits of the literal's magnitude ("144", 6: 0.0005)."""
    x = abs(F(num(lit)))
    lead = 0
    while x >= 10 ** (lead + 1):
        lead += 1
    while x and x < 10 ** lead:
        lead -= 1
    return dec(F(10) ** (lead - digits + 1) / 2)


def _state_slot_rows(b, header, rows, at, band, tol):
    """Slots (rows) by bands, temperatures or both (see _column_points); a
    "Weight (lb)" column must name each slot's row."""
    desc = b.descriptor
    cs = column(header, "slot")
    cw = next((i for i, h in enumerate(header) if h.lower().startswith("weight")), None)
    points = _column_points(header, desc, at, band)
    for r in rows:
        s = int(r[cs])
        if cw is not None and weight_slot(desc, r[cw]) != s:
            raise ValueError("slot %d: the table's row %s is not the descriptor's" % (s, r[cw]))
        for i, bd, temps in points:
            for x in temps:
                value_statement(b, desc.curve(bd, s), x, r[i], "band %d at %s degC, slot %d" % (bd, x, s), tol)


def interp_terms(desc, band, w, x):
    """The weight interpolation between rows (the end segments extended) at
    weight w: combo terms over the two rows it falls between."""
    ws = desc.row_values
    k = next((k for k in range(len(ws) - 1) if ws[k] >= w >= ws[k + 1]), 0 if w > ws[0] else len(ws) - 2)
    hi, lo = F(ws[k]), F(ws[k + 1])
    f = (F(w) - lo) / (hi - lo)
    return [{"curve": desc.curve(band, desc.slots[k]), "x": x, "weight": dec(f)},
            {"curve": desc.curve(band, desc.slots[k + 1]), "x": x, "weight": dec(1 - f)}]


def result(b, band, w, x, v, source, tol=None):
    """The chart's result after the weight interpolation at weight w and
    temperature x: a row's value at a weight row (checked against any table
    stating it), else a combo of the two rows around w (the end segments
    extended)."""
    desc = b.descriptor
    tol = tol or desc.tol("value")
    s = weight_slot(desc, str(w))
    if s is not None:
        value_statement(b, desc.curve(band, s), x, v, source, tol)
    else:
        b.add("combo", "%s.result.b%d.w%d.t%s" % (chart_prefix(b), band, w, dec(F(num(x)))), source,
              terms=interp_terms(desc, band, w, num(x)), value=num(v), tol=tol)


def results(b, table, at=None, tol=None):
    """A table of the chart's result after the weight interpolation, at
    temperature `at` (else the caption's): bands (rows "0" or "Band 0") by
    weights (columns "35650 lb", "35650" after a `GrossWeightLb` corner), or
    weights (rows "35650 lb") by bands (columns "0", "1000"). At a weight row
    the result is that row's value (a value statement, checked against any
    other table stating it); between rows it is their interpolation (a combo
    statement)."""
    cap, header, rows = table
    desc = b.descriptor
    tol = tol or desc.tol("value")
    at = at if at is not None else caption_at(cap)
    cells = []
    col_w = [(i, re.fullmatch(r"(\d+)(?: lb)?", clean(h))) for i, h in enumerate(header) if i]
    if all(m for _, m in col_w) and not all(int(m.group(1)) in desc.bands for _, m in col_w):
        for r in rows:
            bd = int(re.fullmatch(r"(?:[Bb]and )?(\d+)", clean(r[0])).group(1))
            cells += [(bd, int(m.group(1)), r[i]) for i, m in col_w]
    else:
        for r in rows:
            w = int(re.fullmatch(r"(\d+) lb", clean(r[0])).group(1))
            cells += [(int(clean(h)), w, r[i]) for i, h in enumerate(header) if i]
    for bd, w, v in cells:
        if bd not in desc.bands:
            continue  # a band another chart holds
        s = weight_slot(desc, str(w))
        src = "band %d at %s degC, %d lb: %s after the weight interpolation" % (bd, at, w, clean(v))
        if s is not None:
            value_statement(b, desc.curve(bd, s), at, v, src, tol)
        else:
            b.add("combo", "%s.result.b%d.w%d.t%s" % (chart_prefix(b), bd, w, dec(F(num(at)))), src,
                  terms=interp_terms(desc, bd, w, num(at)), value=num(v), tol=tol)


def value_lists(b, text, lead, tol=None):
    """Telling values written as a list under a lead line ("Values at 15 °C,
    slots 0 to 16:"): one line per band, "- Band 0: 6541.3, 6457, …"; the
    temperature is the lead line's."""
    desc = b.descriptor
    tol = tol or desc.tol("value")
    lines = clean(text).split("\n")
    start = next(i for i, l in enumerate(lines) if lead.lower() in l.lower())
    at = caption_at(lines[start])
    n = 0
    for line in lines[start + 1:]:
        m = re.fullmatch(r"- [Bb]and (\d+): (.*?)\.?", line.strip())
        if not m and (n or line.strip()):
            break
        if not m:
            continue
        bd, vals = int(m.group(1)), [v.strip() for v in m.group(2).split(",")]
        if len(vals) != len(desc.slots):
            raise ValueError("band %d: %d values" % (bd, len(vals)))
        for s, v in zip(desc.slots, vals):
            value_statement(b, desc.curve(bd, s), at, v, "band %d at %s degC, slot %d" % (bd, at, s), tol)
        n += 1
    if not n:
        raise KeyError("no band values under %r" % lead)


def curve_values(b, table, curve, tol=None):
    """One curve's values by temperature: a row "T (°C)" and a row of values,
    each held to half a unit of its last written decimal (a whole number to
    `tol`, else the chart's value tolerance)."""
    cap, header, rows = table
    tol = F(tol or b.descriptor.tol("value"))
    for x, v in zip(header[1:], rows[0][1:]):
        d = len(num(v).split(".")[1]) if "." in num(v) else 0
        t = dec(F(1, 2 * 10 ** d) if d else tol)
        value_statement(b, curve, num(x), v, "%s at %s degC: %s" % (curve, num(x), num(v)), t)


def band_extremes(b, table, lo, hi, tol=None):
    """Columns "Smallest, −50 °C (slot 16)" and "Largest, +50 °C" (the cell
    "10035 (slot 0)") by band: each a value of that slot at that temperature
    and, over [lo, hi], the band's least and greatest value."""
    cap, header, rows = table
    desc = b.descriptor
    tol = tol or desc.tol("value")
    cb = column(header, "band")
    cols = []
    for i, h in enumerate(header):
        m = re.match(r"(smallest|largest), (-?\+?[\d.]+) °C(?: \(slot (\d+)\))?", clean(h), re.I)
        if m:
            cols.append((i, m.group(1).lower(), num(m.group(2)), m.group(3)))
    for r in rows:
        band = int(clean(r[cb]))
        if band not in desc.bands:
            continue  # a band another chart holds
        got = {}
        for i, what, x, slot in cols:
            m = re.fullmatch(r"(-?[\d.]+)(?: \(slot (\d+)\))?", clean(r[i]))
            s = int(m.group(2) or slot)
            value_statement(b, desc.curve(band, s), x, m.group(1), "band %d: the %s value, slot %d at %s degC" % (
                band, what, s, x), tol)
            got[what] = num(m.group(1))
        sid = "%s.extent.b%d" % (chart_prefix(b), band)
        same = [x for x in b.cat["statements"] if x["id"] == sid]
        if same:  # stated by two tables: they must agree
            if (F(same[0]["min"]), F(same[0]["max"])) != (F(got["smallest"]), F(got["largest"])):
                raise ValueError("%s: %s..%s and %s..%s" % (sid, same[0]["min"], same[0]["max"], got["smallest"],
                                                              got["largest"]))
            continue
        b.add("value_extent", sid, "band %d: from %s to %s over %s..%s degC" % (
            band, got["smallest"], got["largest"], lo, hi), curves=[desc.curve(band, s) for s in desc.slots],
            lo=lo, hi=hi, min=got["smallest"], max=got["largest"])


def entries(b, table, inputs, outputs, fixed=None, tol=None, keep=None, interpretation=None):
    """Whole-procedure results, one case per row: columns named by their
    variable (`PressAltFt` (ft)); `inputs` names the input columns,
    `outputs` {variable: procedure} the results this chart states (other
    result columns are other charts'), `fixed` the inputs every row shares,
    `tol` {variable: a tolerance, or a function of the written value},
    `keep(inputs)` the rows it states (the others are another chart's)."""
    cap, header, rows = table
    names = [clean(h).replace("`", "").split()[0] for h in header]
    ins = [(names.index(n), n) for n in inputs]
    for r in rows:
        inputs = dict(fixed or {})
        inputs.update({n: num(clean(r[i])) for i, n in ins})
        if keep and not keep(inputs):
            continue
        for i, n in enumerate(names):
            if n not in outputs:
                continue
            v = num(clean(r[i]))
            t = (tol or {}).get(n, b.descriptor.tol("value"))
            t = t(v) if callable(t) else t
            key = ".".join("%s%s" % (k[0].lower(), dec(F(x))) for k, x in sorted(inputs.items()))
            b.add("entry", "%s.entry.%s.%s" % (chart_prefix(b), n, key), "%s at %s: %s" % (
                outputs[n], ", ".join("%s %s" % (k, x) for k, x in inputs.items()), v),
                procedure=outputs[n], inputs=inputs, output=n, value=v, tol=t,
                **({"interpretation": interpretation} if interpretation else {}))


def implied_band_values(rows, step=1000):
    """[(altitude, result)] of an entry that interpolates linearly between the bands `step` apart around the
    altitude: the band values they imply, [(band, value, None)] for the results at a band (bands ascending),
    then [(band, value, (result, fraction))] for a result between two bands whose upper one is known."""
    at = {F(a): F(v) for a, v in rows if F(a) % step == 0}
    out = [(int(a), dec(v), None) for a, v in sorted(at.items())]
    for a, v in rows:
        low, f = F(a) // step * step, F(a) % step / step
        if f and low + step in at:
            out.append((int(low), dec((F(v) - f * at[low + step]) / (1 - f)), (v, f)))
    return out


def below(b, curve, x, v, source, tol=None):
    """The piece below breakpoint x, just under it (`CHART.below.CURVE.tX`): stated once; two readings that
    disagree are a fault of the sheet."""
    sid = "%s.below.%s.t%s" % (chart_prefix(b), curve, dec(F(num(x))))
    if _stated(b, sid, "below", v):
        return
    b.add("breakpoint", sid, source, curve=curve, x=num(x), below=num(v), tol=tol or b.descriptor.tol("value"))


def entry(b, procedure, inputs, output, v, source, tol=None):
    """One result of `procedure` at `inputs` {variable: literal}, named as `entries` names a table row's."""
    key = ".".join("%s%s" % (k[0].lower(), dec(F(x))) for k, x in sorted(inputs.items()))
    b.add("entry", "%s.entry.%s.%s" % (chart_prefix(b), output, key), source, procedure=procedure, inputs=inputs,
          output=output, value=num(v), tol=tol or b.descriptor.tol("value"))
