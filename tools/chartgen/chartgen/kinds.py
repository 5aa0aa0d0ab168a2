"""Split into chartgen.statements (kept until the imports are rewritten)."""
import importlib
_PARTS = ("chartgen.statements.shared", "chartgen.statements.pieces", "chartgen.statements.values",
          "chartgen.statements.orders", "chartgen.statements.across", "chartgen.statements.falls",
          "chartgen.statements.counts", "chartgen.statements.census", "chartgen.statements.registry")

def __getattr__(name):
    for part in _PARTS:
        module = importlib.import_module(part)
        if name in vars(module):
            return vars(module)[name]
    raise AttributeError(name)
