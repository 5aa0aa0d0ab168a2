"""The verifier: a chart's catalogue checked against its emitted table in
exact rational arithmetic (run), and the physical-sense report."""
