"""Moved to chartgen.speed.constraints.end_lines_by_slope (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.constraints.end_lines_by_slope")
