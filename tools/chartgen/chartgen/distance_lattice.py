"""Split into chartgen.distance.lattice and chartgen.distance.lattice_decimals (kept until the imports are rewritten)."""
import importlib
_PARTS = ("chartgen.distance.lattice", "chartgen.distance.lattice_decimals")


def __getattr__(name):
    for part in _PARTS:
        module = importlib.import_module(part)
        if name in vars(module):
            return vars(module)[name]
    raise AttributeError(name)
