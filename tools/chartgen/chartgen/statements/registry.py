"""The one registry of statement kinds: what a catalogue may say about a
table, each kind with its check.

A check takes the table (core.table.Table, exact rationals) and the
statement, and returns (holds, detail); a kind that reads the chart's whole
procedures takes the chart's models too. A statement names its curves
itself (no check knows a chart's bands, rows or names); a statement about
another chart's curves names that chart in `chart`, and the table of that
chart is read through `tab.other(chart)`. The kinds are defined by family
(pieces, values, orders, across, falls, counts, census), each family a
module that registers its kinds with `@kind` when it is imported
(`statements.known` imports them all). tests/support/chart_kinds.cpp holds
the same kinds for the C++ proof."""
from dataclasses import dataclass
from typing import Callable


@dataclass(frozen=True)
class Kind:
    name: str  # as catalogues write it
    check: Callable  # (tab, s) -> (holds, detail); (tab, s, models) where needs_models
    family: str  # the defining module: pieces, values, orders, across, falls, counts or census
    needs_models: bool = False  # reads the chart's whole procedures (models(tab))

    def __call__(self, *args):
        """The check itself, for callers that hold the kind as they held its check."""
        return self.check(*args)


KINDS = {}  # {name: Kind}, every family's kinds once its module is imported


def kind(name, needs_models=False):
    """Registers the decorated check as the kind `name` of its module's family."""
    def register(fn):
        KINDS[name] = Kind(name, fn, fn.__module__.rsplit(".", 1)[-1], needs_models)
        return fn
    return register
