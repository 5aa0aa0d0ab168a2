"""Census tables read into census statements: per band the breakpoint union
and its count, the pieces per slot and by degree, the highest degree and where
its pieces lie, the constant slots and rows, the band's range and, with a
grid, the rows' shapes from their last breakpoints."""
import re
from fractions import Fraction as F

from ...core.sheet import num
from .cells import breakpoint_rule, chart_prefix, clean, column, dec, half_unit, slot_list, weight_rows, weight_slot
from .shapes import mark_cell, shape_statement
from .values import value_statement


DEGREE_WORDS = {"constant": 0, "linear": 1, "quadratic": 2, "cubic": 3, "quartic": 4}


def _places(text):
    """ "cubic: slot 7 on [10, 25)", "cubic: slots 0 and 3 on [−35, −20), slot
    4 on [−30, −15)" -> (degree, [(slot, lo, hi)]); "quadratic" -> (2, [])."""
    t = clean(text)
    word = t.split(":")[0].strip()
    deg = DEGREE_WORDS[word]
    out = []
    for slots, lo, hi in re.findall(r"slots? ((?:\d+(?:, | and | to |-)?)+) on \[(-?[\d.]+), (-?[\d.]+)\)", t):
        out += [(s, lo, hi) for s in slot_list(slots)]
    return deg, out


def _degree_counts(words, cell):
    """ "constant / linear / quadratic" and "30 / 57 / 9" -> {"0": 30, …}."""
    degs = [DEGREE_WORDS[w.strip()] for w in words.split("/")]
    counts = [int(n) for n in cell.split("/")]
    if len(degs) != len(counts):
        raise ValueError("%d degrees, %d counts in %r" % (len(degs), len(counts), cell))
    return {str(d): n for d, n in zip(degs, counts)}


def last_breakpoints(desc, band, cell):
    """A band's last breakpoints, heaviest row first: "10, 10, 15, then 35 for
    slots 8 to 16", "…, then 35 for the rows 28000 to 21000 lb", "mark for
    35650 to 35000 lb, then −40, −30, …" -> {slot: last or "mark"}."""
    t = clean(cell)
    out, slots = {}, list(desc.slots)
    m = re.match(r"mark for (.*?) lb, then ", t)
    if m:
        for x, _ in weight_rows(desc, m.group(1)):
            out[x] = "mark"
        t = t[m.end():]
    m = re.search(r",? then (-?[\d.]+) for (?:slots (\d+) to (\d+)|(?:the rows )?(\d+) to (\d+)(?: lb)?)$", t)
    rest = []
    if m:
        if m.group(2):
            rest = list(range(int(m.group(2)), int(m.group(3)) + 1))
        else:
            rest = [x for x, _ in weight_rows(desc, "%s to %s" % (m.group(4), m.group(5)))]
        t = t[:m.start()]
    free = [x for x in slots if x not in out and x not in rest]
    vals = [num(v) for v in t.split(",")]
    if len(vals) != len(free):
        raise ValueError("band %d: %d last breakpoints for %d rows" % (band, len(vals), len(free)))
    out.update(zip(free, vals))
    out.update({x: num(m.group(1)) for x in rest})
    return out


def census(b, table, step=5, window=None, merge_equal=False, grid=None, lists=None, tag=None, foot="0.5"):
    """A census table by band: its breakpoint union (a rule or the list), the
    count of breakpoints, the pieces per slot ("3 to 7", "3–6 (78)": fewest
    and most, and the band's total), the band's pieces ("62") and by degree
    (a column "Constant / linear / quadratic …" or "Pieces: constant / …"
    holding "96: 30 / 57 / 9 / 0 / 0"; the counts must add up to the total),
    the highest degree with the places of its pieces, the slots holding
    pieces of a degree ("Slots with cubic pieces"), the rows constant at
    every temperature ("30000 lb: 144; …" or "none"), the slots without a
    breakpoint ("Constant slots": "1, 4", "0 to 8"), the degrees that occur
    (their highest), the pieces of a degree counted ("Quadratic pieces") or
    placed ("Cubic pieces (slot: range, °C)": "14 and 16: −10 to 5; …") and
    the band's range ("103 to 150", over `window`), its lowest and highest
    breakpoint where no union is given (`bp_range`). With `merge_equal` the
    counts take neighbouring pieces of one polynomial once. With `grid`, a
    column "Last breakpoint …" listing every row gives the shapes (the grid's
    breakpoints below the last, then the last; a curve of `lists` its own
    list, a "mark" row the descriptor's mark); `tag` sets the ids of a
    second table stating a band (another chart's sheet) apart; a value in
    whole units is held to `foot` (see `inversions`)."""
    cap, header, rows = table
    desc = b.descriptor
    reading = _CensusReading(b, header, step, window, grid, lists, tag, foot)
    for r in rows:
        band = int(re.fullmatch(r"(\d+)(?: ft)?", clean(r[reading.cb])).group(1))
        if band not in desc.bands:
            continue  # a band another chart holds: its statements are there
        reading.read_band(band, r)
        reading.check_shapes_against_union()
        reading.add_census(merge_equal)
        reading.add_following()
    if reading.lists:
        raise ValueError("breakpoint lists of curves the table does not give: %s" % sorted(reading.lists))


