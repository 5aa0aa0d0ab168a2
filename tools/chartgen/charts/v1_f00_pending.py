"""V1, flaps 0: the statements our table does not meet yet, with the reason."""

_GROUPS = {
    'our design does not meet this value yet': """
        v1.isa.b4000.s8 v1.isa.b13000.s16 v1.firstlevel.b12000.s01 v1.firstlevel.b13000.s01
        v1.firstlevel.b06000.s01 v1.firstlevel.b06000.s02
    """,
    'VR is regenerated over this V1': """
        v1.vrlow.b5000 v1.vrlow.b8000 v1.vr.b1000.s5 v1.vr.b1000.s7 v1.vr.b1000.s8 v1.vr.b2000.s3
        v1.vr.b2000.s4 v1.vr.b2000.s5 v1.vr.b3000.s7 v1.vr.b3000.s15 v1.vr.b4000.s6 v1.vr.b4000.s7
        v1.vr.b4000.s8 v1.vr.b4000.s15 v1.vr.b5000.s15 v1.vr.b5000.s16 v1.vr.b6000.s0 v1.vr.b6000.s1
        v1.vr.b6000.s2 v1.vr.b6000.s3 v1.vr.b6000.s15 v1.vr.b6000.s16 v1.vr.b7000.s7 v1.vr.b7000.s9
        v1.vr.b7000.s10 v1.vr.b7000.s16 v1.vr.b9000.s9 v1.vr.b9000.s10 v1.vr.b10000.s2 v1.vr.b10000.s3
        v1.vr.b10000.s7 v1.vr.b10000.s8 v1.vr.b11000.s1 v1.vr.b11000.s2 v1.vr.b11000.s10 v1.vr.b12000.s5
        v1.vr.b12000.s6 v1.vr.b12000.s7 v1.vr.b12000.s10 v1.vrlow.b13000 v1.vr.b14000.s6
    """,
    'the structure of our rows (breakpoints, pieces, vocabulary) is not the stated one yet': """
        v1.census.chart.max_bp-min_bp v1.census.chart.run-same_neighbours v1.census.chart.const_values
        v1.census.chart.slopes v1.census.chart.degrees-pieces v1.census.b0.bp_union v1.census.b0.pieces
        v1.census.b0.max_degree v1.census.b1000.bp_union v1.census.b1000.pieces v1.census.b1000.extent
        v1.census.b2000.bp_union v1.census.b2000.pieces v1.census.b2000.max_degree v1.census.b2000.extent
        v1.census.b3000.bp_union v1.census.b3000.pieces v1.census.b3000.max_degree v1.census.b3000.extent
        v1.census.b4000.bp_union v1.census.b4000.pieces v1.census.b4000.max_degree v1.census.b4000.extent
        v1.census.b5000.bp_union v1.census.b5000.pieces v1.census.b5000.extent v1.census.b6000.bp_union
        v1.census.b6000.pieces v1.census.b6000.max_degree v1.census.b6000.extent v1.census.b7000.bp_union
        v1.census.b7000.pieces v1.census.b7000.max_degree v1.census.b7000.extent v1.census.b8000.bp_union
        v1.census.b8000.pieces v1.census.b8000.max_degree v1.census.b8000.extent v1.census.b9000.bp_union
        v1.census.b9000.pieces v1.census.b9000.extent v1.census.b10000.bp_union v1.census.b10000.pieces
        v1.census.b10000.extent v1.census.b11000.bp_union v1.census.b11000.pieces v1.census.b12000.bp_union
        v1.census.b12000.pieces v1.census.b12000.max_degree v1.census.b12000.extent v1.census.b13000.bp_union
        v1.census.b13000.pieces v1.census.b13000.max_degree v1.census.b13000.extent v1.census.b14000.bp_union
        v1.census.b14000.pieces v1.census.chart.steps v1.census.chart.last_const v1.census.chart.last_slopes
    """,
    'our rows do not yet place the lighter-above-heavier stretches only where listed': """
        v1.inv.b5000.s1-2.higher v1.inv.b6000.s13-14.onset v1.inv.b7000.s1-2.higher v1.inv.b8000.s1-2.higher
        v1.inv.b9000.s5-6.higher v1.inv.b11000.s4-5.higher v1.inv.b11000.s6-7.higher
        v1.inv.b11000.s10-11.onset v1.inv.b11000.s12-13.onset v1.inv.b11000.s15-16.onset
        v1.inv.b12000.s2-3.higher v1.inv.b12000.s6-7.higher v1.inv.b13000.s8-9.higher
        v1.inv.b13000.s14-15.onset v1.inv.b14000.s5-6.onset v1.inv.b14000.s7-8.onset
        v1.inv.b14000.s10-11.higher v1.inv.b1000.s4-5.none v1.inv.b2000.s4-5.none v1.inv.b2000.s8-9.none
        v1.inv.b4000.s8-9.none v1.inv.b4000.s12-13.none v1.inv.b5000.s0-1.none v1.inv.b6000.s12-13.none
        v1.inv.b7000.s0-1.none v1.inv.b7000.s8-9.none v1.inv.b8000.s0-1.none v1.inv.b9000.s4-5.none
        v1.inv.b9000.s8-9.none v1.inv.b11000.s14-15.none v1.inv.b12000.s4-5.none v1.inv.b12000.s5-6.none
        v1.inv.b13000.s1-2.none v1.inv.b13000.s7-8.none v1.inv.b13000.s13-14.none v1.inv.b6000.s0-1.onset
        v1.inv.b10000.s1-2.onset v1.inv.b11000.s0-1.onset
    """,
    'our rows do not yet keep the stated order against the band beneath': """
        v1.alt.b1000.s0.cold v1.alt.b1000.s1.cold v1.alt.b1000.s2.cold v1.alt.b1000.s3.cold
        v1.alt.b1000.s4.cold v1.alt.b1000.s6.cold v1.alt.b1000.s10.cold v1.alt.b2000.s8.cold
        v1.alt.b3000.s0.cold v1.alt.b3000.s1.cold v1.alt.b3000.s3.cold v1.alt.b3000.s4.cold
        v1.alt.b3000.s5.cold v1.alt.b3000.s6.cold v1.alt.b3000.s9.cold v1.alt.b3000.s10.cold
        v1.alt.b5000.s5.cold v1.alt.b5000.s6.cold v1.alt.b5000.s7.cold v1.alt.b5000.s9.cold
        v1.alt.b5000.s10.cold v1.alt.b6000.s13.cold v1.alt.b7000.s1.cold v1.alt.b7000.s1.hot
        v1.alt.b7000.s2.cold v1.alt.b7000.s3.cold v1.alt.b8000.s5.cold v1.alt.b8000.s6.cold
        v1.alt.b8000.s7.cold v1.alt.b8000.s9.cold v1.alt.b8000.s10.cold v1.alt.b9000.s2.hot
        v1.alt.b10000.s9.cold v1.alt.b10000.s10.cold v1.alt.b11000.s2.cold v1.alt.b11000.s8.hot
        v1.alt.b11000.s16.cold v1.alt.b12000.s1.cold v1.alt.b12000.s3.cold v1.alt.b13000.s2.cold
        v1.alt.b13000.s3.cold v1.alt.b13000.s5.cold v1.alt.b13000.s7.hot v1.alt.b13000.s9.cold
        v1.alt.b13000.s10.cold v1.alt.b14000.s0.cold v1.alt.b14000.s7.cold v1.alt.b11000.s3.cold
        v1.alt.b12000.s2.cold v1.alt.b13000.s6.cold v1.alt.b13000.s7.cold
    """,
    'our lightest row does not yet reach its lowest value where stated': """
        v1.low16.b2000 v1.low16.b2000.hot v1.low16.b3000 v1.low16.b3000.hot v1.low16.b4000 v1.low16.b4000.hot
        v1.low16.b5000 v1.low16.b6000 v1.low16.b7000 v1.low16.b7000.hot v1.low16.b8000 v1.low16.b9000
        v1.low16.b9000.hot v1.low16.b10000 v1.low16.b11000.cold v1.low16.b12000
    """,
}

PENDING = {sid: why for why, ids in _GROUPS.items() for sid in ids.split()}
