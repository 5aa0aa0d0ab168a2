"""Moved to chartgen.speed.passes.lay_example_constants_on_end_lines (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.passes.lay_example_constants_on_end_lines")
