"""V1, flaps 0: the statements our table does not meet yet, with the reason."""

_GROUPS = {
    'the stated structure or order of our rows is not met yet': """
        v1.census.b2000.extent v1.census.b4000.extent v1.inv.b10000.s1-2.higher v1.inv.b1000.s4-5.none
        v1.inv.b4000.s8-9.none
    """,
    'our heavy rows are not yet all ordered in weight where the sheet is silent': """
        v1.wt.b1000.s04-05 v1.wt.b4000.s08-09 v1.wt.b6000.s06-07 v1.wt.b11000.s09-10 v1.wt.b12000.s09-10
    """,
    'our heavy rows do not yet change smoothly enough with weight': """
        v1.bend.b1000.s5.t45 v1.bend.b3000.s1.t40 v1.bend.b3000.s1.t45 v1.bend.b3000.s1.t50 v1.bend.b4000.s8.t-50
        v1.bend.b4000.s8.t-45 v1.bend.b4000.s8.t-40 v1.bend.b4000.s8.t-35 v1.bend.b4000.s8.t-30
        v1.bend.b4000.s8.t-25 v1.bend.b4000.s8.t-20 v1.bend.b4000.s8.t-15 v1.bend.b4000.s8.t-10 v1.bend.b4000.s8.t-5
        v1.bend.b4000.s8.t0 v1.bend.b4000.s8.t5 v1.bend.b4000.s8.t10 v1.bend.b6000.s7.t45 v1.bend.b6000.s7.t50
        v1.bend.b11000.s9.t25 v1.bend.b14000.s1.t20
    """,
}

PENDING = {sid: why for why, ids in _GROUPS.items() for sid in ids.split()}
