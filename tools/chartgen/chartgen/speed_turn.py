"""Moved to chartgen.speed.passes.design_bands_in_turn (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.passes.design_bands_in_turn")
