"""Moved to chartgen.distance.passes.lay_rows_back_into_band_order (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.passes.lay_rows_back_into_band_order")
