"""Tables of other charts as a design reads them: shipped, or frozen at a commit.

A design's `like` charts shape its rows; where a like chart is itself made
again, the designs shaped by it would change with it. A like entry written
"CHART@COMMIT" reads that chart's table as it was committed at COMMIT (the
chart's descriptor as it is today: its bands, rows and curve names), so a
design keeps its seed, and so its table, whatever the chart ships since.
A plain "CHART" reads the shipped table, as before.

    like=["LOW@<commit>", "HIGH@<commit>"]

The table is read with `git show COMMIT:PATH` from the repository the tool
runs in (the commit must be in its history) and kept in a file of the
system's temporary directory for the run."""
import copy
import os
import subprocess
import tempfile

from ..statements import catalogue
from ..core import descriptor, table


def like_descriptor(name):
    """The descriptor of a like entry: the chart's own, reading its table at the named commit if one is."""
    chart, _, ref = name.partition("@")
    d = descriptor.load(chart)
    if not ref:
        return d
    frozen = copy.copy(d)
    frozen.chart = name  # its own key wherever tables are kept by chart
    frozen.output = file_at_commit(ref, d.output)
    return frozen


def file_at_commit(ref, output):
    """A file holding the table at `output` as committed at `ref`."""
    path = os.path.join(tempfile.gettempdir(), "chartgen-frozen", ref, output)
    if not os.path.exists(path):
        got = subprocess.run(["git", "-C", catalogue.REPO, "show", "%s:%s" % (ref, output)],
                             capture_output=True, text=True)
        if got.returncode:
            raise ValueError("no table %s at commit %s: %s" % (output, ref, got.stderr.strip()))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".part", "w", encoding="utf-8") as f:
            f.write(got.stdout)
        os.replace(path + ".part", path)
    return path


def shipped_table(chart):
    """The chart's shipped table with the curves it reads from the charts it shares (as the verifier reads it)."""
    return table.chart_table(catalogue.load(chart), descriptor.load(chart))
