"""Moved to chartgen.distance.like_tables (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.like_tables")
