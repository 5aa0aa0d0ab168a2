"""Moved to chartgen.statements.physical_sense (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.statements.physical_sense")
