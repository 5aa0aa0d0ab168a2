"""Moved to chartgen.distance.passes.move_into_other_bounds_together (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.passes.move_into_other_bounds_together")
