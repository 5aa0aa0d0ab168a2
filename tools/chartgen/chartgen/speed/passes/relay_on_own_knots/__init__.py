"""Rows laid again on their own knots: the integer program that cuts each free row again into
pieces through its knots (program), its counts, end lines and options, and the cut kept only if better."""
