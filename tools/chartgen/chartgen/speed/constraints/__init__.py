"""Constraints of the speed designer's band programs, by the family of statements they hold."""
