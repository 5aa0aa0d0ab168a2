"""Flap-retraction, slat-retraction and en-route climb speeds: straight lines
in the gross weight, four weight pieces each, given in full."""
from fractions import Fraction as F

from chartgen.core import pinned_fit as gen
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import num, poly, piece_coefs, ranges_ascending, section, table_after
from charts.common import find

SPEEDS = [("Vfr", "vfr", "VfrKt"), ("Vsr", "vsr", "VsrKt"), ("Venr", "venr", "VenrKt")]


def build(doc):
    text = section(doc, "Retraction and en-route speeds")
    b = Builder("retract_speeds", "Vfr, Vsr and Venr (kt) against gross weight (lb).",
                "takeoff_charts/thrust_speeds_gradients/retract_speeds_table.inc", variable="W")
    _, rows = table_after(text, "The speed lines")
    for name, cid, _ in SPEEDS:
        mine = [r for r in rows if r[0] == name]
        bps = ranges_ascending([r[1] for r in mine], "W")
        exprs = [poly(r[2], "W") for r in mine]
        b.add("shape", "rs.shape.%s" % cid, "%s lines: bounds %s" % (name, ", ".join(bps)), curve=cid,
              bp=bps, degrees=[1] * len(mine), order=exprs[0][1])
        for i, ((coefs, _), r) in enumerate(zip(exprs, mine)):
            b.add("piece", "rs.piece.%s.%d" % (cid, i), "%s, %s: %s" % (name, r[1], r[2]), curve=cid,
                  index=i, coefs=piece_coefs(coefs))
    b.group("kRetractSpeedLines", [c for _, c, _ in SPEEDS], "Vfr, Vsr, Venr lines in the gross weight")
    _, rows = table_after(text, "Telling values (kt")
    for r in rows:
        w = num(r[0])
        for k, (name, cid, out) in enumerate(SPEEDS):
            for sdi, v in ((0, r[1 + k]), (1, r[4 + k])):
                _entry(b, "rs.entry.%s.w%s.sdi%d" % (cid, w, sdi), "%s at %s lb, surface de-ice %s" %
                       (name, w, "on" if sdi else "off"), w, sdi, out, num(v))
    m = find(r"Vfr at 23004 lb is (\d+(?:\.\d+)?) \(just below, (\d+(?:\.\d+)?)\); Vfr at 27775 lb is (\d+(?:\.\d+)?) \(just below, (\d+(?:\.\d+)?),.*?Venr at 22826.17 lb is (\d+(?:\.\d+)?) \(just below, (\d+(?:\.\d+)?)\)", text)
    for (w, v, out, name) in (("23004", m.group(1), "VfrKt", "Vfr"), ("23003.999", m.group(2), "VfrKt", "Vfr"),
                              ("27775", m.group(3), "VfrKt", "Vfr"), ("27774.999", m.group(4), "VfrKt", "Vfr"),
                              ("22826.17", m.group(5), "VenrKt", "Venr"), ("22826.169", m.group(6), "VenrKt", "Venr")):
        _entry(b, "rs.edge.%s.w%s" % (out, w), "%s at %s lb (a weight on a bound takes the line above)" %
               (name, w), w, 0, out, v)
    m = find(r"a weight of 0 gives Vfr (\d+(?:\.\d+)?), Vsr (\d+(?:\.\d+)?), Venr (\d+(?:\.\d+)?)", text)
    for (name, _, out), v in zip(SPEEDS, m.groups()):
        _entry(b, "rs.edge.%s.w0" % out, "%s at 0 lb extends the first line" % name, "0", 0, out, v)
    return b.cat


def _entry(b, sid, source, w, sdi, out, v):
    b.add("entry", sid, source, procedure="CalcRetractSpeeds", inputs={"GrossWeightLb": w, "SDIOn": str(sdi)},
          output=out, value=v, tol="0.0005")


def generate(cat):
    return gen.given(cat)


def models(ev):
    def calc(inp):
        W, f = inp["GrossWeightLb"], (F(11, 10) if inp["SDIOn"] == 1 else 1)
        return {out: ev(cid, W) * f for _, cid, out in SPEEDS}
    return {"CalcRetractSpeeds": calc}
