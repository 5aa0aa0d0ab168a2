"""Split into chartgen.distance.fit.knees and chartgen.distance.passes.mend_knee_rows (kept until the imports are rewritten)."""
import importlib
_PARTS = ("chartgen.distance.fit.knees", "chartgen.distance.passes.mend_knee_rows")


def __getattr__(name):
    for part in _PARTS:
        module = importlib.import_module(part)
        if name in vars(module):
            return vars(module)[name]
    raise AttributeError(name)
