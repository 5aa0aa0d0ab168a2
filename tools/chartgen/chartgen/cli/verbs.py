"""A verb of the command line: its arguments, read by argparse, and what it runs."""
import argparse


class UsageError(Exception):
    """The words after a verb are not what it takes: the usage text is printed and the run exits 2."""


class Verb(argparse.ArgumentParser):
    """The arguments of one verb, taken in any order (a chart after an option as well as before it);
    `run(args, argv)` does what it says, argv being the command line as typed (verb first), from
    which some verbs write the command into the tables they write.

    There is no -h: a word the verb does not know, a flag written short or a missing argument is a
    usage error, as is calling `error` from `run`."""

    def __init__(self, name, run):
        super().__init__(prog="run " + name, add_help=False, allow_abbrev=False)
        self.name, self.run = name, run

    def error(self, message):
        raise UsageError(message)

    def parse(self, words):
        return self.parse_intermixed_args(words)
