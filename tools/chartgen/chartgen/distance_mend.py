"""Moved to chartgen.distance.passes.mend_unmet (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.distance.passes.mend_unmet")
