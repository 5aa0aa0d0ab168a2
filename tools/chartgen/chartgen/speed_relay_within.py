"""Moved to chartgen.speed.passes.relay_on_own_knots.options (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.passes.relay_on_own_knots.options")
