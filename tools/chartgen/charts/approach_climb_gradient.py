"""Approach climb gradient (see landing_gradient)."""
from charts import landing_gradient as lg

build, generate, models = lg.api("approach_climb_gradient")
