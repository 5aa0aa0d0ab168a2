"""Pins of the distance designer's joint fit, by the statements they hold."""
