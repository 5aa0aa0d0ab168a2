"""Catalogues as designers and the verifier read them: loaded and saved with
every statement's kind checked against the registered kinds (the rest of
core.catalogue re-exported)."""
from ..core.catalogue import HERE, REPO, Builder, path, shapes  # noqa: F401
from ..core import catalogue as files
from . import known


def check(cat):
    files.check(cat, known.names())


def load(chart):
    return files.load(chart, known.names())


def save(cat):
    files.save(cat, known.names())
