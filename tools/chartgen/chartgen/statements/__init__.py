"""Statement kinds: what a catalogue may say about a table, and the checks of it."""
