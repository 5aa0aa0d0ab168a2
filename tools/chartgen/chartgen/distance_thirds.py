"""Another third for a census step that the nearest third cannot make
(`distance_finish.Finish.small_steps`, one call).

A step the census asks for at a breakpoint is made by the row's end line
from it on the third nearest its slope, alone or with a step of another
census given up. Where that line breaks a statement that held whichever way
(a margin or order read at the breakpoint itself, where the evaluator takes
the end line), the row's other thirds near its slope are tried in turn, the
nearest first, each the same two ways: those whose step lies in the bin
asked for and in a bin of every census counting the row, the first kept
where nothing that held breaks. So the row the step suits keeps it, rather
than the step going to another row that a later touch cannot set right."""
from .distance_lattice import _allowed
from .kinds import in_bin


def other_third(finish, census, c, x, b, dp, tried):
    """1 where an end line of c from x on another third than `tried` makes a
    step in bin b of the census and is kept (`finish.attempt`), else 0; 0
    too where the row already ends in `tried` (its step was made)."""
    if finish.rows[c][-1] == tried:
        return 0
    for step, line, _ in finish._thirds(c, x, dp):
        if line == tried or not in_bin(abs(step), b) or \
                not all(_allowed(None, o, abs(step), c) for o in finish.d._st("step_census")):
            continue
        row = list(finish.rows[c])
        row[-1] = line
        if finish.attempt({c: row}):
            return 1
        for other in finish.d._st("step_census"):  # a step another census counts given up for it
            if other is not census and c in other["curves"]:
                if any(finish.attempt({c: row, c2: row2}) for c2, row2 in finish._unlifted(other, census, {c})):
                    return 1
    return 0
