"""Band programs near their rows, for the tally rounds of the speed designer.

A band solved again in the tally rounds holds every statement on its rows
and its census's pieces by degree, and prices the chart-wide counts only,
so its rows as they stand are a table of its program. Yet the whole
program is large, and within its time the solver may find no table at all
(most bands of the dry flaps-12 V1 did so, round after round). With the
vocabulary's `tally_near` (a number of knots) every free knot of the band
is bound within that many knots of its rows as they stand, as the second
stage of `solve_in_two_stages` binds them about its first table: the rows lie
inside, so the program is a small one around a table, and a round moves
each knot by at most that much. A round judges each band's new rows with
the other rows as they stand, so a chart-wide count of forms that the table
holds (by lines of a form, steps at breakpoints, pieces off their places,
stretches above another chart, rows by their pieces) stays held only if
the band keeps its own number of each of its forms: near its rows, the
band's program holds them so (`held`), rather than pricing them. Only for a vocabulary with `tally_near`."""
import functools


def solver(desc):
    """The band solve the tally rounds use: near the rows where the
    vocabulary asks for it, else the designer's own."""
    from ..band_program import solve_band
    n = (desc.data.get("vocabulary") or {}).get("tally_near")
    return solve_band if n is None else functools.partial(_near, n)


def _near(n, args):
    """(band, rows or None, message) as `speed.design._solve_band`, every
    free knot within n knots of the seed's rows."""
    from ..band_program import Designer
    desc, cat, seed, band, time_limit, targets, bumps, forms, counts = args[:9]
    d = Designer(desc, cat, seed)
    d.near = ({c: seed[c] for c in (desc.curve(band, s) for s in desc.slots) if c in seed}, n)
    got, msg = d.band(band, time_limit=time_limit, targets=targets, bumps=bumps, form_targets=forms, counts=counts,
                      extent_reach=args[9] if len(args) > 9 else ())
    return band, got, msg


def held(desc, cat, missed, forms):
    """The band's [(form, count)] of the round, those of a chart-wide count
    the table holds (its id not in `missed`) as counts the band keeps
    exactly, (form, count, 0), where the vocabulary asks."""
    if (desc.data.get("vocabulary") or {}).get("tally_near") is None:
        return forms
    every = set(desc.curves())
    kept = [s for s in cat["statements"] if s["id"] not in missed and not s.get("pending") and not s.get("conflict")
            and _read(s) == every]
    return [(f, n, 0) if any(_of(s, f) for s in kept) else (f, n) for f, n in forms]


def keeps(desc, before, after, n):
    """Whether a band's new rows keep, where the vocabulary asks, every one
    of the chart's first n counts (its pieces by degree) that was the stated
    one before (its lack 0): a round judged on all the counts together would
    take a band's rows that trade such a degree for another's surplus (seven
    constants fewer for a line more comes nearer), and the next rounds would
    have to win the line back. A check of the new rows, not a bound of the
    program: the program's count of a degree may differ from the table's
    where fixed or given pieces stand, and a bound on it can leave a band
    whose rows hold everything without a table."""
    if (desc.data.get("vocabulary") or {}).get("tally_near") is None:
        return True
    return all(a == 0 for b, a in zip(before[:n], after[:n]) if b == 0)


def _read(s):
    """The curves a chart-wide statement counts over: its names, or both
    curves of each of its pairs (a statement against another chart names
    its curves in pairs)."""
    names = s.get("curves") or [c for p in s.get("pairs", []) for c in p]
    return {c for n in names for c in (n if isinstance(n, list) else [n])}


def _of(s, f):
    """Whether form f is one the chart-wide statement s counts."""
    if s["kind"] == "form_counts":
        return any(f == g for g in s["forms"])
    if s["kind"] == "step_census":
        return f.get("steps") == "off"
    if s["kind"] == "degree_places":
        return f.get("places") == "outside" and f.get("pieces") == s.get("pieces")
    if s["kind"] == "cross_stretches":
        return f.get("stretches") == "cross" and f.get("chart") == s["chart"]
    if s["kind"] == "count_within":
        return f.get("stretches") == "within" and f.get("within") == [int(x) for x in s["within"]]
    return False
