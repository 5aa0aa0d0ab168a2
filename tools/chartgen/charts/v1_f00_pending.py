"""V1, flaps 0: the statements our table does not meet yet, with the reason."""

_GROUPS = {
    'the stated structure or order of our rows is not met yet': """
        v1.census.b2000.extent v1.census.b4000.extent v1.inv.b10000.s1-2.higher
    """,
    'our heavy rows are not yet all ordered in weight where the sheet is silent': """
        v1.wt.b1000.s04-05
    """,
    'our heavy rows do not yet change smoothly enough with weight': """
        v1.bend.b14000.s1.t20
    """,
}

PENDING = {sid: why for why, ids in _GROUPS.items() for sid in ids.split()}
