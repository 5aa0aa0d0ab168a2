"""Moved to chartgen.distance.passes.meet_stated_shapes (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.passes.meet_stated_shapes")
