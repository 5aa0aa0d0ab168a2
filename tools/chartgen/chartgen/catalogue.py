"""Moved to chartgen.core.catalogue; loaded and saved here with the kinds checked (statements.load)."""
from .core.catalogue import *  # noqa: F401,F403 (kept until the imports are rewritten)
from .core.catalogue import HERE, REPO, Builder, path, shapes  # noqa: F401
from .statements.load import BUILT_IN as KINDS, check, load, save  # noqa: F401
