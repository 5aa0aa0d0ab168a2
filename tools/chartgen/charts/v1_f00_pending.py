"""V1, flaps 0: the statements our table does not meet yet, with the reason."""

_GROUPS = {
    'VR is regenerated over this V1': """
        v1.vr.b0.s8 v1.vr.b0.s9 v1.vr.b1000.s9 v1.vr.b1000.s10 v1.vr.b4000.s0 v1.vr.b4000.s1 v1.vr.b4000.s2
        v1.vr.b4000.s3 v1.vr.b4000.s9 v1.vr.b6000.s4 v1.vr.b6000.s5 v1.vr.b6000.s6 v1.vr.b8000.s5
        v1.vr.b8000.s6 v1.vr.b9000.s1 v1.vr.b13000.s2 v1.vr.b13000.s5 v1.vr.b13000.s6 v1.vr.b0.s1 v1.vr.b0.s2
        v1.vr.b0.s3 v1.vr.b0.s4 v1.vr.b0.s5 v1.vr.b0.s6 v1.vr.b0.s7 v1.vr.b0.s14 v1.vr.b0.s15 v1.vr.b1000.s0
        v1.vr.b1000.s1 v1.vr.b1000.s2 v1.vr.b1000.s3 v1.vr.b1000.s4 v1.vr.b1000.s5 v1.vr.b1000.s7
        v1.vr.b1000.s8 v1.vr.b1000.s13 v1.vr.b1000.s14 v1.vr.b2000.s3 v1.vr.b2000.s4 v1.vr.b2000.s5
        v1.vr.b2000.s7 v1.vr.b3000.s0 v1.vr.b3000.s1 v1.vr.b3000.s2 v1.vr.b3000.s3 v1.vr.b3000.s5
        v1.vr.b3000.s6 v1.vr.b3000.s7 v1.vr.b3000.s9 v1.vr.b3000.s10 v1.vr.b3000.s13 v1.vr.b3000.s14
        v1.vr.b3000.s15 v1.vr.b4000.s6 v1.vr.b4000.s7 v1.vr.b4000.s8 v1.vr.b4000.s15 v1.vr.b5000.s1
        v1.vr.b5000.s2 v1.vr.b5000.s3 v1.vr.b5000.s5 v1.vr.b5000.s6 v1.vr.b5000.s9 v1.vr.b5000.s10
        v1.vr.b5000.s15 v1.vr.b5000.s16 v1.vr.b6000.s0 v1.vr.b6000.s1 v1.vr.b6000.s2 v1.vr.b6000.s3
        v1.vr.b6000.s15 v1.vr.b6000.s16 v1.vr.b7000.s1 v1.vr.b7000.s2 v1.vr.b7000.s3 v1.vr.b7000.s5
        v1.vr.b7000.s6 v1.vr.b7000.s7 v1.vr.b7000.s9 v1.vr.b7000.s10 v1.vr.b7000.s16 v1.vr.b8000.s1
        v1.vr.b8000.s2 v1.vr.b8000.s7 v1.vr.b9000.s9 v1.vr.b9000.s10 v1.vr.b10000.s2 v1.vr.b10000.s3
        v1.vr.b10000.s8 v1.vr.b11000.s1 v1.vr.b11000.s2 v1.vr.b11000.s3 v1.vr.b11000.s10 v1.vr.b12000.s5
        v1.vr.b12000.s6 v1.vr.b12000.s7 v1.vr.b12000.s10 v1.vr.b14000.s6
    """,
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
