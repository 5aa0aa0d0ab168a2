"""Stands in for scipy where the chart verifier is tested on the standard library alone."""
raise ModuleNotFoundError("scipy is hidden here: the chart verifier and self-test run on the standard library alone")
