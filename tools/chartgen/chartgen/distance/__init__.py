"""The distance-chart designer: a joint fit of every row with pinned
statements, rows redrawn on the decimal lattice, and the passes after it."""
