"""Every statement kind a catalogue may hold: importing this module registers
the kinds of all the families."""
from . import pieces, values, orders, across, falls, counts, census  # noqa: F401 (each registers its kinds)
from .registry import KINDS


def names():
    """The names of every registered kind."""
    return set(KINDS)


def lookup(name):
    """The kind of that name; ValueError(name) where no family defines it."""
    k = KINDS.get(name)
    if k is None:
        raise ValueError(name)
    return k
