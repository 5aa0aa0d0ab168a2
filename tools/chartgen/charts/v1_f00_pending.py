"""V1, flaps 0: the statements our table does not meet yet, with the reason."""

_GROUPS = {
    "the row builder lays quadratics through whole knots whose neighbouring offsets are at most 3 kt, so their "
    "squared terms stop at 0.18 in size, and 0.22 in size comes only from cubic steps; a quadratic of 0.22 or 0.26 "
    "bends 11 or 13 kt over its 10 degC: holding both values needs such a piece placed in some row as a fixed "
    "element, a new piece family for the row builder": "v1.coef.c2_set.each",
    "the T terms of the curved pieces follow from their knots, and the rows the builder lays run from -3 to "
    "6.03333; reaching -3.2 and 8.43333 exactly needs pieces placed for it, a new element of the row builder "
    "(the bounds themselves hold: census c1_range)": "v1.coef.c1_range.ends",
    "not met yet, a stated coefficient: it can only be the last line 120.33 + 0.33333 T of a band-6000 row "
    "stepping at 35 degC (row 9: 132 kt there, 137 at 50 degC; the statements it breaks on rows 8 and 9 are "
    "known conflicts), and the row builder has not yet laid such a row 9 beside the rows around it (the band "
    "built again around a pinned row 9 gave none); no figure a procedure reads depends on this literal":
    "v1.coef.c0.120.33",
}

PENDING = {sid: why for why, ids in _GROUPS.items() for sid in ids.split()}
