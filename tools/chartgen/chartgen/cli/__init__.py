"""The command line of the chart generator."""
