"""The pins each round of the distance designer's joint fit adds for what
the fit before it missed, in the order the rounds add them.

Each entry names the statement kinds it reads and gives the round's pins of
a design, its fitted rows and its bases. The designer's own pins are called
on the design, so that a design that changes them (`FixedRowsDesign` counts
its falling rows its own way) is asked for its own; the others are the pins
of `fit/`, each module by the statements it holds. The order is the order
of the pins in the fit: do not sort it."""
from dataclasses import dataclass
from typing import Callable

from .fit import crossing_windows, knees, listed_pieces, orders


@dataclass(frozen=True)
class RoundPins:
    """`pins(design, fitter, base)`: the pins of one kind of miss, [] where nothing is missed."""
    kinds: tuple
    pins: Callable


FIT_PINS = (
    RoundPins(("pair_order",), lambda design, fitter, base: design._order_pins(fitter, base)),  # rows out of order
    RoundPins(("pair_order",), lambda design, fitter, base: design._onset_pins(fitter)),  # reversals off their place
    RoundPins(("behaviour_counts",), lambda design, fitter, base: design._fall_count_pins(fitter)),  # falling rows
    RoundPins(("behaviour_counts",), lambda design, fitter, base: design._fall_cap_pins(fitter)),  # falls too large
    RoundPins(("order", "value_extent"), orders.pins),  # rows closer than their margin, or outside the band's extent
    RoundPins(("end_slope_rule", "largest_fall", "spread"),  # end lines outside their range, listed falls
              lambda design, fitter, base: listed_pieces.pins(design, fitter)),
    RoundPins(("level_crossing", "value_extent"), knees.pins),  # rises carried on the end line
    RoundPins(("breakpoint", "level_crossing", "value"),  # windows where one row lies beyond another
              lambda design, fitter, base: crossing_windows.pins(design, fitter)),
)


def round_pins(design, fitter, base):
    """Every pin the round adds, in the table's order."""
    out = []
    for entry in FIT_PINS:
        out += entry.pins(design, fitter, base)
    return out
