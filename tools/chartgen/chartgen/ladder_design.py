"""Moved to chartgen.ladder.design (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.ladder.design")
