"""Moved to chartgen.distance.passes.lay_end_lines_with_pending_crossings (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.passes.lay_end_lines_with_pending_crossings")
