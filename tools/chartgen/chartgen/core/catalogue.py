"""Catalogue files: one JSON document per chart (docs/catalogues.md gives the format)."""
import json
import os

from . import descriptor

HERE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REPO = os.path.dirname(os.path.dirname(HERE))


def path(chart):
    return os.path.join(HERE, "catalogue", chart + ".json")


def load(chart, known=None):
    """The chart's catalogue, checked (`check`)."""
    with open(path(chart), encoding="utf-8") as f:
        cat = json.load(f)
    check(cat, known)
    return cat


def save(cat, known=None):
    check(cat, known)
    with open(path(cat["chart"]), "w", encoding="utf-8") as f:
        json.dump(cat, f, indent=1, ensure_ascii=False)
        f.write("\n")


def check(cat, known=None):
    """Raises ValueError on the first statement of an unknown kind (`known`:
    the kind names; None checks no kind), a duplicate id or one without a
    source, then on a shape of a curve no array holds."""
    ids = set()
    for s in cat["statements"]:
        if known is not None and s["kind"] not in known:
            raise ValueError("unknown kind %s" % s["kind"])
        if s["id"] in ids:
            raise ValueError("duplicate id %s" % s["id"])
        if "source" not in s:
            raise ValueError("no source in %s" % s["id"])
        ids.add(s["id"])
    # a chart whose breakpoints are designed has its shapes only once designed
    held = {c for g in cat["groups"] for c in g["curves"]}
    for s in cat["statements"]:
        if s["kind"] == "shape" and s["curve"] not in held and not s.get("conflict"):
            raise ValueError("shape of %s, a curve no array holds" % s["curve"])


def shapes(cat):
    """{curve: shape statement} of the chart's layout (a known conflict, another chart's rows read otherwise, is
    none of it)."""
    return {s["curve"]: s for s in cat["statements"] if s["kind"] == "shape" and not s.get("conflict")}


class Builder:
    """Collects statements while a chart module reads its data sheet."""

    def __init__(self, chart, description, output, variable="T"):
        self.cat = {"chart": chart, "description": description, "output": output,
                    "variable": variable, "groups": [], "statements": []}

    @classmethod
    def for_chart(cls, chart):
        """A builder laid out by the chart's descriptor: its table file, its
        arrays and curves, the charts whose curves it reads."""
        desc = descriptor.load(chart)
        b = cls(chart, desc.description, desc.output, desc.variable)
        for name, curves, comment in desc.groups():
            b.group(name, curves, comment)
        if desc.shared:
            b.cat["shared"] = list(desc.shared)
        b.descriptor = desc
        return b

    def add(self, kind, sid, source, **kw):
        s = {"id": sid, "kind": kind, "source": source}
        s.update(kw)
        self.cat["statements"].append(s)
        return s

    def group(self, name, curves, comment=""):
        self.cat["groups"].append({"name": name, "curves": list(curves), "comment": comment})
