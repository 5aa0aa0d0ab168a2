"""Moved to chartgen.distance.against_other_chart (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.against_other_chart")
