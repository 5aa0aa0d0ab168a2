"""Second-segment climb gradient, flaps 20 (see second_segment_gradient.py)."""
from charts import second_segment_gradient as ssg


def build(doc):
    return ssg.build(doc, 20)


def generate(cat):
    return ssg.generate(cat, 20)


models = ssg.models
