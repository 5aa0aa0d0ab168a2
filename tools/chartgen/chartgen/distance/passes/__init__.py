"""Passes of the distance designer: each changes the table in the way its name says."""
