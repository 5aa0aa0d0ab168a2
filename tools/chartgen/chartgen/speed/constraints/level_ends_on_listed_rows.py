"""Level ends of one value on the listed rows only: a `piece_forms` of
degree 0 selecting the last pieces (neighbouring equal pieces once) with a
form `match {c0: V}` of a `count` that the rows whose last piece the
catalogue fixes at V (an `end_piece`, or a `piece` of a row given as a single
constant) already make: no other row of its curves ends level at V (from its
last knot, or after a ramp to an off-grid breakpoint, less that ramp)."""
from fractions import Fraction as F


BIG = 300  # kt: more than any two speeds apart


def _fixed(cat, value):
    """The curves whose last piece the catalogue fixes as the constant value."""
    out = set()
    for s in cat["statements"]:
        if s.get("pending") or s.get("conflict") or s.get("coefs") != {"c0": value}:
            continue
        if s["kind"] == "end_piece" or s["kind"] == "piece" and s.get("index") == 0 and any(
                t["kind"] == "breakpoint_count" and s["curve"] in t["curves"] and t["count"] == 0
                for t in cat["statements"]):
            out.add(s["curve"])
    return out


def rules(cat):
    """[(value, curves free of it)] of the chart's listed level ends."""
    out = []
    for s in cat["statements"]:
        if s["kind"] != "piece_forms" or s.get("degree") != 0 or s.get("select") != {"position": "last"} \
                or not s.get("merge_equal") or s.get("pending") or s.get("conflict"):
            continue
        for f in s["forms"]:
            v = f.get("match", {}).get("c0")
            if set(f) != {"match", "count"} or set(f["match"]) != {"c0"} or not isinstance(v, str):
                continue
            fixed = _fixed(cat, v) & set(s["curves"])
            if len(fixed) == f["count"]:
                out.append((F(v), [c for c in s["curves"] if c not in fixed]))
    return out


def level_tails(designer, c):
    """(tail binary, rise) of the row's ends that are level from its last knot (a ramp to an off-grid
    breakpoint rises so much first), with the last knot's variable; nothing for a row not designed here."""
    v, n = designer.rv.get(c), len(designer.xs)
    if v is None or n - 1 not in v["k"]:
        return None, []
    return v["k"][n - 1], [(b, F(t[2]) if isinstance(t, tuple) else F(0)) for t, b in v["tail"].items()
                           if isinstance(t, tuple) or t == 0]


def hold(designer):
    m = designer.m
    for value, free in rules(designer.cat):
        for c in free:
            k, tails = level_tails(designer, c)
            for b, rise in tails:
                want = float(value - rise)  # the last knot that would end the row level at the value
                z = m.binary("%s.not%s" % (c, value))  # below it, or above
                m.add({k: 1, b: BIG, z: -BIG}, hi=want - 1 + BIG)
                m.add({k: 1, b: -BIG, z: -BIG}, lo=want + 1 - 2 * BIG)
