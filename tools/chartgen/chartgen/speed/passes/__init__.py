"""Passes of the speed designer: each changes the table in the way its name says."""
