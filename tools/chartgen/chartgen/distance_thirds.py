"""Moved to chartgen.distance.passes.adjust_on_lattice (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.passes.adjust_on_lattice")
