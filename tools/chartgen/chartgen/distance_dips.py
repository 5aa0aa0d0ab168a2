"""Moved to chartgen.distance.passes.remove_dips (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.passes.remove_dips")
