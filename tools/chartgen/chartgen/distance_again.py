"""Moved to chartgen.distance.passes.design_bands_again (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.passes.design_bands_again")
