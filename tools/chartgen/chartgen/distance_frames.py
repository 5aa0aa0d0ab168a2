"""Moved to chartgen.distance.fit.breakpoints_by_band (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.fit.breakpoints_by_band")
