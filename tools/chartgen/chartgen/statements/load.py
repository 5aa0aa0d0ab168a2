"""Catalogues loaded and saved with every statement's kind checked against
the kinds the verifier knows."""
from ..core import catalogue

# checked by the verifier itself (verify.check); the generic kinds register in kinds.KINDS
BUILT_IN = {"shape", "piece", "value", "combo", "continuity", "meet", "monotone", "order",
            "range", "entry", "census"}


def known():
    from .. import kinds
    return BUILT_IN | set(kinds.KINDS)


def check(cat):
    catalogue.check(cat, known())


def load(chart):
    return catalogue.load(chart, known())


def save(cat):
    catalogue.save(cat, known())
