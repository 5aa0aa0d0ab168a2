"""Chart descriptors (descriptors/CHART.json): what a chart is, as data.

A descriptor names the chart's table file and the data-sheet sections it is
read from, and lays out its curves: the pressure-altitude bands (none for a
chart of altitude rows), the rows (slots) with what each stands for (a weight
or an altitude), one or more curve sets (a second set chosen by anti-ice, for
example), each with the templates of its curve names, C++ arrays and their
comments. It also holds the temperature grid and the breakpoints off it, the
tolerances, the coefficient precision, the summation order, the side a
breakpoint takes, the off-chart marks and the rows the sheet leaves to us.
Nothing of this lives in the generic code; docs/catalogues.md gives the fields."""
import json
import os
from fractions import Fraction as F

HERE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

REQUIRED = ("chart", "description", "output", "variable", "sections", "rows", "sets", "sum_order")
SUM_ORDERS = ("HighFirst", "LowFirst")


def path(chart):
    return os.path.join(HERE, "descriptors", chart + ".json")


def exists(chart):
    return os.path.exists(path(chart))


class Descriptor:
    def __init__(self, data):
        missing = [k for k in REQUIRED if k not in data]
        if missing:
            raise ValueError("descriptor %s lacks %s" % (data.get("chart"), ", ".join(missing)))
        if data["sum_order"] not in SUM_ORDERS:
            raise ValueError("sum order %s" % data["sum_order"])
        self.data = data
        self.chart = data["chart"]
        self.description = data["description"]
        self.output = data["output"]
        self.variable = data["variable"]
        self.sections = list(data["sections"])
        self.bands = list(data.get("bands") or [])
        rows = data["rows"]
        self.row_kind = rows["kind"]  # "weight" (lb) or "altitude" (ft)
        self.slots = list(rows["slots"])
        self.row_values = list(rows["values"])
        if len(self.slots) != len(self.row_values):
            raise ValueError("%s: %d slots, %d row values" % (self.chart, len(self.slots), len(self.row_values)))
        self.sets = list(data["sets"])
        self.sum_order = data["sum_order"]
        self.order_constant = data.get("order_constant")
        self.select = data.get("breakpoint_side", "above")
        self.shared = list(data.get("shared", []))
        self.shared_bands = list(data.get("shared_bands", []))
        # rows of a shared band this chart holds itself: {band: [slots]}, named by the set's template and `except_name`
        self.except_slots = {int(k): list(v) for k, v in data.get("except_slots", {}).items()}
        self.except_name = data.get("except_name", "{curve}.own")
        if set(self.except_slots) - set(self.shared_bands):
            raise ValueError("%s: excepted slots of a band not shared" % self.chart)
        g = data.get("grid")
        self.grid = [F(x) for x in _span(g)] if g else []
        self.off_grid = [F(str(x)) for x in data.get("off_grid", [])]
        self.tolerances = dict(data.get("tolerances", {}))
        self.precision = dict(data.get("precision", {}))
        self.isa = data.get("isa")
        self.marks = list(data.get("marks", []))
        self.open_rows = list(data.get("open_rows", []))

    def _fields(self, band, k):
        return {"band": band, "slot": self.slots[k], "row": self.row_values[k]}

    def groups(self):
        """(name, curve ids in slot order, comment) of every C++ array; a
        shared band's rows this chart holds itself make one more array."""
        out = []
        for st in self.sets:
            for band in self.bands or [None]:
                ids = [st["curve"].format(**self._fields(band, k)) for k in range(len(self.slots))]
                out.append((st["group"].format(band=band), ids, st.get("comment", "").format(band=band)))
            for band, slots in sorted(self.except_slots.items()):
                ids = [self._own_name(st, band, self.slots.index(s)) for s in slots]
                out.append((st["group"].format(band=band), ids, "band %d ft: the rows of %s lb held here, the others "
                            "by %s" % (band, ", ".join(str(self.row_values[self.slots.index(s)]) for s in slots),
                                       ", ".join(self.shared))))
        return out

    def _own_name(self, st, band, k):
        return self.except_name.format(curve=st["curve"].format(**self._fields(band, k)))

    def holds(self, band, slot):
        """Whether this chart's table holds the row: a band of its own, or an
        excepted row of a shared band."""
        return band in self.bands or slot in self.except_slots.get(band, ())

    def curves(self):
        return [c for _, ids, _ in self.groups() for c in ids]

    def curve(self, band=None, slot=None, set_index=0):
        """The row's curve name: a shared band's row excepted from sharing is
        this chart's own (named by `except_name`), the band's other rows the
        shared chart's."""
        k = self.slots.index(slot)
        if slot in self.except_slots.get(band, ()):
            return self._own_name(self.sets[set_index], band, k)
        return self.sets[set_index]["curve"].format(**self._fields(band, k))

    def tol(self, name, default=None):
        return self.tolerances.get(name, default)

    def isa_temp(self, band_ft):
        """The standard-atmosphere temperature of a band (exact)."""
        return F(self.isa["sea_level"]) - F(self.isa["lapse_per_ft"]) * band_ft


def _span(g):
    if "values" in g:
        return g["values"]
    x, out = F(str(g["from"])), []
    while x <= F(str(g["to"])):
        out.append(x)
        x += F(str(g["step"]))
    return out


def load(chart):
    with open(path(chart), encoding="utf-8") as f:
        return Descriptor(json.load(f))


def check_catalogue(desc, cat):
    """The catalogue's layout is the descriptor's: the same chart, table file,
    arrays and curves in slot order, every shape summed in the chart's order
    and taking its breakpoints on the chart's side, and every curve a
    statement names held by this chart or by a chart it shares. Returns the
    findings (empty when they agree)."""
    out = []
    for key in ("chart", "output", "description", "variable"):
        if cat.get(key) != getattr(desc, key):
            out.append("%s differs: %r against %r" % (key, cat.get(key), getattr(desc, key)))
    if sorted(cat.get("shared", [])) != sorted(desc.shared):
        out.append("shared charts %s against %s" % (cat.get("shared", []), desc.shared))
    want = [(n, ids, c) for n, ids, c in desc.groups()]
    got = [(g["name"], g["curves"], g.get("comment", "")) for g in cat["groups"]]
    if got != want:
        bad = [w[0] for w, g in zip(want, got) if w != g] or ["%d arrays against %d" % (len(got), len(want))]
        out.append("arrays differ: %s" % ", ".join(bad[:4]))
    own = set(desc.curves())
    for s in cat["statements"]:
        if s["kind"] != "shape" or s.get("conflict"):  # a known conflict (another chart's rows read otherwise)
            continue
        if s["curve"] not in own:
            out.append("shape of %s, not a curve of the chart" % s["curve"])
        if s["order"] != desc.sum_order:
            out.append("%s summed %s" % (s["curve"], s["order"]))
        if (s.get("select") == "below") != (desc.select == "below"):
            out.append("%s takes a breakpoint on the other side" % s["curve"])
    return out
