"""Split into chartgen.statements.from_sheet (kept until the imports are rewritten)."""
import importlib
_PARTS = ("chartgen.statements.from_sheet.cells", "chartgen.statements.from_sheet.shapes",
          "chartgen.statements.from_sheet.values", "chartgen.statements.from_sheet.pieces",
          "chartgen.statements.from_sheet.census", "chartgen.statements.from_sheet.orders")


def __getattr__(name):
    for part in _PARTS:
        module = importlib.import_module(part)
        if name in vars(module):
            return vars(module)[name]
    raise AttributeError(name)
