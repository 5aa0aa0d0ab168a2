"""Moved to chartgen.speed.passes.move_rows_by_a_knot (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.passes.move_rows_by_a_knot")
