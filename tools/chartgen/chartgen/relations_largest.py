"""Where another chart's relation to this one places its greatest
difference on one curve alone, and states its own values at every curve it
compares there, this chart's rows are bound by it too: d = this chart's
value less the other's, the greatest d at that temperature on that curve
alone. As linear statements of this chart: the curve's row at least the
other's value plus the least of the stated greatest (a `range`, min only),
and at least as far above every other compared row as the other chart's
values are apart there, plus a margin past the relation's tol (an `order`
at that one temperature). The places the relation lists as equal or
outside take no part in the greatest and bind nothing here. Known
conflicts and pending statements of the other chart bind nothing."""
from fractions import Fraction as F

from chartgen import catalogue
from chartgen.adapters import dec
from chartgen.kinds import sample_points, compared


def orders_from(b, other, prefix):
    """Add those statements to builder b; ids prefix.CURVE.tX (the range)
    and prefix.CURVE.over.CURVE.tX (the orders). Returns the statements added."""
    theirs_cat = catalogue.load(other) if isinstance(other, str) else other
    st = [s for s in theirs_cat["statements"] if not s.get("conflict") and not s.get("pending")]
    values = {(s["curve"], F(s["x"])): F(s["value"]) for s in st if s["kind"] == "value"}
    added = []
    for s in st:
        if s["kind"] != "cross_between" or s.get("chart") != b.cat["chart"] or len(s.get("greatest_on", [])) != 1 \
                or "greatest" not in s:
            continue
        tol = F(s.get("tol", "0"))
        top, = s["greatest_on"]
        pairs = dict(compared(s))  # other's curve: this chart's curve
        for x in sample_points(F(s["lo"]), F(s["hi"]), True, F(s["step"])):
            apart = {(e["curve"], F(e["x"]) if "x" in e else None) for e in s.get("equal", []) + s.get("outside", [])}
            rows = [a for a in pairs if (a, x) not in apart and (a, None) not in apart]
            if top not in rows or any((a, x) not in values for a in rows):
                continue
            least = s["greatest"][0] if isinstance(s["greatest"], list) else s["greatest"]
            why = "%s at %s degC: %s" % (theirs_cat["chart"], dec(x), s["source"])
            added.append(b.add("range", "%s.%s.t%s" % (prefix, pairs[top], dec(x)), "%s at least %s kt above %s; %s"
                               % (pairs[top], least, theirs_cat["chart"], why), curve=pairs[top], lo=dec(x),
                               hi=dec(x), min=dec(values[top, x] + F(least) - tol)))
            for a in rows:
                if a == top:
                    continue
                margin = values[top, x] - values[a, x] + 2 * tol
                added.append(b.add("order", "%s.%s.over.%s.t%s" % (prefix, pairs[top], pairs[a], dec(x)),
                                   "%s more above %s than %s, the greatest difference on %s alone; %s" %
                                   (pairs[top], theirs_cat["chart"], pairs[a], pairs[top], why),
                                   upper=pairs[top], lower=pairs[a], lo=dec(x), hi=dec(x), margin=dec(margin)))
    return added
