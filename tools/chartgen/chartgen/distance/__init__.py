"""The distance-chart designer: a joint fit of every row with pinned
statements, rows redrawn on the decimal lattice, and the passes after it."""
import importlib


def __getattr__(name):
    # the names of the designer's old single module, kept until the imports are rewritten
    if name.startswith("__"):
        raise AttributeError(name)
    return getattr(importlib.import_module("chartgen.distance.design"), name)
