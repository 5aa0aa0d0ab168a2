"""Moved to chartgen.verify.sense_report (kept until the imports are rewritten)."""
import importlib, sys; sys.modules[__name__] = importlib.import_module("chartgen.verify.sense_report")
