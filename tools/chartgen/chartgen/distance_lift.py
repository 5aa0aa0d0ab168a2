"""Split into chartgen.distance.passes.move_into_other_bounds and chartgen.distance.passes.row_moves (kept until the imports are rewritten)."""
import importlib
_PARTS = ("chartgen.distance.passes.move_into_other_bounds", "chartgen.distance.passes.row_moves")


def __getattr__(name):
    for part in _PARTS:
        module = importlib.import_module(part)
        if name in vars(module):
            return vars(module)[name]
    raise AttributeError(name)
