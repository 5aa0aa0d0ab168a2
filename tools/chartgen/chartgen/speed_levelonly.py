"""Moved to chartgen.speed.constraints.level_ends_on_listed_rows (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.constraints.level_ends_on_listed_rows")
