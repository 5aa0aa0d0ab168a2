"""Moved to chartgen.speed.constraints.end_slope_rule_shares (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.constraints.end_slope_rule_shares")
