"""Helpers for the prose statements of the chart modules: sentences of a
data sheet read by pattern (a sentence that no longer reads so stops the
catalogue with the pattern), curves named by band and weight, and the
curves of a band or of the whole chart."""
import re

from chartgen import adapters as ad
from chartgen.sheet import num

DASHES = {"\u2212": "-", "\u2013": "-", "\u2014": "-", "\u00a0": " ", "\u202f": " "}


def plain(text):
    for a, b in DASHES.items():
        text = text.replace(a, b)
    return text


def grab(text, pattern, flags=re.S):
    """The groups of the first match of pattern in the text (dashes plain)."""
    m = re.search(pattern, plain(text), flags)
    if not m:
        raise KeyError("the sheet no longer reads %r" % pattern)
    return m.groups()


def sentence(text, start):
    """The text from `start` to the end of its line (a list item or a paragraph)."""
    t = plain(text)
    i = t.find(plain(start))
    if i < 0:
        raise KeyError("no sentence begins %r" % start)
    j = t.find("\n", i)
    return t[i:] if j < 0 else t[i:j]


def weight(desc, band, lb):
    """The curve of a band's weight row (lb as a number or "35650 lb")."""
    slot = ad.weight_slot(desc, str(lb).replace(" lb", ""))
    if slot is None:
        raise ValueError("no weight row %s" % lb)
    return desc.curve(band, slot)


def band(desc, band_ft):
    return [desc.curve(band_ft, s) for s in desc.slots]


def every(desc):
    return desc.curves()


def numbers(text):
    """The numbers of a text, as exact decimal strings."""
    return [num(x) for x in re.findall(r"-?\d+(?:\.\d+)?", plain(text))]


def value(b, curve, x, v, source):
    """A value statement, once: a value another table states already must agree."""
    ad._value(b, curve, x, v, source, b.descriptor.tol("value"))
