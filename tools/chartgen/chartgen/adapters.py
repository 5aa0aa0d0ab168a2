"""Moved to chartgen.statements.from_sheet.shapes (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.statements.from_sheet.shapes")
