"""Second-segment climb gradient, flaps 0 (see second_segment_gradient.py)."""
from charts import second_segment_gradient as ssg


def build(doc):
    return ssg.build(doc, 0)


def generate(cat):
    return ssg.generate(cat, 0)


models = ssg.models
