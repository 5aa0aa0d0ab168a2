"""Moved to chartgen.speed.constraints.last_pieces_within (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.speed.constraints.last_pieces_within")
