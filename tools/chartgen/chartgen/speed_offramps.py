"""Ramps to an off-grid breakpoint above a band's last knot, for the speed
designer: 1 kt up or down from that knot, level beyond; a vocabulary's
`off_rises` (whole knots, such as [1, 2]) lets the ramp rise or fall by each
of them (2 kt over the 2 degC from 20 to 22 degC: a line of slope 1), a
row's own ramp to the breakpoint of its stated level end too."""


def rises(vocabulary):
    """The ramps' changes in knots, either way."""
    return [s * d for d in vocabulary.get("off_rises", [1]) for s in (1, -1)]


def widen(choices, vocabulary):
    """A row's own ramps to its off-grid breakpoint (1 kt either way) with
    the vocabulary's further changes."""
    return list(choices) + [
        (t[0], t[1], t[2] * d) for t in choices if isinstance(t, tuple) and abs(t[2]) == 1
        for d in vocabulary.get("off_rises", [1]) if d != 1]
