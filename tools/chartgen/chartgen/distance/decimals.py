"""Coefficients on their decimals: whether a value lies on them, the decimals a
coefficient is laid on, and the literal a table writes for it."""
from fractions import Fraction as F


def on_decimals(v, d):
    """True where v has at most d decimals."""
    return (v * 10 ** d).denominator == 1


def base_decimals(x):
    """The decimals a coefficient is laid on: a count, or of a list of counts
    the largest with every smaller count allowed too."""
    if isinstance(x, int):
        return x
    d = -1
    while d + 1 in x:
        d += 1
    return d


def row_decimals(design, c):
    """{c0, c1, c2: decimals} of row c: the least its `precision` statements
    give, else the descriptor's (7 where it gives none)."""
    out = {}
    for s in design._st("precision"):
        if c in s["curves"]:
            for k, v in s["decimals"].items():
                out[k] = min(out.get(k, 99), base_decimals(v))
    prec = design.descs[0].precision or {}
    for k in ("c0", "c1", "c2"):
        out.setdefault(k, prec.get(k, 7))
    return out


def decimals_of(unit):
    """The decimals a unit (0.1, 0.001) carries."""
    d = 0
    while (unit * 10 ** d).denominator != 1:
        d += 1
    return d


def literal_on_decimals(v):
    """The literal a table writes for v: its own decimals, no trailing noughts, never an exponent."""
    v = F(v)
    if v.denominator == 1:
        return str(v.numerator)
    d = decimals_of(v) if (v * 10 ** 12).denominator == 1 else 12
    s = ("%." + str(d) + "f") % float(v) if d <= 12 else str(float(v))
    from decimal import Decimal
    s = format((Decimal(v.numerator) / Decimal(v.denominator)).quantize(Decimal(1).scaleb(-d)), "f")  # never 8E-9
    s = s.rstrip("0").rstrip(".") if "." in s else s
    return "0" if s in ("-0", "") else s


def lattice_key(design):
    """The descriptor's `lattice` key of the design's charts (finer decimals for constants and
    end slopes), or None."""
    return design.descs[0].data.get("lattice")
