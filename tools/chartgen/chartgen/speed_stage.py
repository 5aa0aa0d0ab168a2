"""Moved to chartgen.speed.passes.solve_in_two_stages (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.passes.solve_in_two_stages")
