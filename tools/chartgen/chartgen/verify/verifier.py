"""Independent check of a chart's catalogue against its emitted table.

Reads only the catalogue and the *_table.inc as the compiler will see it
(the literals), evaluates in exact rational arithmetic, and prints
held / total per chart. Shares no code with the fitter."""
import importlib

from ..core import descriptor
from ..core.table import chart_table
from ..statements import catalogue, known



def check(s, tab, mod):
    """(holds, detail) of the statement on the table, by its registered kind
    (ValueError for a kind no family defines); `mod` the chart's module, for
    the kinds that read its whole procedures."""
    k = known.lookup(s["kind"])
    return k.check(tab, s, mod.models(tab)) if k.needs_models else k.check(tab, s)


def missed(chart):
    """The ids of the statements, neither pending nor in conflict, the chart's table misses."""
    cat = catalogue.load(chart)
    desc = descriptor.load(chart) if descriptor.exists(chart) else None
    mod, tab = importlib.import_module("charts." + chart), chart_table(cat, desc)
    return {s["id"] for s in cat["statements"]
            if not (s.get("conflict") or s.get("pending") or holds(s, tab, mod))}


def holds(s, tab, mod):
    """Whether the statement holds on the table; a table lacking what it reads holds nothing."""
    try:
        return check(s, tab, mod)[0]
    except (KeyError, ValueError, IndexError, ZeroDivisionError):
        return False


def run(chart, verbose=False):
    """Checks every statement: (held, total, failing), failing the
    statements, neither pending nor in conflict, that do not hold. A
    catalogue whose layout is not its descriptor's counts as holding nothing
    and failing in all (charts without a descriptor yet take the table file
    their catalogue names)."""
    cat = catalogue.load(chart)
    desc = descriptor.load(chart) if descriptor.exists(chart) else None
    findings = descriptor.check_catalogue(desc, cat) if desc else []
    for f in findings:
        print("  LAYOUT %s: %s" % (chart, f))
    if findings:
        print("%s: 0/%d statements hold (catalogue and descriptor disagree)" % (chart, len(cat["statements"])))
        return 0, len(cat["statements"]), len(cat["statements"])
    mod, tab = importlib.import_module("charts." + chart), chart_table(cat, desc)
    held, total, failing, known = 0, 0, 0, []
    for s in cat["statements"]:
        total += 1
        try:
            ok, detail = check(s, tab, mod)
        except KeyError as e:  # a table without the curve (a placeholder): the statement fails, the rest is checked
            ok, detail = False, "no curve %s in the table" % e
        if s.get("conflict") or s.get("pending"):
            known.append((s, ok))
            if ok:
                held += 1
            continue
        if ok:
            held += 1
        else:
            failing += 1
        if not ok or verbose:
            print("  %s %s: %s (%s)" % ("held" if ok else "FAILS", s["id"], s["source"], detail))
    for s, ok in known:
        what = "known conflict" if s.get("conflict") else "pending"
        print("  %s %s (%s): %s" % (what, s["id"], "holds" if ok else "does not hold",
                                    s.get("conflict") or s["pending"]))
    print("%s: %d/%d statements hold" % (chart, held, total))
    return held, total, failing
