"""V1, flaps 0: the statements our table does not meet yet, with the reason."""

_GROUPS = {
    'our heavy rows are not yet all ordered in weight where the sheet is silent': """
        v1.wt.b1000.s04-05
    """,
}

PENDING = {sid: why for why, ids in _GROUPS.items() for sid in ids.split()}
