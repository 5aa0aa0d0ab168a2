"""V1, flaps 0: the statements our table does not meet yet, with the reason."""

_GROUPS = {
    'the structure of our rows (breakpoints, pieces, vocabulary) is not the stated one yet': """
        v1.census.b10000.bp_union v1.census.chart.degrees-pieces v1.census.b2000.pieces v1.census.b2000.extent
        v1.census.b4000.extent v1.census.b5000.extent v1.census.b6000.pieces v1.census.b7000.extent
        v1.census.b8000.extent v1.census.b9000.bp_union v1.census.b9000.extent v1.census.b10000.extent
    """,
    'our rows do not yet keep the stated order against the band beneath': """
        v1.alt.b14000.s5.hot
    """,
}

PENDING = {sid: why for why, ids in _GROUPS.items() for sid in ids.split()}
