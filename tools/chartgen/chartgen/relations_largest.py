"""Moved to chartgen.statements.relations (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.statements.relations")
