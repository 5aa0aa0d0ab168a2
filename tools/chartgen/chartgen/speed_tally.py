"""Split into chartgen.speed.constraints.counts_by_form and chartgen.speed.passes.solve_bands_toward_stated_counts (kept until the imports are rewritten)."""
import importlib
_PARTS = ("chartgen.speed.constraints.counts_by_form", "chartgen.speed.passes.solve_bands_toward_stated_counts")


def __getattr__(name):
    for part in _PARTS:
        module = importlib.import_module(part)
        if name in vars(module):
            return vars(module)[name]
    raise AttributeError(name)
