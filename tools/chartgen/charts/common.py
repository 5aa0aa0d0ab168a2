"""Helpers shared by the chart modules."""
import re

from chartgen.core.sheet import num, MINUS

LETTER_DEGREE = {"C": 0, "L": 1, "Q": 2}


def letters(text):
    return [LETTER_DEGREE[t] for t in text.split()]


def degrees(text):
    return [int(t) for t in text.replace(" ", "").split(",")]


def find(pattern, text, flags=0):
    m = re.search(pattern, text.replace(MINUS, "-"), flags)
    if not m:
        raise KeyError(pattern)
    return m


def row_ft(label):
    """"row 1000 ft" or "1000 ft" -> 1000."""
    return int(find(r"(\d+) ft", label).group(1))


def sample(lo, hi, step):
    from fractions import Fraction as F
    lo, hi, step = F(lo), F(hi), F(step)
    out, x = [], lo
    while x <= hi:
        out.append(x)
        x += step
    return out
