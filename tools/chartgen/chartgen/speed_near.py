"""Moved to chartgen.speed.passes.solve_near_rows (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.passes.solve_near_rows")
