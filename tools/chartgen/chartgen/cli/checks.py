"""The verbs that check tables and write nothing: the catalogues' statements on the tables, the
statement kinds on the proof's small table, and the rows against physical sense."""
from fractions import Fraction

from ..statements import catalogue
from ..verify import verifier
from .verbs import Verb


def verify_charts(args, argv):
    bad = 0  # a pending statement or a known conflict that does not hold fails nothing
    for chart in args.charts:
        held, total, failing = verifier.run(chart, args.v)
        bad += failing
    return 1 if bad else 0


def run_selftest(args, argv):
    from .. import selftest
    return 1 if selftest.run() else 0


def report_sense(args, argv):
    from ..verify import sense_report
    over = args.over
    for chart in args.charts:
        own = sense_report.against(chart)  # the chart's own sense statements, where its catalogue has them
        if own or any(".sense." in s["id"] for s in catalogue.load(chart)["statements"]):
            print("\n".join(own) or "%s: every row as its sense statements ask" % chart)
            continue
        for line in sense_report.report(chart, over or Fraction(60)) + sense_report.inversions(chart, over or Fraction(100)):
            print(line)
    return 0


VERIFY = Verb("verify", verify_charts)
VERIFY.add_argument("charts", nargs="+")
VERIFY.add_argument("-v", action="store_true")

SELFTEST = Verb("selftest", run_selftest)

SENSE = Verb("sense", report_sense)
SENSE.add_argument("charts", nargs="+")
SENSE.add_argument("--over", type=Fraction)

VERBS = (VERIFY, SELFTEST, SENSE)
