"""Moved to chartgen.speed.constraints.unlisted_end_slopes (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.constraints.unlisted_end_slopes")
