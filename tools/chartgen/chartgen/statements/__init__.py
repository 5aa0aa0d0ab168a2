"""Statements: what a catalogue may say about a table. The kinds and their
checks by family, in one registry; catalogues loaded with their kinds
checked; the statements a chart takes from another chart's relations, from
its mirrored statements and from its physical sense; the entry models."""
