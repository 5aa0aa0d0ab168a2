"""Moved to chartgen.speed.constraints.pair_within (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.constraints.pair_within")
