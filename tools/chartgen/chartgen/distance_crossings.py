"""Moved to chartgen.distance.passes.meet_crossings_on_decimals (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.passes.meet_crossings_on_decimals")
