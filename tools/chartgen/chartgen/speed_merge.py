"""Moved to chartgen.speed.passes.merge_straight_pieces (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.passes.merge_straight_pieces")
