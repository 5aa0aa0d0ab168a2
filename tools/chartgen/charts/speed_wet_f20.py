"""What the wet flaps-20 V1 and VR catalogues read alike: the entries'
results, the prose examples at 2500 ft and the entry model."""
import re

from chartgen.statements.from_sheet import values, cells
from chartgen.statements.entry_models import two_bands
from chartgen.core.sheet import section

KT = "0.05"  # speeds stated to 0.1 kt
NO_CORRECTION = "at 15 degC unless named, no runway slope: the V1 slope correction changes nothing"


def entry_models(tab, desc, procedure, output):
    return {procedure: lambda inp: {output: two_bands(tab, lambda p: desc, inp)}}


def entry_results(b, doc, procedure, output, which):
    """The entries' table (at 15 degC, no slope) and the 2500-ft results at -20
    and 40 degC; `which` is the result's place in "VR, V1, distance"."""
    t = section(doc, "Flaps-20 wet-runway entries")
    values.entries(b, cells.find(t, "PressAltFt", output), ["PressAltFt", "GrossWeightLb"], {output: procedure},
               fixed={"OATDegC": "15"}, tol={output: KT}, interpretation=NO_CORRECTION)
    m = re.search(r"At 2500 ft and 30000 lb the three results at −20 °C are ([\d.]+) kt, ([\d.]+) kt and [\d.]+ ft, "
                  r"at 40 °C ([\d.]+) kt, ([\d.]+) kt and", t)
    for x, v in (("-20", m.group(1 + which)), ("40", m.group(3 + which))):
        add_entry(b, procedure, output, "2500", "30000", v, x)


def add_entry(b, procedure, output, alt, lb, v, at="15"):
    b.add("entry", "%s.entry.p%s.w%s.t%s" % (b.cat["chart"], alt, lb, at), "%s at %s ft, %s lb, %s degC: %s kt" % (
        procedure, alt, lb, at, v), procedure=procedure,
        inputs={"PressAltFt": alt, "OATDegC": at, "GrossWeightLb": lb}, output=output, value=v, tol=KT,
        interpretation=NO_CORRECTION)


def grid(b, t, curves):
    """The breakpoints' grid sentence: every breakpoint on the grid from its
    first to its last temperature, none off it."""
    step, lo, hi = re.search(r"every breakpoint lies on the (\d+) °C grid from (-?\d+) °C to (-?\d+) °C; none lies "
                             r"off that grid", cells.clean(t)).groups()
    b.add("census", "%s.grid" % b.cat["chart"], "every breakpoint lies on the %s degC grid from %s to %s degC; none "
          "lies off that grid" % (step, lo, hi), curves=curves, bp_grid={"from": lo, "step": step, "off": []},
          bp_range=[lo, hi], interpretation="the grid's ends are the least and greatest breakpoint, which the band "
                                            "table's unions reach")
