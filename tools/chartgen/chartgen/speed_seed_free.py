"""Moved to chartgen.speed.passes.seed_through_stated_values (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.passes.seed_through_stated_values")
