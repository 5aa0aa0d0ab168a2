"""Landing climb gradient (see landing_gradient)."""
from charts import landing_gradient as lg

build, generate, models = lg.api("landing_climb_gradient")
