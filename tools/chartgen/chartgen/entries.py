"""Moved to chartgen.statements.entry_models (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.statements.entry_models")