class _CensusReading:
    """A census table read band by band (see census): what its bands share
    (the unions stated so far, the curves' own lists not yet laid, the marks)
    and, for the band in hand, its census fields, the statements that follow
    its census (`more`: kind, what, fields) and the shapes its rows' last
    breakpoints give."""

    def __init__(self, b, header, step, window, grid, lists, tag, foot):
        desc = b.descriptor
        self.b, self.desc, self.header = b, desc, header
        self.step, self.window, self.grid, self.foot = step, window, grid, foot
        self.pre = chart_prefix(b) + (".%s" % tag if tag else "")
        self.cb = column(header, "band")
        self.marks = {desc.curve(m["band"], x): m["value"] for m in desc.marks for x in m["slots"]}
        self.unions, self.lists = {}, dict(lists or {})

    def read_band(self, band, r):
        """Every column of the band's row but the band's own, in the table's order."""
        desc = self.desc
        self.band, self.r = band, r
        self.curves = [desc.curve(band, s) for s in desc.slots if desc.curve(band, s) not in self.marks]  # marks aside
        self.fields, self.more = {}, []
        self.shapes = {}
        for i, h in enumerate(self.header):
            h_ = clean(h).lower()
            cell = clean(r[i])
            if i == self.cb:
                continue
            self.read_column(h_, cell)

    def read_column(self, h_, cell):
        """The column its header names read into the band's census (the first test that holds)."""
        fields = self.fields
        if h_.startswith("breakpoint") or re.fullmatch(r"(?:oat )?breakpoints(?: of the band)?(?: \((?:°c|deg c)\))?", h_):
            self.read_union(cell)
        elif h_.startswith("last breakpoint of the"):  # one row's last breakpoint
            self.frame_one_row(h_, cell)
        elif h_.startswith("last breakpoint"):  # every row's, on the grid's rule
            self.lay_rows_to_last_breakpoints(cell)
        elif re.match(r"(lowest|highest) breakpoint", h_) and "bp_union" not in fields:
            # only the band's lowest and highest breakpoint, no union: the least and greatest over its rows
            fields.setdefault("bp_range", [None, None])[h_.startswith("highest")] = num(cell)
        elif h_.startswith("highest breakpoint") and "bp_union" in fields:
            self.check_highest_breakpoint(cell)
        elif re.match(r"at (-?[\d.]+) °c, (\d+)-lb row to (\d+)-lb row", h_):
            self.state_two_rows(h_, cell)
        elif h_.startswith("rows with a"):  # the rows holding pieces of a degree, "(two)": two of them
            self.count_rows_with_degree(h_, cell)
        elif re.search(r"(?:from (-?[\d.]+) to (-?[\d.]+) °c|from the band's lowest to its highest "
                       r"breakpoint|at (-?[\d.]+) °c|(-?[\d.]+) °c to the highest breakpoint)", h_) and \
                re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)", cell):
            self.read_extent_over_window(h_, cell)
        elif h_ == "count":
            if int(cell) != len(fields["bp_union"]):
                raise ValueError("band %d: %s breakpoints counted, %d listed" % (self.band, cell,
                                                                              len(fields["bp_union"])))
        elif h_ == "pieces" or h_.startswith("pieces:") or "/" in h_:
            self.count_pieces(h_, cell)
        elif h_.startswith("constant slots"):
            listed = [self.desc.curve(self.band, x) for x in slot_list(cell)]
            self.more.append(("constant_slots", None, listed))
        elif h_.startswith("degrees (count)"):  # "0: 32, 1: 65, 2: 11": the band's pieces by degree, none higher
            fields["degrees"] = {d: int(n) for d, n in re.findall(r"(\d+):\s*(\d+)", cell)}
            fields["max_degree"] = max(int(d) for d in fields["degrees"])
            if "pieces" in fields and sum(fields["degrees"].values()) != fields["pieces"]:
                raise ValueError("band %d: %s pieces by degree, %d in all" % (self.band, fields["degrees"],
                                                                            fields["pieces"]))
        elif h_ == "degrees":
            fields["max_degree"] = max(int(x) for x in cell.split(","))
        elif re.match(r"(constant|linear|quadratic|cubic|quartic)( pieces|$)", h_):
            self.count_or_place_degree(h_, cell)
        elif h_.startswith("slots constant"):
            self.read_constant_rows(cell)
        elif h_.startswith("range"):
            m = re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)", cell)
            self.more.append(("value_extent", None, {"lo": self.window[0], "hi": self.window[1],
                                                     "min": num(m.group(1)), "max": num(m.group(2))}))
        elif h_.startswith("pieces per slot") or h_.startswith("pieces per curve"):
            m = re.fullmatch(r"(\d+)\s*(?:to|-)\s*(\d+)(?:\s*\((\d+)\))?", cell)
            fields["bp_count"] = [int(m.group(1)) - 1, int(m.group(2)) - 1]
            if m.group(3):
                fields["pieces"] = int(m.group(3))
        elif h_.startswith("highest degree"):
            self.read_highest_degree(cell)
        elif h_.startswith("slots with"):
            deg = DEGREE_WORDS[re.search(r"slots with (\w+)", h_).group(1)]
            self.more.append(("degree_places", "slots with %s" % re.search(r"slots with (.*)", h_).group(1), {
                "degree": deg, "listed": [self.desc.curve(self.band, s) for s in slot_list(cell)]}))

    def read_union(self, cell):
        """The band's breakpoint union: a rule, or "as band 2000" (that band's)."""
        m = re.fullmatch(r"as band (\d+)", cell)
        self.fields["bp_union"] = list(self.unions[int(m.group(1))]) if m else breakpoint_rule(cell, self.step)
        self.unions[self.band] = self.fields["bp_union"]

    def frame_one_row(self, h_, cell):
        """ "Last breakpoint of the 21000-lb row": that row's last breakpoint, a frame of its curve."""
        desc = self.desc
        s_ = weight_slot(desc, re.search(r"(\d+)-lb row", h_).group(1))
        self.more.append(("curve_frames", None, [[desc.curve(self.band, s_), None, num(cell), None]]))

    def lay_rows_to_last_breakpoints(self, cell):
        """Every row's shape: the grid's breakpoints below its last one, then
        the last (a curve with a list of its own keeps it, ending there); a
        "mark" row the descriptor's off-chart mark."""
        desc, band, lists, marks = self.desc, self.band, self.lists, self.marks
        for x, last in last_breakpoints(desc, band, cell).items():
            c = desc.curve(band, x)
            if last == "mark":
                if c not in marks:
                    raise ValueError("%s: a mark in the table, none in the descriptor" % c)
                mark_cell(self.b, c, marks[c], "band %d, slot %d: the off-chart mark" % (band, x))
                continue
            bp = lists.pop(c) if c in lists else [dec(g) for g in self.grid if F(g) < F(last)] + [last]
            if F(bp[-1]) != F(last):
                raise ValueError("%s: its list ends at %s, the table gives %s" % (c, bp[-1], last))
            self.shapes[c] = bp
            shape_statement(self.b, c, bp, "band %d, slot %d: breakpoints %s (last %s)" % (
                band, x, ", ".join(bp), last))

    def check_highest_breakpoint(self, cell):
        """A highest breakpoint beside the union must be the union's."""
        if F(num(cell)) != F(self.fields["bp_union"][-1]):
            raise ValueError("band %d: highest breakpoint %s, the union's %s" % (self.band, cell,
                                                                             self.fields["bp_union"][-1]))

    def state_two_rows(self, h_, cell):
        """ "At 50 °C, 35650-lb row to 21000-lb row": "150 to 103", a value of each of the two rows."""
        band, desc = self.band, self.desc
        m = re.match(r"at (-?[\d.]+) °c, (\d+)-lb row to (\d+)-lb row", h_)
        vals = re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)", cell).groups()
        for w, v in zip(m.groups()[1:], vals):
            c = desc.curve(band, weight_slot(desc, w))
            value_statement(self.b, c, m.group(1), v, "band %d, %s lb at %s degC: %s" % (band, w, m.group(1), v),
                            half_unit(v) if "." in v else self.foot)

    def count_rows_with_degree(self, h_, cell):
        """ "Rows with a cubic piece": the rows ("25000 (two)": two pieces of
        it), their count among the band's pieces by degree and the rows
        listed as the ones holding that degree."""
        desc = self.desc
        deg = DEGREE_WORDS[re.search(r"rows with an? (\w+)", h_).group(1)]
        held = [] if cell.startswith("none") else weight_rows(desc, cell)
        self.fields.setdefault("degrees", {})[str(deg)] = sum(n for _, n in held)
        self.more.append(("degree_places", "rows with %s pieces" % h_.split()[3], {
            "degree": deg, "listed": [desc.curve(self.band, x) for x, _ in held]}))

    def read_extent_over_window(self, h_, cell):
        """The least and greatest value of the band's rows over a window (marks aside)."""
        fields = self.fields
        w = re.search(r"from (-?[\d.]+) to (-?[\d.]+) °c", h_)
        one = re.search(r"\bat (-?[\d.]+) °c", h_)
        hot = re.search(r"(-?[\d.]+) °c to the highest breakpoint", h_)
        if w:
            lo_, hi_ = w.groups()
        elif one:
            lo_ = hi_ = one.group(1)
        elif hot:
            lo_, hi_ = hot.group(1), fields["bp_union"][-1] if "bp_union" in fields else None
        else:
            lo_, hi_ = fields["bp_union"][0], fields["bp_union"][-1]
        if hi_ is None:
            hi_ = num(clean(self.r[column(self.header, "highest breakpoint")]))
        m = re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)", cell)
        self.more.append(("value_extent", h_, {"lo": num(lo_), "hi": num(hi_), "min": num(m.group(1)),
                                               "max": num(m.group(2))}))

    def count_pieces(self, h_, cell):
        """The band's pieces ("62") and, under a header by degree, their counts by degree ("96: 30 / 57 / 9")."""
        fields = self.fields
        m = re.fullmatch(r"(?:(\d+)(?::\s*|$))?([\d\s/]*)", cell)
        if m.group(1):
            fields["pieces"] = int(m.group(1))
        if "/" in h_:
            fields["degrees"] = _degree_counts(re.sub(r"^pieces:\s*", "", h_), m.group(2))
            if "pieces" in fields and sum(fields["degrees"].values()) != fields["pieces"]:
                raise ValueError("band %d: %s pieces by degree, %d in all" % (
                    self.band, fields["degrees"], fields["pieces"]))

    def count_or_place_degree(self, h_, cell):
        """ "Quadratic pieces": their count ("12"), or their places ("slot: range", apart by ";")."""
        desc, band = self.desc, self.band
        deg = DEGREE_WORDS[h_.split()[0]]
        if re.fullmatch(r"\d+", cell):
            self.fields.setdefault("degrees", {})[str(deg)] = int(cell)
        else:  # "slot: range" places, apart by ";": "14 and 16: −10 to 5"
            places = [] if cell.startswith("none") else [
                (x, lo_, hi_) for part in cell.split(";")
                for slots_, lo_, hi_ in [re.fullmatch(r"\s*(.*?): (-?[\d.]+) to (-?[\d.]+)\s*", part).groups()]
                for x in slot_list(slots_)]
            self.fields.setdefault("degrees", {})[str(deg)] = len(places)
            self.more.append(("degree_places", "%s pieces" % h_.split()[0], {
                "degree": deg, "pieces": [[desc.curve(band, x), lo_] for x, lo_, _ in places]}))
            for x, lo_, hi_ in places:
                self.more.append(("piece_between_degree", None, (desc.curve(band, x), lo_, hi_, deg)))

    def read_constant_rows(self, cell):
        """ "Slots constant": the rows constant at every temperature ("30000 lb: 144; …", or "none")."""
        desc = self.desc
        self.fields["constant"] = [] if cell.startswith("none") else [
            {"curve": desc.curve(self.band, weight_slot(desc, w)), "value": num(v)}
            for w, v in (part.split(":") for part in cell.split(";"))]

    def read_highest_degree(self, cell):
        """The highest degree and, where the cell places its pieces, where they lie."""
        desc, band = self.desc, self.band
        deg, places = _places(cell)
        self.fields["max_degree"] = deg
        if places:  # a bare "quadratic" names the degree, not where its pieces lie
            self.more.append(("degree_places", "%s pieces" % cell.split(":")[0], {
                "degree": deg, "pieces": [[desc.curve(band, s), lo] for s, lo, _ in places]}))
        for s, lo, hi in places:
            self.more.append(("piece_between_degree", None, (desc.curve(band, s), lo, hi, deg)))

    def check_shapes_against_union(self):
        """The shapes the rows give must give the stated union and piece counts."""
        fields, shapes, band = self.fields, self.shapes, self.band
        if shapes:
            got = sorted({F(x) for bp in shapes.values() for x in bp})
            if "bp_union" in fields and got != [F(x) for x in fields["bp_union"]]:
                raise ValueError("band %d: the rows' breakpoints %s, the union %s" % (
                    band, [dec(x) for x in got], fields["bp_union"]))
            n = sorted(len(bp) for bp in shapes.values())
            if "bp_count" in fields and [n[0], n[-1]] != fields["bp_count"]:
                raise ValueError("band %d: %d to %d pieces by the rows, %d to %d stated" % (
                    band, n[0] + 1, n[-1] + 1, fields["bp_count"][0] + 1, fields["bp_count"][1] + 1))

    def add_census(self, merge_equal):
        """The band's census statement, its source the whole row. With the
        descriptor's `census_degrees_apart` (a reason) the band's pieces by
        degree are a census of their own, pending for that reason: checked
        and reported, but no band program is priced or bound by them."""
        r, fields = self.r, dict(self.fields)
        src = "band %d: %s" % (self.band, "; ".join("%s %s" % (h, clean(c)) for h, c in zip(self.header[1:], r[1:])))
        if merge_equal:  # the sheet counts neighbouring pieces of one polynomial once
            fields["merge_equal"] = True
        sid = "%s.census.b%d" % (self.pre, self.band)
        apart = self.desc.data.get("census_degrees_apart")
        degrees = fields.pop("degrees") if apart and "degrees" in fields else None
        same = [x for x in self.b.cat["statements"] if x["id"] == sid]
        if same:  # a band two sheets state (a pair's shared band): stated once, and they must agree
            if {k: v for k, v in same[0].items() if k in fields} != fields:
                raise ValueError("band %d: two censuses, %s and %s" % (self.band, same[0]["source"], src))
            return
        self.b.add("census", sid, src, curves=self.curves, **fields)
        if degrees is not None:
            self.b.add("census", sid + ".degrees", "band %d: pieces by degree %s" % (
                self.band, ", ".join("%s: %d" % kv for kv in sorted(degrees.items()))), curves=self.curves,
                degrees=degrees, pending=apart)

    def add_following(self):
        """The statements read beside the census, in the order of their columns."""
        b, pre, band, curves = self.b, self.pre, self.band, self.curves
        for kind, what, f in self.more:
            if kind == "constant_slots":  # exactly these curves without a breakpoint: one constant
                if f:
                    b.add("breakpoint_count", "%s.constant.b%d" % (pre, band), "band %d: constant slots" % band,
                          curves=f, count=0)
                b.add("census", "%s.sloped.b%d" % (pre, band), "band %d: every other slot has breakpoints" %
                      band, curves=[c for c in curves if c not in f], min_bp=1)
            elif kind == "value_extent":
                sid = "%s.extent.b%d" % (pre, band)
                if what and f["lo"] == f["hi"]:
                    sid += ".t%s" % f["lo"]
                b.add("value_extent", sid, "band %d: from %s to %s over %s..%s degC" % (
                    band, f["min"], f["max"], f["lo"], f["hi"]), curves=curves, **f)
            elif kind == "curve_frames":
                b.add("curve_frames", "%s.frame.%s" % (pre, f[0][0]), "band %d: the %s row's last breakpoint %s" %
                      (band, f[0][0], f[0][2]), frames=f)
            elif kind == "degree_places":
                b.add("degree_places", "%s.degree%d.b%d" % (pre, f["degree"], band), "band %d: %s" % (band, what),
                      curves=curves, **f)
            else:
                c, lo, hi, deg = f
                b.add("piece_span", "%s.span.%s.t%s" % (pre, c, lo), "%s: a piece of degree %d on [%s, %s)" % (
                    c, deg, lo, hi), curve=c, lo=lo, hi=hi, degree=deg)
