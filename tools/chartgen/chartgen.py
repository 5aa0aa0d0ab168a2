#!/usr/bin/env python3
"""Chart table generator: the command line `run` starts (its verbs are in chartgen.cli)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from chartgen.cli import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
