"""Moved to chartgen.speed.constraints.pieces_placed_by_degree (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.constraints.pieces_placed_by_degree")
