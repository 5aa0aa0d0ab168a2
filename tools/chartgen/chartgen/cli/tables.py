"""The verbs that make a chart's catalogue from its data sheet and its table from the catalogue."""
import importlib
import os

from ..statements import catalogue, physical_sense
from ..core import emit
from .verbs import Verb


def write_catalogue(args, argv):
    mod = importlib.import_module("charts." + args.chart)
    doc = "\n".join(open(p, encoding="utf-8").read() for p in args.sheets)
    from ..distance.passes import lay_within_sense
    # the chart's physical sense, where its descriptor asks for it, and the statements it marks pending
    cat = physical_sense.add(lay_within_sense.marked(mod.build(doc)))
    catalogue.save(cat)
    print("%s: %d statements" % (cat["chart"], len(cat["statements"])))
    return 0


def generate(args, argv):
    done = []
    for chart in args.charts:  # a pair's design is made once a run: every chart of it written from that one
        cat = catalogue.load(chart)
        mod = importlib.import_module("charts." + chart)
        done.append((cat, mod.generate(cat)))
    for cat, pieces in done:  # written once every chart is designed, so none reads another's new table
        path = emit.write(cat, pieces, "tools/chartgen/run generate %s" % cat["chart"])
        print("wrote %s" % os.path.relpath(path, catalogue.REPO))
    return 0


CATALOGUE = Verb("catalogue", write_catalogue)
CATALOGUE.add_argument("chart")
CATALOGUE.add_argument("sheets", nargs="+")

GENERATE = Verb("generate", generate)
GENERATE.add_argument("charts", nargs="+")

VERBS = (CATALOGUE, GENERATE)
