"""Catalogues as designers and the verifier read them: loaded and saved with
every statement's kind checked against the kinds the verifier knows (the
rest of core.catalogue re-exported)."""
from ..core.catalogue import HERE, REPO, Builder, path, shapes  # noqa: F401
from ..core import catalogue as files

# checked by the verifier itself (verify.check); the generic kinds register in kinds.KINDS
KINDS = {"shape", "piece", "value", "combo", "continuity", "meet", "monotone", "order",
         "range", "entry", "census"}


def known():
    from .. import kinds
    return KINDS | set(kinds.KINDS)


def check(cat):
    files.check(cat, known())


def load(chart):
    return files.load(chart, known())


def save(cat):
    files.save(cat, known())
