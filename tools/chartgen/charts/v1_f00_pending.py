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
    'our heavy rows are not yet all ordered in weight where the sheet is silent': """
        v1.wt.b0.s00-01 v1.wt.b1000.s00-01 v1.wt.b1000.s04-05 v1.wt.b1000.s08-09 v1.wt.b1000.s09-10
        v1.wt.b10000.s00-01 v1.wt.b11000.s01-02 v1.wt.b11000.s09-10 v1.wt.b12000.s04-05 v1.wt.b12000.s05-06
        v1.wt.b13000.s01-02 v1.wt.b13000.s04-05 v1.wt.b13000.s05-06 v1.wt.b14000.s00-01 v1.wt.b2000.s08-09
        v1.wt.b3000.s00-01 v1.wt.b3000.s04-05 v1.wt.b3000.s08-09 v1.wt.b3000.s09-10 v1.wt.b4000.s00-01
        v1.wt.b4000.s01-02 v1.wt.b4000.s02-03 v1.wt.b4000.s04-05 v1.wt.b4000.s05-06 v1.wt.b4000.s08-09
        v1.wt.b5000.s00-01 v1.wt.b5000.s04-05 v1.wt.b5000.s05-06 v1.wt.b5000.s08-09 v1.wt.b5000.s09-10
        v1.wt.b6000.s01-02 v1.wt.b6000.s02-03 v1.wt.b6000.s04-05 v1.wt.b6000.s05-06 v1.wt.b7000.s00-01
        v1.wt.b7000.s02-03 v1.wt.b7000.s04-05 v1.wt.b7000.s05-06 v1.wt.b7000.s08-09 v1.wt.b8000.s00-01
        v1.wt.b8000.s04-05 v1.wt.b8000.s05-06 v1.wt.b9000.s00-01 v1.wt.b9000.s08-09
    """,
    'our heavy rows do not yet change smoothly enough with weight': """
        v1.bend.b1000.s3.t0 v1.bend.b1000.s3.t10 v1.bend.b1000.s3.t15 v1.bend.b1000.s3.t20 v1.bend.b1000.s3.t25
        v1.bend.b1000.s3.t30 v1.bend.b1000.s3.t35 v1.bend.b1000.s3.t40 v1.bend.b1000.s3.t45 v1.bend.b1000.s3.t5
        v1.bend.b1000.s3.t50 v1.bend.b1000.s4.t-5 v1.bend.b1000.s4.t0 v1.bend.b1000.s4.t10 v1.bend.b1000.s4.t15
        v1.bend.b1000.s4.t20 v1.bend.b1000.s4.t25 v1.bend.b1000.s4.t30 v1.bend.b1000.s4.t35 v1.bend.b1000.s4.t40
        v1.bend.b1000.s4.t45 v1.bend.b1000.s4.t5 v1.bend.b1000.s4.t50 v1.bend.b1000.s5.t-10
        v1.bend.b1000.s5.t-15 v1.bend.b1000.s5.t-20 v1.bend.b1000.s5.t-25 v1.bend.b1000.s5.t-30
        v1.bend.b1000.s5.t-35 v1.bend.b1000.s5.t-40 v1.bend.b1000.s5.t-45 v1.bend.b1000.s5.t-5
        v1.bend.b1000.s5.t-50 v1.bend.b1000.s5.t0 v1.bend.b1000.s5.t10 v1.bend.b1000.s5.t15 v1.bend.b1000.s5.t20
        v1.bend.b1000.s5.t25 v1.bend.b1000.s5.t5 v1.bend.b11000.s2.t15 v1.bend.b11000.s2.t20
        v1.bend.b11000.s2.t25 v1.bend.b11000.s2.t30 v1.bend.b11000.s2.t35 v1.bend.b11000.s2.t40
        v1.bend.b11000.s2.t45 v1.bend.b11000.s2.t50 v1.bend.b11000.s8.t45 v1.bend.b11000.s8.t50
        v1.bend.b12000.s5.t25 v1.bend.b12000.s5.t30 v1.bend.b12000.s5.t35 v1.bend.b12000.s5.t40
        v1.bend.b12000.s5.t45 v1.bend.b12000.s5.t50 v1.bend.b12000.s8.t-10 v1.bend.b12000.s8.t-15
        v1.bend.b12000.s8.t-20 v1.bend.b12000.s8.t-25 v1.bend.b12000.s8.t-30 v1.bend.b12000.s8.t-35
        v1.bend.b12000.s8.t-40 v1.bend.b12000.s8.t-45 v1.bend.b12000.s8.t-5 v1.bend.b12000.s8.t-50
        v1.bend.b12000.s8.t0 v1.bend.b12000.s8.t30 v1.bend.b12000.s8.t35 v1.bend.b12000.s8.t40
        v1.bend.b12000.s8.t45 v1.bend.b12000.s8.t5 v1.bend.b12000.s8.t50 v1.bend.b12000.s9.t45
        v1.bend.b12000.s9.t50 v1.bend.b13000.s2.t-5 v1.bend.b13000.s2.t0 v1.bend.b13000.s2.t10
        v1.bend.b13000.s2.t15 v1.bend.b13000.s2.t20 v1.bend.b13000.s2.t25 v1.bend.b13000.s2.t30
        v1.bend.b13000.s2.t35 v1.bend.b13000.s2.t40 v1.bend.b13000.s2.t45 v1.bend.b13000.s2.t5
        v1.bend.b13000.s2.t50 v1.bend.b13000.s6.t-10 v1.bend.b13000.s6.t-15 v1.bend.b13000.s6.t-20
        v1.bend.b13000.s6.t-5 v1.bend.b13000.s6.t0 v1.bend.b13000.s6.t10 v1.bend.b13000.s6.t15
        v1.bend.b13000.s6.t20 v1.bend.b13000.s6.t25 v1.bend.b13000.s6.t30 v1.bend.b13000.s6.t35
        v1.bend.b13000.s6.t40 v1.bend.b13000.s6.t45 v1.bend.b13000.s6.t5 v1.bend.b13000.s6.t50
        v1.bend.b13000.s7.t10 v1.bend.b13000.s7.t15 v1.bend.b13000.s7.t20 v1.bend.b13000.s7.t25
        v1.bend.b13000.s7.t30 v1.bend.b13000.s7.t35 v1.bend.b13000.s7.t40 v1.bend.b13000.s7.t45
        v1.bend.b13000.s7.t50 v1.bend.b14000.s1.t20 v1.bend.b14000.s1.t25 v1.bend.b14000.s1.t30
        v1.bend.b14000.s1.t35 v1.bend.b14000.s1.t40 v1.bend.b14000.s1.t45 v1.bend.b14000.s1.t50
        v1.bend.b14000.s9.t20 v1.bend.b14000.s9.t25 v1.bend.b14000.s9.t30 v1.bend.b14000.s9.t35
        v1.bend.b14000.s9.t40 v1.bend.b14000.s9.t45 v1.bend.b14000.s9.t50 v1.bend.b2000.s7.t-10
        v1.bend.b2000.s7.t-15 v1.bend.b2000.s7.t-20 v1.bend.b2000.s7.t-25 v1.bend.b2000.s7.t-30
        v1.bend.b2000.s7.t-35 v1.bend.b2000.s7.t-40 v1.bend.b2000.s7.t-45 v1.bend.b2000.s7.t-5
        v1.bend.b2000.s7.t-50 v1.bend.b2000.s7.t0 v1.bend.b2000.s7.t10 v1.bend.b2000.s7.t15 v1.bend.b2000.s7.t5
        v1.bend.b2000.s8.t-10 v1.bend.b2000.s8.t-15 v1.bend.b2000.s8.t-20 v1.bend.b2000.s8.t-25
        v1.bend.b2000.s8.t-30 v1.bend.b2000.s8.t-35 v1.bend.b2000.s8.t-40 v1.bend.b2000.s8.t-45
        v1.bend.b2000.s8.t-5 v1.bend.b2000.s8.t-50 v1.bend.b2000.s8.t0 v1.bend.b2000.s8.t10 v1.bend.b2000.s8.t15
        v1.bend.b2000.s8.t20 v1.bend.b2000.s8.t25 v1.bend.b2000.s8.t5 v1.bend.b3000.s3.t-10 v1.bend.b3000.s3.t-5
        v1.bend.b3000.s3.t0 v1.bend.b3000.s3.t10 v1.bend.b3000.s3.t15 v1.bend.b3000.s3.t20 v1.bend.b3000.s3.t25
        v1.bend.b3000.s3.t30 v1.bend.b3000.s3.t35 v1.bend.b3000.s3.t40 v1.bend.b3000.s3.t45 v1.bend.b3000.s3.t5
        v1.bend.b3000.s3.t50 v1.bend.b3000.s4.t-10 v1.bend.b3000.s4.t-5 v1.bend.b3000.s4.t0 v1.bend.b3000.s4.t10
        v1.bend.b3000.s4.t15 v1.bend.b3000.s4.t20 v1.bend.b3000.s4.t25 v1.bend.b3000.s4.t30 v1.bend.b3000.s4.t35
        v1.bend.b3000.s4.t40 v1.bend.b3000.s4.t45 v1.bend.b3000.s4.t5 v1.bend.b3000.s4.t50 v1.bend.b3000.s6.t45
        v1.bend.b3000.s6.t50 v1.bend.b3000.s7.t-10 v1.bend.b3000.s7.t-15 v1.bend.b3000.s7.t-20
        v1.bend.b3000.s7.t-25 v1.bend.b3000.s7.t-30 v1.bend.b3000.s7.t-35 v1.bend.b3000.s7.t-40
        v1.bend.b3000.s7.t-45 v1.bend.b3000.s7.t-5 v1.bend.b3000.s7.t-50 v1.bend.b3000.s7.t0
        v1.bend.b3000.s7.t10 v1.bend.b3000.s7.t15 v1.bend.b3000.s7.t5 v1.bend.b3000.s8.t-10
        v1.bend.b3000.s8.t-15 v1.bend.b3000.s8.t-20 v1.bend.b3000.s8.t-30 v1.bend.b3000.s8.t-35
        v1.bend.b3000.s8.t-40 v1.bend.b3000.s8.t-45 v1.bend.b3000.s8.t-5 v1.bend.b3000.s8.t-50
        v1.bend.b3000.s8.t0 v1.bend.b3000.s8.t10 v1.bend.b3000.s8.t15 v1.bend.b3000.s8.t20 v1.bend.b3000.s8.t25
        v1.bend.b3000.s8.t30 v1.bend.b3000.s8.t35 v1.bend.b3000.s8.t40 v1.bend.b3000.s8.t5 v1.bend.b4000.s3.t-10
        v1.bend.b4000.s3.t-15 v1.bend.b4000.s3.t-20 v1.bend.b4000.s3.t-25 v1.bend.b4000.s3.t-5
        v1.bend.b4000.s3.t0 v1.bend.b4000.s3.t10 v1.bend.b4000.s3.t15 v1.bend.b4000.s3.t20 v1.bend.b4000.s3.t25
        v1.bend.b4000.s3.t30 v1.bend.b4000.s3.t35 v1.bend.b4000.s3.t40 v1.bend.b4000.s3.t45 v1.bend.b4000.s3.t5
        v1.bend.b4000.s3.t50 v1.bend.b4000.s4.t-10 v1.bend.b4000.s4.t-15 v1.bend.b4000.s4.t-25
        v1.bend.b4000.s4.t-5 v1.bend.b4000.s4.t0 v1.bend.b4000.s4.t10 v1.bend.b4000.s4.t15 v1.bend.b4000.s4.t20
        v1.bend.b4000.s4.t25 v1.bend.b4000.s4.t30 v1.bend.b4000.s4.t45 v1.bend.b4000.s4.t5 v1.bend.b4000.s4.t50
        v1.bend.b4000.s7.t-10 v1.bend.b4000.s7.t-15 v1.bend.b4000.s7.t-20 v1.bend.b4000.s7.t-25
        v1.bend.b4000.s7.t-30 v1.bend.b4000.s7.t-35 v1.bend.b4000.s7.t-40 v1.bend.b4000.s7.t-45
        v1.bend.b4000.s7.t-5 v1.bend.b4000.s7.t-50 v1.bend.b4000.s7.t0 v1.bend.b4000.s7.t10 v1.bend.b4000.s7.t5
        v1.bend.b4000.s8.t-10 v1.bend.b4000.s8.t-15 v1.bend.b4000.s8.t-20 v1.bend.b4000.s8.t-25
        v1.bend.b4000.s8.t-30 v1.bend.b4000.s8.t-35 v1.bend.b4000.s8.t-40 v1.bend.b4000.s8.t-45
        v1.bend.b4000.s8.t-5 v1.bend.b4000.s8.t-50 v1.bend.b4000.s8.t0 v1.bend.b4000.s8.t10 v1.bend.b4000.s8.t15
        v1.bend.b4000.s8.t20 v1.bend.b4000.s8.t5 v1.bend.b5000.s6.t-10 v1.bend.b5000.s6.t-15
        v1.bend.b5000.s6.t-5 v1.bend.b5000.s6.t0 v1.bend.b5000.s6.t10 v1.bend.b5000.s6.t15 v1.bend.b5000.s6.t20
        v1.bend.b5000.s6.t25 v1.bend.b5000.s6.t30 v1.bend.b5000.s6.t35 v1.bend.b5000.s6.t40 v1.bend.b5000.s6.t45
        v1.bend.b5000.s6.t5 v1.bend.b5000.s6.t50 v1.bend.b5000.s7.t15 v1.bend.b5000.s7.t20 v1.bend.b5000.s7.t25
        v1.bend.b5000.s7.t30 v1.bend.b5000.s7.t35 v1.bend.b5000.s7.t40 v1.bend.b5000.s7.t45 v1.bend.b5000.s7.t50
        v1.bend.b5000.s8.t5 v1.bend.b6000.s3.t-10 v1.bend.b6000.s3.t-30 v1.bend.b6000.s3.t-35
        v1.bend.b6000.s3.t-45 v1.bend.b6000.s3.t-5 v1.bend.b6000.s3.t-50 v1.bend.b6000.s3.t0
        v1.bend.b6000.s3.t10 v1.bend.b6000.s3.t15 v1.bend.b6000.s3.t20 v1.bend.b6000.s3.t25 v1.bend.b6000.s3.t30
        v1.bend.b6000.s3.t35 v1.bend.b6000.s3.t40 v1.bend.b6000.s3.t45 v1.bend.b6000.s3.t5 v1.bend.b6000.s3.t50
        v1.bend.b6000.s4.t-10 v1.bend.b6000.s4.t-30 v1.bend.b6000.s4.t-45 v1.bend.b6000.s4.t-5
        v1.bend.b6000.s4.t0 v1.bend.b6000.s4.t10 v1.bend.b6000.s4.t15 v1.bend.b6000.s4.t20 v1.bend.b6000.s4.t25
        v1.bend.b6000.s4.t30 v1.bend.b6000.s4.t35 v1.bend.b6000.s4.t40 v1.bend.b6000.s4.t45 v1.bend.b6000.s4.t5
        v1.bend.b6000.s4.t50 v1.bend.b6000.s6.t-10 v1.bend.b6000.s6.t-15 v1.bend.b6000.s6.t-5
        v1.bend.b6000.s6.t0 v1.bend.b6000.s6.t10 v1.bend.b6000.s6.t15 v1.bend.b6000.s6.t20 v1.bend.b6000.s6.t25
        v1.bend.b6000.s6.t30 v1.bend.b6000.s6.t35 v1.bend.b6000.s6.t40 v1.bend.b6000.s6.t45 v1.bend.b6000.s6.t5
        v1.bend.b6000.s6.t50 v1.bend.b6000.s7.t10 v1.bend.b6000.s7.t15 v1.bend.b6000.s7.t20 v1.bend.b6000.s7.t25
        v1.bend.b6000.s7.t30 v1.bend.b6000.s7.t35 v1.bend.b7000.s4.t10 v1.bend.b7000.s4.t15 v1.bend.b7000.s4.t20
        v1.bend.b7000.s4.t25 v1.bend.b7000.s4.t30 v1.bend.b7000.s4.t35 v1.bend.b7000.s4.t40 v1.bend.b7000.s4.t45
        v1.bend.b7000.s4.t50 v1.bend.b7000.s6.t10 v1.bend.b7000.s6.t15 v1.bend.b7000.s6.t20 v1.bend.b7000.s6.t25
        v1.bend.b7000.s6.t30 v1.bend.b7000.s6.t35 v1.bend.b7000.s6.t40 v1.bend.b7000.s6.t45 v1.bend.b7000.s6.t50
        v1.bend.b7000.s7.t-10 v1.bend.b7000.s7.t-15 v1.bend.b7000.s7.t-20 v1.bend.b7000.s7.t-25
        v1.bend.b7000.s7.t-30 v1.bend.b7000.s7.t-35 v1.bend.b7000.s7.t-40 v1.bend.b7000.s7.t-45
        v1.bend.b7000.s7.t-5 v1.bend.b7000.s7.t-50 v1.bend.b7000.s7.t0 v1.bend.b7000.s7.t40 v1.bend.b7000.s7.t45
        v1.bend.b7000.s7.t50 v1.bend.b7000.s8.t-10 v1.bend.b7000.s8.t-15 v1.bend.b7000.s8.t-20
        v1.bend.b7000.s8.t-25 v1.bend.b7000.s8.t-30 v1.bend.b7000.s8.t-35 v1.bend.b7000.s8.t-40
        v1.bend.b7000.s8.t-45 v1.bend.b7000.s8.t-5 v1.bend.b7000.s8.t-50 v1.bend.b7000.s8.t0
        v1.bend.b7000.s8.t10 v1.bend.b7000.s8.t15 v1.bend.b7000.s8.t5 v1.bend.b8000.s3.t45 v1.bend.b8000.s3.t50
        v1.bend.b8000.s7.t-10 v1.bend.b8000.s7.t-15 v1.bend.b8000.s7.t-20 v1.bend.b8000.s7.t-25
        v1.bend.b8000.s7.t-30 v1.bend.b8000.s7.t-5 v1.bend.b8000.s7.t0 v1.bend.b8000.s7.t10 v1.bend.b8000.s7.t15
        v1.bend.b8000.s7.t20 v1.bend.b8000.s7.t25 v1.bend.b8000.s7.t30 v1.bend.b8000.s7.t35 v1.bend.b8000.s7.t40
        v1.bend.b8000.s7.t45 v1.bend.b8000.s7.t5 v1.bend.b8000.s7.t50 v1.bend.b8000.s8.t-10
        v1.bend.b8000.s8.t-15 v1.bend.b8000.s8.t-5 v1.bend.b8000.s8.t0 v1.bend.b8000.s8.t10 v1.bend.b8000.s8.t15
        v1.bend.b8000.s8.t20 v1.bend.b8000.s8.t25 v1.bend.b8000.s8.t30 v1.bend.b8000.s8.t35 v1.bend.b8000.s8.t40
        v1.bend.b8000.s8.t45 v1.bend.b8000.s8.t5 v1.bend.b8000.s8.t50 v1.bend.b8000.s9.t35 v1.bend.b8000.s9.t40
        v1.bend.b8000.s9.t45 v1.bend.b8000.s9.t50
    """,
    'our rows are not yet all at or below the shipped VR row': """
        v1.vrcap.b0.s14 v1.vrcap.b0.s15 v1.vrcap.b0.s2 v1.vrcap.b0.s3 v1.vrcap.b0.s4 v1.vrcap.b0.s5
        v1.vrcap.b0.s6 v1.vrcap.b0.s7 v1.vrcap.b0.s8 v1.vrcap.b0.s9 v1.vrcap.b1000.s10 v1.vrcap.b1000.s13
        v1.vrcap.b1000.s14 v1.vrcap.b1000.s2 v1.vrcap.b1000.s3 v1.vrcap.b1000.s4 v1.vrcap.b1000.s5
        v1.vrcap.b1000.s8 v1.vrcap.b1000.s9 v1.vrcap.b10000.s2 v1.vrcap.b10000.s3 v1.vrcap.b11000.s1
        v1.vrcap.b11000.s10 v1.vrcap.b11000.s2 v1.vrcap.b11000.s3 v1.vrcap.b12000.s10 v1.vrcap.b12000.s5
        v1.vrcap.b12000.s6 v1.vrcap.b12000.s7 v1.vrcap.b13000.s6 v1.vrcap.b14000.s6 v1.vrcap.b2000.s0
        v1.vrcap.b2000.s7 v1.vrcap.b3000.s1 v1.vrcap.b3000.s10 v1.vrcap.b3000.s13 v1.vrcap.b3000.s14
        v1.vrcap.b3000.s15 v1.vrcap.b3000.s2 v1.vrcap.b3000.s3 v1.vrcap.b3000.s5 v1.vrcap.b3000.s6
        v1.vrcap.b3000.s7 v1.vrcap.b3000.s9 v1.vrcap.b4000.s1 v1.vrcap.b4000.s15 v1.vrcap.b4000.s2
        v1.vrcap.b4000.s3 v1.vrcap.b4000.s6 v1.vrcap.b4000.s7 v1.vrcap.b4000.s9 v1.vrcap.b5000.s1
        v1.vrcap.b5000.s10 v1.vrcap.b5000.s15 v1.vrcap.b5000.s2 v1.vrcap.b5000.s3 v1.vrcap.b5000.s5
        v1.vrcap.b5000.s6 v1.vrcap.b5000.s9 v1.vrcap.b6000.s1 v1.vrcap.b6000.s2 v1.vrcap.b6000.s3
        v1.vrcap.b6000.s5 v1.vrcap.b6000.s6 v1.vrcap.b7000.s1 v1.vrcap.b7000.s10 v1.vrcap.b7000.s16
        v1.vrcap.b7000.s2 v1.vrcap.b7000.s3 v1.vrcap.b7000.s5 v1.vrcap.b7000.s6 v1.vrcap.b7000.s7
        v1.vrcap.b7000.s9 v1.vrcap.b8000.s1 v1.vrcap.b8000.s2 v1.vrcap.b8000.s5 v1.vrcap.b8000.s6
        v1.vrcap.b8000.s7 v1.vrcap.b9000.s1 v1.vrcap.b9000.s10 v1.vrcap.b9000.s9
    """,
}

PENDING = {sid: why for why, ids in _GROUPS.items() for sid in ids.split()}
