"""The verifier: a chart's catalogue checked against its emitted table in
exact rational arithmetic (run), and the physical-sense report."""
import importlib


def __getattr__(name):
    # the names of the verifier's old single module, kept until the imports are rewritten
    if name.startswith("__"):
        raise AttributeError(name)
    return getattr(importlib.import_module("chartgen.verify.verifier"), name)
