"""The generic statement kinds on the small table the chart proof uses
(tests/support/chart_kinds_cases.json): each statement holds as written and
the same statement with one figure changed does not, in the verifier too."""
import json
import os
from fractions import Fraction as F

from . import catalogue, verify

CASES = os.path.join(catalogue.REPO, "tests", "support", "chart_kinds_cases.json")


def _table(chart):
    return verify.Table.of({c: ([F(b) for b in d["bp"]], [[F(x) for x in p] for p in d["pieces"]])
                            for c, d in chart.items()})


class _Procedures:
    """plain and same give x*y, off_above_1 adds 1e-12 where x > 1."""

    @staticmethod
    def models(tab):
        def plain(inp):
            return {"x": inp["x"] * inp["y"]}
        return {"plain": plain, "same": plain,
                "off_above_1": lambda inp: {"x": plain(inp)["x"] + (F(1, 10 ** 12) if inp["x"] > 1 else 0)}}


def run():
    with open(CASES, encoding="utf-8") as f:
        doc = json.load(f)
    tab = _table(doc["curves"])
    tab.others["other"] = _table(doc["other"])
    passed = failed = 0
    for c in doc["cases"]:
        held = verify.check(c["holds"], tab, _Procedures)[0]
        found = not verify.check(c["changed"], tab, _Procedures)[0]
        if held and found:
            passed += 1
        else:
            failed += 1
            print("  FAILS %s: %s" % (c["name"], "does not hold as written" if not held else "change not found"))
    print("%d passed, %d failed" % (passed, failed))
    return failed
