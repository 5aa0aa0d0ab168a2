"""Split into chartgen.distance.fit.listed_pieces and chartgen.distance.passes.touch_listed_constants (kept until the imports are rewritten)."""
import importlib
_PARTS = ("chartgen.distance.fit.listed_pieces", "chartgen.distance.passes.touch_listed_constants")


def __getattr__(name):
    for part in _PARTS:
        module = importlib.import_module(part)
        if name in vars(module):
            return vars(module)[name]
    raise AttributeError(name)
