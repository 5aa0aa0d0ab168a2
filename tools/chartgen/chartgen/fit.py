"""Moved to chartgen.core.fit (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.core.fit")
