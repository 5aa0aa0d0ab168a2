"""Second-segment climb gradient, flaps 12 (see second_segment_gradient.py)."""
from charts import second_segment_gradient as ssg


def build(doc):
    return ssg.build(doc, 12)


def generate(cat):
    return ssg.generate(cat, 12)


models = ssg.models
