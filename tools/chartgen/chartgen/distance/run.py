"""A design run of distance charts: the passes in order, each where its
condition holds, and each design made once a run however many of its charts
are generated.

A design starts from one source, the first of the table whose condition
holds: the shipped tables where the descriptors seed from them
(`seeded.wanted`), the shipped rows with only the steps after a design
where they say `"seed": "mended"`, else the joint fit (`DistanceDesign`)
laid on its lattice. The passes after it run only behind the source they
follow: dips taken out of seeded rows where the descriptor asks
(`remove_dips.seeded`); after the joint fit, rows out of a stated order
moved and then dips taken out, each where its descriptor asks."""
from dataclasses import dataclass
from typing import Callable

from . import seeded
from .design import DistanceDesign
from .passes import move_into_other_bounds, remove_dips


@dataclass(frozen=True)
class Pass:
    """One step of a run: `runs(charts, done)` says whether it changes the
    tables, given the names of the passes run before it; `tables(charts,
    tables, kw)` gives the tables after it (tables None before a source)."""
    name: str
    runs: Callable
    tables: Callable


def _fitted(charts, tables, kw):
    """The joint fit's tables, the pins it misses printed."""
    d = DistanceDesign(charts, **kw)
    out = d.tables()
    for name in d.missed:
        print("  missed: %s" % name)
    return out


PASSES = (
    Pass("seeded", lambda charts, done: not done and seeded.wanted(charts),
         lambda charts, tables, kw: seeded.seeded(charts, **kw)),
    Pass("seeded without dips", lambda charts, done: "seeded" in done and remove_dips.seeded(charts),
         lambda charts, tables, kw: remove_dips.mended(charts, tables)),
    Pass("mended from shipped", lambda charts, done: not done and seeded.mending(charts),
         lambda charts, tables, kw: seeded.mended(charts)),
    Pass("fitted", lambda charts, done: not done, _fitted),
    Pass("moved into order", lambda charts, done: "fitted" in done,
         lambda charts, tables, kw: move_into_other_bounds.in_order(charts, tables)),
    Pass("fitted without dips", lambda charts, done: "fitted" in done,
         lambda charts, tables, kw: remove_dips.mended(charts, tables)),
)

_DESIGNED = {}


def designed(charts, **kw):
    """{chart: {curve: pieces}} of one design of `charts` (the keywords those
    of DistanceDesign), made once a run however many of them are generated;
    the pins it misses are printed."""
    key = tuple(charts)
    if key in _DESIGNED:
        return _DESIGNED[key]
    done = []
    for step in PASSES:
        if step.runs(charts, done):
            _DESIGNED[key] = step.tables(charts, _DESIGNED.get(key), kw)
            done.append(step.name)
    return _DESIGNED[key]
