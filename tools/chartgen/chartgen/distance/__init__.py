"""The distance-chart designer: a joint fit of every row with pinned
statements, rows redrawn on the decimal lattice, and the passes after it."""
import importlib

_PARTS = ("chartgen.distance.run", "chartgen.distance.design")


def __getattr__(name):
    # the names of the designer's old single module, kept until the imports are rewritten
    if name.startswith("__"):
        raise AttributeError(name)
    for part in _PARTS:
        module = importlib.import_module(part)
        if name in vars(module):
            return vars(module)[name]
    raise AttributeError(name)
