"""The chains' program told the crossings it is to meet while they are
pending.

`lay_end_lines_together.mend_chains` gathers a knees chart's unmet crossings of two
rows and extents, but builds its program from the statements the mends keep
(`Mend.sts`, which leave out pending ones) and costs a miss only of those: a
crossing still pending in the chart's catalogue is then neither held nor
sought, and the program keeps what holds and meets nothing. Where the
descriptor's `knees` key says `"chains_unmet": true` besides `"chains":
true`, `mend_chains(m, own)` hands the program the pending crossings of two
rows and extents of the chart's own rows for its run (so that
`Mend.attempt`, checking the rows it lays, also keeps a crossing met), then
takes them out again; charts without the key are laid as before."""
import importlib

from . import lay_end_lines_together
from ..fit import knees
from .adjust_on_lattice import statement_curves_flattened


def mend_chains(m, own):
    key = knees.knees_key(m.d)[1] or {}
    if not key.get("chains_unmet"):
        lay_end_lines_together.mend_chains(m, own)
        return
    sts, by = list(m.sts), {c: set(v) for c, v in m.by.items()}
    mods = {cat["chart"]: importlib.import_module("charts." + cat["chart"]) for cat in m.d.cats}
    pending = [s for s, _, _ in knees.own_crossings(m.d, own) if s.get("pending")]
    pending += [s for s in m.d._st("value_extent") if s.get("pending") and set(s["curves"]) & own]
    for s in dict((s["id"], s) for s in pending).values():
        m.sts.append((s, mods[s["id"].split(".", 1)[0]]))
        for c in statement_curves_flattened(s):
            m.by.setdefault(c, set()).add(len(m.sts) - 1)
    try:
        lay_end_lines_together.mend_chains(m, own)
    finally:
        m.sts, m.by = sts, by
