"""Moved to chartgen.distance.lattice_decimals (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.lattice_decimals")
