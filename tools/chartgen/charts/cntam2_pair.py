"""Helpers of the flaps-0 slush-group chart pairs (a low chart of the bands 0
to 6000 ft and a high chart of 6000 to 10000 ft, read from one data-sheet
section): each chart states what the sheet says of its own bands (band 6000
is the low chart's); what the sheet says of both charts together the high
chart states, over its curves and the low chart's, which it shares."""
import re

from fractions import Fraction as F

from chartgen.statements.from_sheet import orders, pieces, cells, values
from chartgen.statements import entry_models
from chartgen.core import descriptor
from chartgen.core.sheet import poly


def pair(desc):
    """(low descriptor, high descriptor) of the pair `desc` belongs to."""
    lo = descriptor.load(desc.shared[0]) if desc.shared else desc
    hi = desc if desc.shared else descriptor.load(re.sub(r"_lo$", "_hi", desc.chart))
    return lo, hi


def holds(b, band):
    return int(band) in b.descriptor.bands


def states_pair(b):
    """True in the chart that states what the sheet says of both charts (the high one)."""
    return bool(b.descriptor.shared)


def all_curves(b):
    lo, hi = pair(b.descriptor)
    return lo.curves() + hi.curves()


def bands(b):
    lo, hi = pair(b.descriptor)
    return lo.bands + hi.bands


def coefs(text, var="T"):
    """ "162 + 0.2 x T", "129 + 0.6·T" -> {"c0": "162", "c1": "0.2"}."""
    c, _ = poly(pieces.worded_powers(text, var), var)
    return {"c%d" % k: v for k, v in sorted(c.items())}


def curve(b, band, weight):
    return b.descriptor.curve(int(band), cells.weight_slot(b.descriptor, str(weight)))


def sid(b, *parts):
    return ".".join([b.cat["chart"]] + [str(p) for p in parts])


def ranges(b, lo, hi, mn, mx, source):
    """Every curve of both charts within [mn, mx] on [lo, hi] (the high chart states it)."""
    if not states_pair(b):
        return
    for c in all_curves(b):
        b.add("range", sid(b, "range", c), "%s: %s" % (c, source), curve=c, lo=lo, hi=hi, min=mn, max=mx)


def inverted(b, band, light, heavy, onset, source, hi):
    """A lighter row strictly above the next heavier one from onset to hi, as the inversion tables state it."""
    places = []
    orders.inversion_place(b, int(band), curve(b, band, light), curve(b, band, heavy), onset, None, hi, source, places)
    return places


def against(b, chart, side, source, lo, hi, step="1", theirs=lambda band, slot: "b%05d.s%02d" % (band, slot)):
    """Our own statement (the data sheet is silent): every curve of this
    chart on `side` ("above" or "below", ties allowed) of the curve of the
    same band and row of `chart`, at every step from lo to hi."""
    desc = b.descriptor
    pairs = [[desc.curve(band, s), theirs(band, s)] for band in desc.bands for s in desc.slots]
    bound = {"max": "0"} if side == "above" else {"min": "0"}  # the other chart's curve less this one's
    b.add("cross_between", sid(b, side, chart), source, chart=chart, curves=pairs, lo=lo, hi=hi, step=step,
          origin="physical", **bound)


_DESIGNED = {}


def design(chart, like):
    """This chart's table {curve: (bp, pieces)}: the pair designed as one by
    the speed designer, seeded from the pair's seed file (charts/PAIR_seed.json,
    rewritten after each design; a band it lacks is designed afresh), else
    from the shipped table `like` (a related chart with the same bands and
    rows; a list: the tables of a related pair, one seed) or, with no `like`,
    through each chart's stated values."""
    import os
    from chartgen.speed import design as speed_design, seed_files
    lo, hi = pair(descriptor.load(chart))
    if lo.chart not in _DESIGNED:
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), re.sub(r"_lo$", "", lo.chart) + "_seed.json")
        seed = seed_files.read_seed(path) or (
            {c: r for p in ([like] if isinstance(like, str) else like) for c, r in seed_files.shipped(p).items()}
            if like else _value_seeds(lo, hi))
        tables = speed_design.design_charts([lo.chart, hi.chart], seed)
        seed_files.write_seed(path, {c: r for t in tables.values() for c, r in t.items()})
        _DESIGNED[lo.chart] = tables
    return _DESIGNED[lo.chart][chart]


def _value_seeds(*descs):
    from chartgen.statements import catalogue
    from chartgen.speed import seed_files
    return {c: r for d in descs for c, r in seed_files.value_seed(d, catalogue.load(d.chart)).items()}


def generate(cat, like):
    """The chart's literals; our rows' shapes into its catalogue."""
    from chartgen.statements import catalogue
    from chartgen.speed import seed_files
    table = design(cat["chart"], like)
    seed_files.into_catalogue(cat, table, descriptor.load(cat["chart"]).sum_order)
    catalogue.save(cat)
    return seed_files.literals(cat, table)


def same_band_lines(t, other, band="6000"):
    """A band two sheets state (a pair's shared band): the lines of their value tables must be the same."""
    for words, cap in ((("band (ft)", "35650"), "15 deg C"), (("band (ft)", "row (lb)"), None)):
        ours = [r for r in cells.find(t, *words, caption=cap)[2] if cells.clean(r[0]) == band]
        theirs = [r for r in cells.find(other, *words, caption=cap)[2] if cells.clean(r[0]) == band]
        if [[cells.clean(x) for x in r] for r in ours] != [[cells.clean(x) for x in r] for r in theirs]:
            raise ValueError("band %s: the two sheets state different values: %s, %s" % (band, ours, theirs))


def sheet_values(b, t):
    """The distance sheet's value tables: every band at 15 degC (to the foot), and rows at five temperatures, each
    to half a unit of its last digit."""
    values.values(b, cells.find(t, "band (ft)", "35650", caption="15 deg C"), at="15", tol="0.5")
    values.values(b, cells.find(t, "band (ft)", "row (lb)"),
                  tol=lambda v: cells.last_digit_tol(cells.clean(v)) if "." in v else "0.5")

def chart_models(ev, procedures):
    """The pair's charts as their procedures run them ({chart: procedure}): the
    band by equality, the rows into their slots, the weight interpolation
    (from a whole state, or from the band, temperature and weight of an
    entry)."""
    out = {}
    for chart, proc in procedures.items():
        run = entry_models.chart_procedure(ev, descriptor.load(chart))
        out[proc] = (lambda run: lambda inp: run(inp if "ChartSlot" in inp else {
            "band": F(inp["Band"]), "OATDegC": F(inp["OATDegC"]), "GrossWeightLb": F(inp["GrossWeightLb"]),
            "ChartSlot": [F(0)] * 17}))(run)
    return out


def shared_band(b, procedures, oat, weight_step="650"):
    """In the chart that states what the sheet says of both charts: band 6000 the same through both procedures, on
    the grid of temperatures `oat` {from, to, step} and of weights every `weight_step` lb."""
    if states_pair(b):
        b.add("same_results", sid(b, "shared_band"), "band 6000 the same through both charts",
              procedures=sorted(procedures), output="ChartResult",
              inputs={"Band": ["6000"], "OATDegC": oat,
                      "GrossWeightLb": {"from": "21000", "to": "35650", "step": weight_step}})
