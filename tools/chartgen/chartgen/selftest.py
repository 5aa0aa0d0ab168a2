"""The generic statement kinds on the small table the chart proof uses
(tests/support/chart_kinds_cases.json): each statement holds as written and
the same statement with one figure changed does not, in the verifier too."""
import json
import os
from fractions import Fraction as F

from .statements import catalogue, entry_models
from .core import table, poly
from .verify import verifier

CASES = os.path.join(catalogue.REPO, "tests", "support", "chart_kinds_cases.json")


def _table(chart):
    tab = table.Table.of({c: ([F(b) for b in d["bp"]], [[F(x) for x in p] for p in d["pieces"]])
                           for c, d in chart.items()})
    tab.below = {c for c, d in chart.items() if d.get("below")}  # tested from the top
    return tab


class _Rows0To1000:
    """The layout of the chart procedure rows_0_1000: bands 0 and 1000 of 17
    weight rows, every slot of band 0 the curve rises, of band 1000 level."""
    bands, shared_bands, slots = [0, 1000], [], list(range(17))
    row_values = [35650, 35450, 35000] + list(range(34000, 20000, -1000))

    @staticmethod
    def curve(band, slot):
        return "rises" if band == 0 else "level"


class _Procedures:
    """plain and same give x*y, off_above_1 adds 1e-12 where x > 1;
    rows_0_1000 is a chart procedure."""

    @staticmethod
    def models(tab):
        def plain(inp):
            return {"x": inp["x"] * inp["y"]}
        return {"plain": plain, "same": plain,
                "off_above_1": lambda inp: {"x": plain(inp)["x"] + (F(1, 10 ** 12) if inp["x"] > 1 else 0)},
                "rows_0_1000": entry_models.chart_procedure(tab, _Rows0To1000)}


def run():
    with open(CASES, encoding="utf-8") as f:
        doc = json.load(f)
    tab = _table(doc["curves"])
    tab.others["other"] = _table(doc["other"])
    passed = failed = 0
    for c in doc["cases"]:
        held = verifier.check(c["holds"], tab, _Procedures)[0]
        found = not verifier.check(c["changed"], tab, _Procedures)[0]
        if held and found:
            passed += 1
        else:
            failed += 1
            print("  FAILS %s: %s" % (c["name"], "does not hold as written" if not held else "change not found"))
    parts = [_relations, _seeds, _cells, _pieceforms, _examples, _laid_over, _pieces_on, _kept_unions, _stated_turns,
             _band_frames, _band_frames_merged, _band_frames_tops, _weights_across_turns, _turn_pieces,
             _end_lines_at_fit, _below_knots, _ordered_end_lines, _shape_degrees, _span_degrees, _fall_caps,
             _lowered_stated_lines, _monotone_together, _monotone_turns, _dip_knots, _derived, _census_degrees_apart]
    parts += [_listed_cubic_c1]
    if _solver():
        parts += [_sense_lay, _relay_keeps, _neighbour_pieces, _knot_ramps_on, _ramp_spans, _derived_unions,
                  _unequal_elsewhere,
                  _allow_whole, _spreads]
    else:
        print("  skipped sense-lay on a small pair, the cut keeping rows laid for sense, a row taking its "
              "neighbour's piece over, steep ramps only where listed, ramps within their listed spans, shared "
              "rows breaking where the derived chart's union does and rows equal only on their listed "
              "stretches, a spread of several rows: their programs need numpy and scipy (tools/chartgen/setup)")
    bad = sum(part() for part in parts)
    print("%d passed, %d failed" % (passed + len(parts) - bad, failed + bad))
    return failed + bad


def _solver():
    """Whether numpy and scipy, which the linear programs of the designers need, are installed."""
    try:
        import numpy, scipy.optimize  # noqa: F401
    except ImportError:
        return False
    return True


def _relations():
    """Bounds on our cells from another chart's stated values and its
    relation to us: the rule's bounds, an exact place's own, an equal place,
    a curve-wide exception widening the rule, a conflict binding nothing."""
    from .statements.catalogue import Builder
    from .statements import relations
    rule = {"kind": "cross_between", "chart": "ours", "curves": ["a", ["b", "bb"]], "lo": "0", "hi": "10",
            "step": "5", "min": "0", "max": "15", "tol": "0.004",
            "outside": [{"curve": "a", "x": "5", "min": "-3", "max": "-1"}, {"curve": "b", "min": "-22"}],
            "equal": [{"curve": "a", "x": "10"}], "source": "rule"}
    narrow = dict(rule, lo="0", hi="0", min="1", max="14", outside=[], equal=[], source="narrow")
    off = dict(narrow, conflict="gives way", min="9", max="9", source="off")
    vals = [{"kind": "value", "curve": c, "x": x, "value": v, "source": "v"}
            for c, x, v in (("a", "0", "100"), ("a", "5", "100"), ("a", "10", "100"), ("b", "5", "100"),
                            ("a", "7", "100"), ("c", "0", "100"))]
    b = Builder("ours", "", "", "T")
    got = {(s["curve"], s["lo"]): (s.get("min"), s.get("max")) for s in relations.bounds_from(
        b, {"chart": "theirs", "statements": [rule, narrow, off] + vals}, "w")}
    want = {("a", "0"): ("100.996", "114.004"), ("a", "5"): ("96.996", "99.004"), ("a", "10"): ("99.996", "100.004"),
            ("bb", "5"): ("77.996", None)}
    if got != want:
        print("  FAILS relation bounds: %s" % got)
        return 1
    return _floors()


def _floors():
    """Least values of a chart kept at or below ours, as our least values:
    over the piece of its band union around the cell, cut to our relation's
    stretch; none where we do not keep it below us, none from a max alone."""
    from .statements.catalogue import Builder
    from .statements import relations
    rule = {"kind": "cross_between", "chart": "low", "curves": ["a", "c"], "lo": "0", "hi": "20", "step": "5",
            "min": "0", "max": "15", "tol": "0.004", "source": "rule"}
    vals = [{"kind": "value", "curve": c, "x": x, "value": "100", "source": "v"}
            for c, x in (("a", "5"), ("a", "20"), ("c", "5"))]
    low = {"chart": "low", "statements": [{"kind": "census", "curves": ["a", "c"], "bp_union": ["0", "10", "30"]}]}
    b = Builder("ours", "", "", "T")
    b.add("cross_order", "cap.a", "a", chart="low", side="above", curve="a", lo="-50", hi="25", closed=False)
    got = {s["id"]: (s["lo"], s["hi"], s["min"]) for s in relations.floors_through(
        b, {"chart": "theirs", "statements": [rule] + vals}, low, "f")}
    want = {"f.a.t5": ("0", "10", "99.996"), "f.a.t20": ("10", "25", "99.996")}
    if got != want:
        print("  FAILS floors through a lower chart: %s" % got)
        return 1
    return 0


def _band_frames():
    """Rows' breakpoints chosen from a band's union where the sheet gives the
    fewest and most breakpoints for the whole chart only: the band's pieces as
    its census counts them, every breakpoint of the union used, and no row
    ending at a stated least last breakpoint but the named one."""
    from .distance.fit.breakpoints_by_band import census_shapes
    rows = ["a", "b", "c", "d"]
    cat = {"chart": "t", "statements": [
        {"kind": "census", "curves": rows, "bp_union": ["-10", "0", "10", "20", "30"], "pieces": 19},
        {"kind": "shape", "curve": "a", "bp": ["-10", "0"]},
        {"kind": "last_breakpoint_range", "curves": rows, "min": "0", "max": "30", "min_at": ["a"]}]}
    shapes = {s["curve"]: [F(x) for x in s["bp"]] for s in census_shapes(cat, "LowFirst", bp_count=[2, 5])}
    ok = sorted(shapes) == ["b", "c", "d"] and sum(len(bp) + 1 for bp in shapes.values()) == 19 - 3 and \
        all(bp[-1] > 0 for bp in shapes.values()) and {F(30)} <= {x for bp in shapes.values() for x in bp}
    if not ok:
        print("  FAILS rows' breakpoints by band from the chart's counts: %s" % shapes)
        return 1
    return 0


def _band_frames_merged():
    """A band census counting one polynomial across a breakpoint as one
    piece: the rows get a piece more for each tied place on them, and every
    row keeps the census's required breakpoints."""
    from .distance.fit.breakpoints_by_band import census_shapes
    rows = ["a", "b", "c"]
    cat = {"chart": "t", "statements": [
        {"kind": "census", "curves": rows, "bp_union": ["-10", "0", "10", "20", "30"], "pieces": 12,
         "merge_equal": True, "bp_required": ["-10", "0"]},
        {"kind": "same_polynomial", "curves": rows, "at": [["b", "-10"], ["c", "0"]]}]}
    try:
        shapes = {s["curve"]: [F(x) for x in s["bp"]] for s in census_shapes(cat, "LowFirst", bp_count=[2, 5])}
    except (KeyError, ValueError) as e:
        print("  FAILS rows' breakpoints by band with tied places counted once: %r" % e)
        return 1
    ok = sum(len(bp) + 1 for bp in shapes.values()) == 12 + 2 and all({F(-10), F(0)} <= set(bp)
                                                                       for bp in shapes.values())
    if not ok:
        print("  FAILS rows' breakpoints by band with tied places counted once: %s" % shapes)
        return 1
    return 0


def _seeds():
    """A chart seeded from its shipped table writes it back byte for byte
    from the literals read out of it (the rows other designs read as like)."""
    import tempfile
    from .core import descriptor, emit
    from .distance import seeded
    for name in sorted(os.listdir(os.path.dirname(descriptor.path("x")))):
        chart = name[:-len(".json")]
        if not seeded.wanted([chart]):
            continue
        shipped = open(os.path.join(catalogue.REPO, descriptor.load(chart).output), encoding="utf-8").read()
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "table.inc")
            emit.write(dict(catalogue.load(chart), output=out), seeded.literals(chart),
                       "tools/chartgen/run generate %s" % chart)
            again = open(out, encoding="utf-8").read()
        if again != shipped:
            print("  FAILS %s: the shipped literals do not write its table back" % chart)
            return 1
    return 0


def _cells():
    """Each speed chart's band program reads a cell of a dip, bump, bend or
    cubic step as the piece it then writes there: at every tenth of every
    cell of every element of its vocabulary, the cell's value less its
    start knot is that piece's rise from the cell's start (to the cubic's
    rounded coefficients). A row's orders and bounds between the whole
    knots are only as good as this."""
    from .core import descriptor, poly
    from .speed import band_program
    for name in sorted(os.listdir(os.path.dirname(descriptor.path("x")))):
        chart = name[:-len(".json")]
        desc = descriptor.load(chart)
        if not desc.data.get("vocabulary") or not os.path.exists(catalogue.path(chart)):
            continue
        d = band_program.Designer(desc, catalogue.load(chart), {})
        spans = dict(d.dip_letters, **{L: d.cubic_span for L in {d.cubic_letter, d.cubic_letter.lower()}
                                       if L + "a" in d.kinds or L == d.cubic_letter})
        a = F(-10)
        for letter, span in sorted(spans.items()):
            p = d._element(letter, a, 0)
            for j in range(int(span / d.step)):
                s = a + d.step * j
                for k in range(1, 10):
                    x = s + d.step * k / 10
                    off = F(d.phi(letter + "abc"[j], s, x)) - (poly.peval(p, x) - poly.peval(p, s))
                    if abs(off) > F(1, 10 ** 4):
                        print("  FAILS %s: cell %s%s read %.5f kt off its piece at %s" % (
                            chart, letter, "abc"[j], float(off), float(x)))
                        return 1
    return 0


def _pieceforms():
    """Lines counted by their place as the speed designer reads them: the end
    lines offered are level, the off-grid ramps and the last-piece forms'
    slopes; the inner forms' slopes of whole knots a cell that are no ramp are
    cell kinds, with their count; the last forms of a slope alone are counts;
    a pending statement binds nothing."""
    from .speed.constraints import counts_by_form as pf

    class Desc:
        @staticmethod
        def curves():
            return ["a", "b"]
    last = {"kind": "piece_forms", "curves": ["a", "b"], "degree": 1, "select": {"position": "last"},
            "forms": [{"match": {"c1": ["0.2", "-0.2"]}, "count": 5},
                      {"match": {"c1": ["0.33333", "-0.33333"]}, "lo": "45", "count": 2}]}
    inner = dict(last, select={"position": "inner"}, forms=[{"match": {"c1": ["0.2", "-0.2"]}, "count": 7},
                                                            {"match": {"c1": ["0.4", "-0.4", "0.3"]}, "count": 3}])
    cat = {"statements": [last, inner, dict(last, forms=[{"match": {"c1": "0.6"}, "count": 1}], pending="not yet")]}
    offered = [F(0), F(1, 5), F(-1, 5), F(2, 5), F(33333, 100000), ("off", F(47), 1)]
    got = (pf.tail_slopes(cat, Desc, offered), pf.inner(cat, Desc, F(5), {F(1, 5), F(-1, 5)}), pf.forms(cat, Desc))
    want = ([F(0), F(1, 5), F(-1, 5), F(33333, 100000), ("off", F(47), 1)], {F(2, 5): 3, F(-2, 5): 3},
            [({"degree": 1, "match": {"c1": ["0.2", "-0.2"]}, "hi": None, "count": 5}, 5)])
    if got != want:
        print("  FAILS lines counted by their place: %s" % (got,))
        return 1
    return 0


def _pieces_on():
    """A row stated over a stretch is read by the band program as its knots,
    a level over the whole stretch and the end piece's slope where the stretch
    has no end: 150 + 0.2·T from 30 degC upward is 156, 157, 158 at 30, 35,
    40 and a last piece of slope 0.2; 153 below -40 is 153 at -50, -45, -40,
    level there and a level first piece. Without the vocabulary's key, or on
    a pending statement, nothing is added."""
    from .speed.constraints import values as speed_values

    class Desc:
        data = {"grid": {"from": -50, "to": 40, "step": 5}, "vocabulary": {"pieces_on": {}}}
    line = {"id": "a.on", "kind": "piece_on", "curve": "a", "lo": "30", "hi": None, "coefs": {"c0": "150", "c1": "0.2"}}
    level = {"id": "b.on", "kind": "piece_on", "curve": "b", "lo": None, "hi": "-40", "coefs": {"c0": "153"}}
    cat = {"statements": [line, level, dict(line, id="c.on", curve="c", pending="not yet")]}
    got = speed_values.with_pieces_on(Desc, cat, lambda *a: None)["statements"][3:]
    seen = sorted((s["kind"], s["curve"], s.get("x") or s.get("end") or s["lo"],
                   s.get("value") or s.get("slope") or s["min"]) for s in got)
    want = sorted([("value", "a", "30", "156"), ("value", "a", "35", "157"), ("value", "a", "40", "158"),
                   ("end_slope", "a", "last", "0.2"), ("value", "b", "-50", "153"), ("value", "b", "-45", "153"),
                   ("value", "b", "-40", "153"), ("range", "b", "-55", "153"), ("end_slope", "b", "first", "0")])
    # with middles and open ends: a bounded line also at its cells' middles, no stretch held at its upper end
    Desc.data = {"grid": Desc.data["grid"], "vocabulary": {"pieces_on": {"middles": True, "open_ends": True}}}
    ramp = {"id": "d.on", "kind": "piece_on", "curve": "d", "lo": "15", "hi": "25", "coefs": {"c0": "129", "c1": "-0.2"}}
    both = speed_values.with_pieces_on(Desc, {"statements": [ramp, level]}, lambda *a: None)["statements"][2:]
    seen_both = sorted((s["curve"], s.get("x") or s.get("end") or s["hi"], s.get("value") or s.get("slope") or s["max"])
                       for s in both)
    want_both = sorted([("d", "15", "126"), ("d", "17.5", "125.5"), ("d", "20", "125"), ("d", "22.5", "124.5"),
                        ("b", "-50", "153"), ("b", "-45", "153"), ("b", "-40.5", "153"), ("b", "first", "0")])
    Desc.data = {"grid": Desc.data["grid"]}
    if seen != want or seen_both != want_both or speed_values.with_pieces_on(Desc, cat, lambda *a: None) is not cat:
        print("  FAILS rows stated over a stretch: %s / %s" % (seen, seen_both))
        return 1
    return 0


def _derived():
    """A derived chart is the other chart's rows with its spans laid from its
    own stated pieces, equal neighbours one piece: a row 152 below -5, a ramp
    to 153 at 0, 153 to 5, a ramp to 154 at 10 and 154 on, with the span
    [-5, 10) stated as 152 on [-5, 0), 152 + 0.2·T on [0, 5) and 153 + 0.1·T
    on [5, 10), becomes 152 below 0, then the two lines, and 154 from 10;
    the breakpoint at -5 goes. A row with no span is copied as it is, and a
    span its stated pieces leave open is refused."""
    from .speed import derived
    z = [F(0)] * 4
    row = ([F(-5), F(0), F(5), F(10)], [[F(152)] + z, [F(153), F(1, 5)] + z[:3], [F(153)] + z,
                                         [F(152), F(1, 5)] + z[:3], [F(154)] + z])

    class Desc:
        data = {"derived": {"from": "base"}}

        @staticmethod
        def curves():
            return ["a", "b"]
    st = [{"kind": "same_curves", "chart": "base", "curves": [["a", "a"], ["b", "b"]],
           "spans": [{"curve": "a", "lo": "-5", "hi": "10"}]},
          {"kind": "piece_on", "curve": "a", "lo": "-5", "hi": "0", "coefs": {"c0": "152"}},
          {"kind": "piece_on", "curve": "a", "lo": "0", "hi": "5", "coefs": {"c0": "152", "c1": "0.2"}},
          {"kind": "piece_between", "curve": "a", "lo": "5", "hi": "10", "coefs": {"c0": "153", "c1": "0.1"}}]
    got = derived.derive(Desc, {"statements": st}, {"a": row, "b": row})
    want = ([F(0), F(5), F(10)], [[F(152)] + z, [F(152), F(1, 5)] + z[:3], [F(153), F(1, 10)] + z[:3],
                                  [F(154)] + z])
    try:
        derived.derive(Desc, {"statements": st[:2] + st[3:]}, {"a": row, "b": row})
        refused = False
    except ValueError:
        refused = True
    if got["a"] != want or got["b"] != (row[0], row[1]) or not refused:
        print("  FAILS a derived chart's spans: %s" % (got["a"],))
        return 1
    return 0


def _kept_unions():
    """A band's census pending for its counts still gives the design its
    breakpoint union (and nothing else); a census that is not pending adds
    nothing, and neither does a vocabulary without the key."""
    from .speed.constraints import values as speed_values

    class Desc:
        data = {"vocabulary": {"kept_unions": {}}}
    counted = {"id": "b0", "kind": "census", "curves": ["a"], "bp_union": ["10", "15"], "degrees": {"0": 3},
               "pending": "a count"}
    held = dict(counted, id="b1", curves=["b"])
    del held["pending"]
    cat = {"statements": [counted, held]}
    got = speed_values.with_kept_unions(Desc, cat, lambda *a: None)["statements"][2:]
    Desc.data = {}
    if got != [{"id": "b0.union", "kind": "census", "source": "b0: its breakpoint union", "curves": ["a"],
                "bp_union": ["10", "15"]}] or speed_values.with_kept_unions(Desc, cat, lambda *a: None) is not cat:
        print("  FAILS a pending census's union kept: %s" % got)
        return 1
    return 0


def _examples():
    """A stated example coefficient of a cubic that no piece holds is laid
    on a cubic through whole knots by one inner knot (its ends kept): 116,
    117, 117, 118 kt over 15 degC (cubic term 0.002666667) to 116, 116, 117,
    118 (-0.001333333); nothing is laid where the band would then miss more,
    and a row that holds it is given back."""
    from .speed.passes import lay_example_constants_on_end_lines

    class Desc:
        bands, slots, sum_order = [0], [0, 1], "LowFirst"
        data = {"grid": {"from": -50, "to": 45, "step": 5}, "precision": {"c0": 4, "c1": 5, "c2": 9, "c3": 9},
                "vocabulary": {"cubic": {"c1_decimals": 5, "c3_decimals": 9}}}

        @staticmethod
        def curve(b, sl):
            return "s%d" % sl

        @staticmethod
        def curves():
            return ["s0", "s1"]
    cubic = [F(103), F("2.43333"), F("-0.14"), F("0.002666667"), F(0)]
    seed = {"s0": ([F(10), F(25)], [[F(116)] + [F(0)] * 4, cubic, [F(118)] + [F(0)] * 4]),
            "s1": ([F(0)], [[F(100)] + [F(0)] * 4, [F(101)] + [F(0)] * 4])}
    cat = {"statements": [{"kind": "coef_examples", "coef": "c3", "values": ["-0.001333333"]}]}
    quiet = lambda *a: None
    got = lay_example_constants_on_end_lines.lay(Desc, cat, seed, lambda cat, rows, curves, order: [], quiet)
    p = got["s0"][1][1]
    knots = [poly.peval(p, F(x)) for x in (10, 15, 20, 25)]
    if p[3] != F("-0.001333333") or [round(k) for k in knots] != [116, 116, 117, 118] or \
            max(abs(k - round(k)) for k in knots) > F(1, 10 ** 4) or got["s1"] != seed["s1"]:
        print("  FAILS example cubic term laid: %s through %s" % ([str(c) for c in p], [float(k) for k in knots]))
        return 1
    worse = lambda cat, rows, curves, order: [("x", "")] * sum(rows[c] != seed[c] for c in curves if c in rows)
    if lay_example_constants_on_end_lines.lay(Desc, cat, seed, worse, quiet) != seed or \
            lay_example_constants_on_end_lines.lay(Desc, cat, got, worse, quiet) != got:
        print("  FAILS example cubic term: laid where the band misses more, or not given back")
        return 1
    return 0


def _stated_turns():
    """The design's copy of a catalogue gains what the band program reads for
    a listed turning piece (a quadratic dipping to 111.975 kt at 15.5 degC
    between 115 and 114 kt on [10, 20]: 136 - 3.1 T + 0.1 T^2; a cubic on
    [-15, 0] from 116 to 113 kt turning at -3.54503 degC to 111.848 kt: 113 +
    0.7 T + 0.12 T^2 + 0.004 T^3), a stated difference of two rows (combos at
    its start, every grid temperature and cell middle, and its end) and a
    stated inversion (orders both ways and its excess at its place; the
    heavier row's order over the lighter ends at a stated onset of the two
    rows from which the lighter one passes for good); a turning piece no
    polynomial of the chart's decimals meets is left out."""
    from .speed.constraints import stated_turns

    class Desc:
        data = {"grid": {"from": -50, "to": 45, "step": 5}, "precision": {"c0": 5, "c1": 5, "c2": 5, "c3": 6}}
    turns = {"kind": "extrema", "tol": "0.0005", "t_tol": "0.000005", "listed": [
        ["q", "10", "20", "minimum", "15.5", "111.975", ["115", "114"]],
        ["k", "-15", "0", "minimum", "-3.54503", "111.848", ["116", "113"]],
        ["x", "0", "10", "minimum", "5", "90", ["100", "120"]]]}
    cat = {"chart": "c", "statements": [
        turns, {"kind": "piece_span", "curve": "k", "lo": "-15", "hi": "0", "degree": 3},
        {"kind": "difference_is", "id": "d", "source": "", "a": "q", "b": "k", "lo": "43.33", "hi": "55",
         "coefs": {"c0": "-26", "c1": "0.6"}, "tol": "0"},
        {"kind": "inversion", "id": "i", "source": "", "upper": "k", "lower": "q", "range": ["-50", "-25"],
         "lo": "-50", "hi": "-25", "diff": "1", "at": "-30", "tol": "0.0001"},
        {"kind": "inversion", "id": "j", "source": "", "upper": "p", "lower": "r", "range": ["-50", "55"],
         "lo": "-35", "hi": "-30", "diff": "0.125", "tol": "0.0001"},
        {"kind": "onset_crossing", "id": "o", "over": "r", "under": "p", "at": "0", "side": "above", "lo": "-50",
         "hi": "55", "tol": "0"}]}
    got = stated_turns.with_stated_turns(Desc, cat, lambda *a: None)["statements"][len(cat["statements"]):]
    fixed = {s["curve"]: s["coefs"] for s in got if s["kind"] == "piece_between"}
    combos = sorted(F(s["terms"][0]["x"]) for s in got if s["kind"] == "combo" and s["id"].startswith("d."))
    orders = sorted((s["upper"], s["lo"], s["hi"]) for s in got if s["kind"] == "order")
    want = {"q": {"c0": "136", "c1": "-3.1", "c2": "0.1"}, "k": {"c0": "113", "c1": "0.7", "c2": "0.12", "c3": "0.004"}}
    if fixed != want or combos != [F("43.33"), F(45), F(55)] or \
            orders != [("p", "-30", "0"), ("p", "-50", "-35"), ("q", "-50", "-25"), ("r", "-35", "-30")] or not any(s["id"] == "i.at" for s in got):
        print("  FAILS stated turns: %s, combos at %s, orders %s" % (fixed, [str(x) for x in combos], orders))
        return 1
    return 0


def _weights_across_turns():
    """A speed chart's weight order over listed turning pieces (`turns`): a
    heavy row's dip to 116 kt at -20 degC and a row two slots lighter turning
    at 118 kt at -25 degC part by 1.5 kt at -22.5 degC and are still 1 kt
    apart at -20 degC, so the pairs between are free on to -15 degC, each by
    the neighbour bound of 1.125 kt, and the 1.5 kt is the bound across the
    three rows (`forced`)."""
    from .statements import physical_sense

    class Desc:
        bands, slots = [0], [0, 1, 2]
        data = {"grid": {"from": -50, "to": 45, "step": 5}, "vocabulary": {"ramp": 1, "knot_ramps": [4]}}

        @staticmethod
        def curve(band, slot):
            return "b%05d.s%02d" % (band, slot)
    cat = {"chart": "c", "statements": [
        {"kind": "extrema", "id": "t", "listed": [["b00000.s00", "-25", "-15", "minimum", "-20", "116", ["117", "117"]],
                                                  ["b00000.s02", "-30", "-20", "maximum", "-25", "118", ["117", "117"]]]}]
        + [{"kind": "value", "id": "v%d" % k, "curve": "b00000.s%02d" % k, "x": "-30", "value": "117"} for k in range(3)]}
    key = {"window": ["-50", "55"], "most": True, "turns": True, "neighbour_most": {"0": "1.125"}}
    got = physical_sense.statement(cat, Desc, key)
    spans = sorted((e["pair"][0], e["from"], e.get("to"), e.get("most")) for e in got["exceptions"])
    forced = [(f["pair"], f["most"]) for f in got.get("forced", []) if f["pair"] == ["b00000.s00", "b00000.s02"]]
    if spans != [("b00000.s00", "-30", "-15", "1.125"), ("b00000.s01", "-30", "-15", "1.125")] or \
            forced != [(["b00000.s00", "b00000.s02"], "1.5")]:
        print("  FAILS weight order across turning pieces: %s, forced %s" % (spans, forced))
        return 1
    return 0


def _laid_over():
    """Pieces stated by where they apply laid over a fitted table: a first
    piece, a piece between two breakpoints and a last piece each replace the
    one fitted there, every other piece and curve as fitted; a pending or
    conflicting statement lays nothing, a piece at no place of the curve
    stops the design."""
    from .core import pinned_fit
    shape = {"kind": "shape", "curve": "a", "bp": ["0", "10", "20"], "degrees": [0, 1, 1, 0]}
    piece = lambda kind, v, **kw: dict({"kind": kind, "id": "%s.%s" % (kind, v), "curve": "a", "coefs": {"c0": v}},
                                       **kw)
    stated = [shape, piece("end_piece", "1", applies="T<0"), piece("piece_between", "2", lo="10", hi="20"),
              piece("end_piece", "3", applies="T>=20"), piece("end_piece", "4", applies="T<0", pending="later"),
              piece("piece_between", "5", lo="0", hi="10", conflict="another")]
    fitted = {"a": [{"c0": "7"}, {"c0": "8"}, {"c0": "9"}, {"c0": "6"}], "b": [{"c0": "5"}]}
    got = pinned_fit.laid_over({"statements": stated}, fitted)
    if got != {"a": [{"c0": "1"}, {"c0": "8"}, {"c0": "2"}, {"c0": "3"}], "b": [{"c0": "5"}]} or \
            fitted["a"][0] != {"c0": "7"}:
        print("  FAILS pieces laid over a fitted table: %s" % got)
        return 1
    for off in (piece("piece_between", "6", lo="0", hi="20"), piece("end_piece", "7", applies="T>=10")):
        try:
            pinned_fit.laid_over({"statements": [shape, off]}, fitted)
        except ValueError:
            continue
        print("  FAILS a piece at no place of the curve laid: %s" % off["id"])
        return 1
    return 0


def _sense_lay():
    """Two bands of two weight rows laid again within sense: the light row of band 0 dips 12.5 ft between
    0 and 10 degC and is stated at 10 degC, the heavy row of band 1000 lies up to 30 ft below band 0's from
    about 25 degC; laid, every row rises, each band lies on or above the band beneath and each heavy row
    above the light one, the stated value holds, and breakpoints, degrees and steps stay."""
    from .core import descriptor
    from .distance.passes import lay_within_sense
    lines = {  # (c0, c1, c2) below 0, from 0 to 10, from 10 degC
        "b00000.s00": [(1000, 10, 0), (1000, 10, F(1, 10)), (990, 12, 0)],
        "b00000.s01": [(890, 8, 0), (900, -5, F(1, 2)), (850, 5, 0)],
        "b01000.s00": [(1050, 10, 0), (1050, 8, F(1, 10)), (1040, 10, 0)],
        "b01000.s01": [(950, 8, 0), (950, 8, F(1, 10)), (950, 9, 0)]}
    rows = {c: ([F(0), F(10)], [[F(v) for v in p] + [F(0), F(0)] for p in pcs]) for c, pcs in lines.items()}
    desc = descriptor.Descriptor({"chart": "t", "description": "", "output": "", "variable": "T", "sections": [],
                                  "rows": {"kind": "weight", "slots": [0, 1], "values": [30000, 25000]},
                                  "sets": [], "sum_order": "HighFirst", "bands": [0, 1000],
                                  "precision": {"c0": 7, "c1": 7, "c2": 9},
                                  "sense": {"window": ["-10", "40"], "over": "25"}})
    stated = {"id": "t.value.b01000.s00", "kind": "value", "source": "band 0, slot 1 at 10 degC", "curve": "b00000.s01",
              "x": "10", "value": "900", "tol": "0.0005"}
    new, moved = lay_within_sense.lay([{"chart": "t", "statements": [stated]}], [desc], rows, table.Table.of(rows),
                               log=lambda *a: None)
    tab = table.Table.of({c: (rows[c][0], new[c]) for c in new})
    xs = [F(k, 8) for k in range(-80, 441)]
    bad = []
    for c in new:
        if any(tab(c, b) > tab(c, a) + F(1, 10 ** 6) for a, b in zip(xs[1:], xs)):
            bad.append("%s falls" % c)
        if [poly.degree(p) for p in new[c]] != [poly.degree(p) for p in rows[c][1]]:
            bad.append("%s changed a degree" % c)
        for i, b in enumerate(rows[c][0]):
            if poly.peval(new[c][i + 1], b) - poly.peval(new[c][i], b) != \
                    poly.peval(rows[c][1][i + 1], b) - poly.peval(rows[c][1][i], b):
                bad.append("%s stepped at %s" % (c, b))
    for up, low in (("b01000.s00", "b00000.s00"), ("b01000.s01", "b00000.s01"),
                    ("b00000.s00", "b00000.s01"), ("b01000.s00", "b01000.s01")):
        if any(tab(up, x) < tab(low, x) - F(1, 100) for x in xs):
            bad.append("%s below %s" % (up, low))
    if abs(tab("b00000.s01", 10) - 900) > F(5, 10000):
        bad.append("the stated value moved")
    if bad or not moved:
        print("  FAILS sense-lay on a small pair: %s" % ("; ".join(bad) or "nothing laid"))
        return 1
    return 0


def _relay_keeps():
    """The cut through the rows' knots on one band of two rows: the heavy row's
    quadratic from 0 to 10 degC is cut into two lines through its knots (100,
    101 and 103 kt at 0, 5 and 10 degC), as the stated pieces by degree ask;
    with it or the light row beside it named in `relay.keep` (laid for sense)
    the table comes back as it was, and a line naming no row of the chart
    stops the cut."""
    from .core import descriptor
    from .speed.passes.relay_on_own_knots import program
    rows = {"b00000.s00": ([F(0), F(10)], [[F(100), 0, 0, 0, 0], [F(100), F(1, 10), F(1, 50), 0, 0],
                                            [F(100), F(3, 10), 0, 0, 0]]),
            "b00000.s01": ([F(5)], [[F(90), 0, 0, 0, 0], [F(89), F(1, 5), 0, 0, 0]])}
    rows = {c: (bp, [[F(x) for x in p] for p in pcs]) for c, (bp, pcs) in rows.items()}
    cat = {"chart": "t", "statements": [{"id": "t.census", "kind": "census", "source": "band 0",
                                         "curves": sorted(rows), "bp_union": ["0", "5", "10"],
                                         "degrees": {"0": 2, "1": 4}, "pending": "not met yet"}]}

    def desc(keep):
        relay = {"quadratics": [{"span": 10, "c2": ["0.02"]}], **({"keep": keep} if keep else {})}
        return {"chart": "t", "description": "", "output": "", "variable": "T", "sections": [], "bands": [0],
                "rows": {"kind": "weight", "slots": [0, 1], "values": [30000, 25000]},
                "sets": [{"curve": "b{band:05d}.s{slot:02d}", "group": "G{band}"}], "sum_order": "LowFirst",
                "grid": {"from": -10, "to": 20, "step": 5}, "precision": {"c0": 7, "c1": 7, "c2": 9},
                "vocabulary": {"relay": relay}}

    def cut(keep):  # the cut reads the chart's descriptor by its name too: one written for it alone
        import tempfile
        here = descriptor.HERE
        with tempfile.TemporaryDirectory() as d:
            os.mkdir(os.path.join(d, "descriptors"))
            with open(os.path.join(d, "descriptors", "t.json"), "w", encoding="utf-8") as f:
                json.dump(desc(keep), f)
            descriptor.HERE = d
            try:
                return program.relay(descriptor.load("t"), cat, dict(rows), log=lambda *a: None, time_limit=30)
            finally:
                descriptor.HERE = here
    bad = []
    got = cut(None)["b00000.s00"]
    if got[0] != [0, 5, 10] or [poly.degree(p) for p in got[1]] != [0, 1, 1, 1]:
        bad.append("the quadratic not cut into lines: %s" % (got,))
    for line in ("altitude=0 weight=30000", "altitude=0 weight=25000..26000"):  # the row, or the row beside it
        got = cut({"why": "laid for sense", "rows": [line]})
        if got != rows:
            bad.append("cut again with %s kept: %s" % (line, got))
    try:
        cut({"why": "", "rows": ["altitude=0 weight=31000"]})
        bad.append("a line naming no row taken")
    except ValueError:
        pass
    if bad:
        print("  FAILS the cut keeping rows laid for sense: %s" % "; ".join(bad))
        return 1
    return 0


def _neighbour_pieces():
    """A band designed in turn above a designed band whose row dips 2 kt
    (a quadratic from -5 to 5 degC, 98 kt at 0 degC, no cell of the
    vocabulary): the row above, stated 98 kt at 0 degC and no lower than the
    row beneath, has no cells that reach it (its one dip is 1 kt deep, its
    only breakpoints -5 and 5), so its program finds no rows; with
    `neighbour_pieces` it takes the dip over and holds both."""
    from .core import descriptor
    from .core import table as core_table
    from .speed.band_program import Designer
    from .speed.passes import design_bands_in_turn
    from .verify import verifier

    def desc(opt):
        voc = {"knot_grid": 5, "ramp": 1, "orders_exact": True,
               "cubic": {"span": 15, "d": 375, "e": 60, "c1_decimals": 5, "c3_decimals": 9, "cells": "S"},
               "dips": [{"span": 10, "depth": "1", "cells": "Q"}], **({"neighbour_pieces": {}} if opt else {})}
        return descriptor.Descriptor({
            "chart": "t", "description": "", "output": "", "variable": "T", "sections": [], "bands": [0, 1000],
            "rows": {"kind": "weight", "slots": [0], "values": [30000]},
            "sets": [{"curve": "b{band:05d}.s{slot:02d}", "group": "G{band}"}], "sum_order": "HighFirst",
            "grid": {"from": -10, "to": 10, "step": 5}, "precision": {"c0": 5, "c1": 5, "c2": 9}, "vocabulary": voc})
    level = lambda v: [F(v), F(0), F(0), F(0), F(0)]
    rows = {"b00000.s00": ([F(-5), F(5)], [level(100), [F(98), F(0), F(2, 25), F(0), F(0)], level(100)]),
            "b01000.s00": ([], [level(101)])}
    cat = {"chart": "t", "statements": [
        {"id": "t.census", "kind": "census", "source": "band 1000", "curves": ["b01000.s00"], "bp_union": ["-5", "5"]},
        {"id": "t.value.b01000.s00", "kind": "value", "source": "band 1000 at 0 degC", "curve": "b01000.s00", "x": "0",
         "value": "98", "tol": "0.005"},
        {"id": "t.order", "kind": "order", "source": "band 1000 not below band 0", "upper": "b01000.s00",
         "lower": "b00000.s00", "lo": "-10", "hi": "10", "margin": "0"}]}
    bad = []
    mine = design_bands_in_turn.for_band(cat, desc(False), 1000, [], dict(rows))
    if Designer(desc(False), mine, dict(rows)).band(1000, time_limit=30)[0] is not None:
        bad.append("the band's own cells reach the dip")
    got = design_bands_in_turn.design(desc(True), cat, dict(rows), [1000], 30, lambda *a: None)
    tab = core_table.Table.of(got)
    missed = [s["id"] for s in cat["statements"][1:] if not verifier.check(s, tab, None)[0]]
    if missed or got["b01000.s00"][1][1] != rows["b00000.s00"][1][1]:
        bad.append("the dip not taken over (%s): %s" % (", ".join(missed), got["b01000.s00"]))
    if bad:
        print("  FAILS a row taking its neighbour's piece over: %s" % "; ".join(bad))
        return 1
    return 0


def _speed_desc(bands, slots, grid, voc):
    """A small speed chart's descriptor: weight rows 30000 lb down by 1000 lb."""
    from .core import descriptor
    return descriptor.Descriptor({
        "chart": "t", "description": "", "output": "", "variable": "T", "sections": [], "bands": bands,
        "rows": {"kind": "weight", "slots": list(range(slots)), "values": [30000 - 1000 * k for k in range(slots)]},
        "sets": [{"curve": "b{band:05d}.s{slot:02d}", "group": "G{band}"}], "sum_order": "HighFirst",
        "grid": {"from": grid[0], "to": grid[1], "step": 5}, "precision": {"c0": 5, "c1": 5, "c2": 9},
        "vocabulary": dict({"knot_grid": 5, "ramp": 1, "orders_exact": True,
                            "cubic": {"span": 15, "d": 375, "e": 60, "c1_decimals": 5, "c3_decimals": 9, "cells": "S"},
                            "dips": [{"span": 10, "depth": "1", "cells": "Q"}]}, **voc)})


def _listed_cubic_c1():
    """A cubic step starts only where every list of the row's cubics' linear
    coefficients allows (`listed_cubic_c1`): from -40 degC its c1 is 8.43333,
    which the list leaves out, unless the list names that start with it; from
    -35 degC (6.03333) it is listed; without the key every start is a cell."""
    from .speed.band_program import Designer
    listed = {"id": "t.c1", "kind": "coef_set", "source": "", "curves": ["b00000.s00", "b00000.s01"], "coef": "c1",
              "min_degree": 3, "values": ["0.03333", "6.03333"],
              "except": [{"curve": "b00000.s01", "from": "-40", "value": "8.43333"}]}
    cat = {"chart": "t", "statements": [listed]}
    def starts(on, c):
        d = Designer(_speed_desc([0], 2, (-45, 0), {"listed_cubic_c1": True} if on else {}), cat, {})
        d.max_degree = None  # as a band with no census of degrees sets it
        return [x for x in (-40, -35) if d._element_ok(c, "S", F(x))]
    got = {(on, c): starts(on, c) for on in (True, False) for c in ("b00000.s00", "b00000.s01")}
    want = {(True, "b00000.s00"): [-35], (True, "b00000.s01"): [-40, -35],
            (False, "b00000.s00"): [-40, -35], (False, "b00000.s01"): [-40, -35]}
    if got != want:
        print("  FAILS cubic steps from listed linear coefficients: %s" % got)
        return 1
    return 0


def _ramp_spans():
    """A row stated 100 kt at -10 degC and 98 kt at 5 and 10 degC, seeded
    falling 1 kt a cell from -10 to 0 degC (one falling line over 10 degC),
    where the census lists the fall over 5 degC only: with `ramp_spans` the
    design falls over -10 to -5 and 0 to 5 degC, level between; without the
    key it keeps the seed's fall over 10 degC."""
    from .core import table as core_table
    from .speed.band_program import Designer
    from .statements import census as census_kind  # noqa: F401  (the kind registered)
    from .verify import verifier
    level = lambda v: [F(v), F(0), F(0), F(0), F(0)]
    line = lambda c0, c1: [F(c0), F(c1), F(0), F(0), F(0)]
    seed = {"b00000.s00": ([F(-10), F(0)], [level(100), line(98, F(-1, 5)), level(98)]),
            "b00000.s01": ([F(-10), F(-5), F(0), F(5)], [level(90), line(88, F(-1, 5)), level(89),
                                                         line(89, F(-1, 5)), level(88)])}
    curves = sorted(seed)
    cat = {"chart": "t", "statements": [
        {"id": "t.census", "kind": "census", "source": "", "curves": curves, "bp_union": ["-10", "-5", "0", "5"],
         "inner_linear": {"ramps": [["0.2", "5"], ["0.2", "10"], ["-0.2", "5"]]}}] + [
        {"id": "t.v%d" % i, "kind": "value", "source": "", "curve": c, "x": str(x), "value": str(v), "tol": "0.005"}
        for i, (c, x, v) in enumerate([("b00000.s00", -10, 100), ("b00000.s00", 5, 98), ("b00000.s00", 10, 98)]
                                      + [("b00000.s01", x, v) for x, v in ((-10, 90), (-5, 89), (0, 89), (5, 88))])]}
    got = {}
    for on in (True, False):
        rows = Designer(_speed_desc([0], 2, (-10, 10), {"ramp_spans": True} if on else {}), cat,
                        dict(seed)).band(0, time_limit=30)[0]
        got[on] = rows and verifier.check(cat["statements"][0], core_table.Table.of(rows), None)[0]
    if got != {True: True, False: False}:
        print("  FAILS ramps within the spans listed for their direction: %s" % got)
        return 1
    return 0


def _two_rows(seed, statements, voc, on, cat_extra=None):
    """Band 0 of a two-row speed chart on -10 .. 10 degC designed from `seed`
    under `statements` (values as (curve, x, v)), its breakpoint union -5, 0
    and 5 degC, with the vocabulary keys `voc` or without."""
    from .speed.band_program import Designer
    curves = sorted(seed)
    cat = {"chart": "t", "statements": [
        {"id": "t.census", "kind": "census", "source": "", "curves": curves, "bp_union": ["-5", "0", "5"]}] + [
        {"id": "t.v%d" % i, "kind": "value", "source": "", "curve": c, "x": str(x), "value": str(v), "tol": "0.005"}
        for i, (c, x, v) in enumerate(statements)] + list(cat_extra or [])}
    d = Designer(_speed_desc([0], 2, (-10, 10), voc if on else {}), cat, dict(seed))
    if cat_extra is not None:
        d.derived_catalogues = lambda name: cat_extra[0]["derived"]
    return d.band(0, time_limit=30)[0]


_LEVEL = lambda v: [F(v), F(0), F(0), F(0), F(0)]
_LINE = lambda c0: [F(c0), F(1, 5), F(0), F(0), F(0)]


def _derived_unions():
    """A row a derived chart shares, seeded rising 1 kt from -5 to 0 degC
    (100 kt at -10 degC and 101 kt at 5 degC stated), where that chart's
    union is 0 and 5 degC: with `derived_unions` it rises from 0 to 5 degC
    instead; without the key it keeps the seed's breakpoint at -5 degC."""
    seed = {"b00000.s00": ([F(-5), F(0)], [_LEVEL(100), _LINE(101), _LEVEL(101)]),
            "b00000.s01": ([F(-5), F(0), F(5)], [_LEVEL(90), _LINE(91), [F(91), F(-1, 5), F(0), F(0), F(0)],
                                                   _LEVEL(90)])}
    values = [("b00000.s00", -10, 100), ("b00000.s00", 5, 101),
              ("b00000.s01", -5, 90), ("b00000.s01", 0, 91), ("b00000.s01", 5, 90), ("b00000.s01", 10, 90)]
    derived = {"chart": "d", "statements": [
        {"id": "d.same", "kind": "same_curves", "source": "", "chart": "t",
         "curves": [["b00000.s00", "b00000.s00"], ["b00000.s01", "b00000.s01"]], "spans": []},
        {"id": "d.census", "kind": "census", "source": "", "curves": ["b00000.s00"], "bp_union": ["0", "5"],
         "pending": "its counts"}]}
    # the derived catalogue rides on an extra statement the band program does not read
    extra = [{"id": "t.note", "kind": "note", "source": "", "derived": derived}]
    got = {on: _two_rows(seed, values, {"derived_unions": ["d"]}, on, extra) for on in (True, False)}
    bps = {on: rows and [float(x) for x in rows["b00000.s00"][0]] for on, rows in got.items()}
    if bps != {True: [0.0, 5.0], False: [-5.0, 0.0]}:
        print("  FAILS a shared row breaking only where the derived chart's union does: %s" % bps)
        return 1
    return 0


def _unequal_elsewhere():
    """Two rows listed equal up to -5 degC only, seeded equal up to 5 degC
    (the lighter one then rising 0.2 kt per degC), 101 kt at 5 degC stated
    of the heavier and 102 kt at 10 degC of the lighter: with
    `equal_stretches` they part at -5 degC and hold the kind; without the key
    the seed stays, equal over -5 to 5 degC."""
    from .core import table as core_table
    from .verify import verifier
    a, b = "b00000.s00", "b00000.s01"
    seed = {a: ([F(-5), F(0)], [_LEVEL(100), _LINE(101), _LEVEL(101)]),
            b: ([F(-5), F(0), F(5)], [_LEVEL(100), _LINE(101), _LEVEL(101), _LINE(100)])}
    values = [(a, -10, 100), (a, 5, 101), (b, -10, 100), (b, 10, 102)]
    equal = {"id": "t.equal", "kind": "equal_stretches", "source": "", "pairs": [[a, b]], "lo": "-55", "hi": "55",
             "tol": "0.0002", "stretches": [{"pair": [a, b], "from": None, "to": "-5"}], "complete": True}
    got = {}
    for on in (True, False):
        rows = _two_rows(seed, values, {"equal_stretches": True}, on, [equal])
        got[on] = rows and verifier.check(equal, core_table.Table.of(rows), None)[0]
    if got != {True: True, False: False}:
        print("  FAILS two rows equal only on their listed stretches: %s" % got)
        return 1
    return 0


def _knot_ramps_on():
    """Steep ramps only where listed (`knot_ramps_on`): a row stated 100 kt
    at 0 degC and 96 kt at 5 degC needs the vocabulary's 4-kt fall over that
    cell. Listed on that cell the band is designed through both values; listed
    on another stretch only, the cell offers no such fall and the band has no
    rows; and no cell outside the listed stretch holds the steep kind, while
    the 2-kt rise, which no entry names, is offered on every cell."""
    from .core import descriptor
    from .speed.band_program import Designer

    def desc(on):
        voc = {"knot_grid": 5, "ramp": 1, "orders_exact": True, "knot_ramps": [-4, 2],
               "cubic": {"span": 15, "d": 375, "e": 60, "c1_decimals": 5, "c3_decimals": 9, "cells": "S"},
               "dips": [{"span": 10, "depth": "1", "cells": "Q"}],
               "knot_ramps_on": [{"bands": [0], "slots": [0], "lo": on[0], "hi": on[1], "ramps": [-4]}]}
        return descriptor.Descriptor({
            "chart": "t", "description": "", "output": "", "variable": "T", "sections": [], "bands": [0],
            "rows": {"kind": "weight", "slots": [0], "values": [30000]},
            "sets": [{"curve": "b{band:05d}.s{slot:02d}", "group": "G{band}"}], "sum_order": "HighFirst",
            "grid": {"from": -10, "to": 15, "step": 5}, "precision": {"c0": 5, "c1": 5, "c2": 9}, "vocabulary": voc})
    cat = {"chart": "t", "statements": [
        {"id": "t.census", "kind": "census", "source": "band 0", "curves": ["b00000.s00"],
         "bp_union": ["-10", "-5", "0", "5", "10", "15"]}] + [
        {"id": "t.value.%s" % x, "kind": "value", "source": "band 0 at %s degC" % x, "curve": "b00000.s00", "x": x,
         "value": v, "tol": "0.005"} for x, v in (("0", "100"), ("5", "96"))]}
    seed = {"b00000.s00": ([], [[F(100), F(0), F(0), F(0), F(0)]])}
    bad = []
    d = Designer(desc(("0", "5")), cat, dict(seed))
    got = d.band(0, time_limit=30)[0]
    if got is None:
        bad.append("no rows where the fall is listed")
    else:
        tab = table.Table.of(got)
        if tab("b00000.s00", F(0)) != 100 or tab("b00000.s00", F(5)) != 96:
            bad.append("the stated values missed: %s" % got)
        steep = [k for c, ks in d.rv["b00000.s00"]["K"].items() for k in ks if k == "V-4" and d.xs[c - 1] != 0]
        if steep:
            bad.append("a steep cell outside the listed stretch")
        if any("V+2" not in ks for ks in d.rv["b00000.s00"]["K"].values()):
            bad.append("the rise no entry names left out of a cell")
    if Designer(desc(("-10", "0")), cat, dict(seed)).band(0, time_limit=30)[0] is not None:
        bad.append("the fall offered where it is not listed")
    if bad:
        print("  FAILS steep ramps only where listed: %s" % "; ".join(bad))
        return 1
    return 0


def _allow_whole():
    """A lighter row stated 1 kt above its heavier neighbour at 0 degC, the
    sheet bounding such a reversal by 1.5 kt (`pair_order` with `allow`): the
    band program holds half of `allow` (the rounding of written coefficients),
    so it finds no rows; with the vocabulary's `allow_whole` it holds the
    whole bound and lays both rows."""
    from .core import descriptor
    from .speed.band_program import Designer

    def desc(opt):
        voc = {"knot_grid": 5, "ramp": 1, "orders_exact": True,
               "cubic": {"span": 15, "d": 375, "e": 60, "c1_decimals": 5, "c3_decimals": 9, "cells": "S"},
               "dips": [{"span": 10, "depth": "1", "cells": "Q"}], **({"allow_whole": True} if opt else {})}
        return descriptor.Descriptor({
            "chart": "t", "description": "", "output": "", "variable": "T", "sections": [], "bands": [0],
            "rows": {"kind": "weight", "slots": [0, 1], "values": [30000, 29000]},
            "sets": [{"curve": "b{band:05d}.s{slot:02d}", "group": "G{band}"}], "sum_order": "HighFirst",
            "grid": {"from": -10, "to": 10, "step": 5}, "precision": {"c0": 5, "c1": 5, "c2": 9}, "vocabulary": voc})
    cat = {"chart": "t", "statements": [
        {"id": "t.census", "kind": "census", "source": "band 0", "curves": ["b00000.s00", "b00000.s01"],
         "bp_union": ["-5", "5"]},
        {"id": "t.value.s00", "kind": "value", "source": "heavier at 0 degC", "curve": "b00000.s00", "x": "0",
         "value": "100", "tol": "0.005"},
        {"id": "t.value.s01", "kind": "value", "source": "lighter at 0 degC", "curve": "b00000.s01", "x": "0",
         "value": "101", "tol": "0.005"},
        {"id": "t.order", "kind": "pair_order", "source": "a lighter row at most 1.5 kt above its heavier neighbour",
         "pairs": [["b00000.s00", "b00000.s01"]], "lo": "-10", "hi": "10", "tol": "0", "allow": "1.5",
         "exceptions": []}]}
    bad = []
    if Designer(desc(False), cat, {}).band(0, time_limit=30)[0] is not None:
        bad.append("half the bound holds the stated reversal")
    got = Designer(desc(True), cat, {}).band(0, time_limit=30)[0]
    if got is None:
        bad.append("the whole bound lays no rows")
    if bad:
        print("  FAILS a stated bound on a reversal held whole: %s" % "; ".join(bad))
        return 1
    return 0


def _census_degrees_apart():
    """With the descriptor's `census_degrees_apart` a band's pieces by degree
    are a census of their own, pending for the key's reason: the band's
    census keeps its union, pieces and highest degree, the band program's
    statements hold no pieces by degree, and `verify` still checks them (a
    row of two levels holds "0: 2" and misses "0: 1, 1: 1"). Without the key the
    band's census holds them, as before."""
    from .core import descriptor
    from .core.catalogue import Builder
    from .speed import geometry
    from .statements.from_sheet import census as from_sheet_census

    def built(extra):
        b = Builder("t", "", "")
        b.descriptor = descriptor.Descriptor(dict({
            "chart": "t", "description": "", "output": "", "variable": "T", "sections": [], "bands": [0],
            "rows": {"kind": "weight", "slots": [0], "values": [30000]},
            "sets": [{"curve": "b{band:05d}.s{slot:02d}", "group": "G{band}"}], "sum_order": "LowFirst",
            "grid": {"from": -10, "to": 15, "step": 5}, "precision": {"c0": 5}}, **extra))
        from_sheet_census.census(b, ("(a)", ["Band", "OAT breakpoints", "Pieces", "Degrees (count)"],
                                     [["0", "0", "2", "0: 2"]]))
        return b.cat
    bad = []
    plain, apart = built({}), built({"census_degrees_apart": "a count"})
    if [s.get("degrees") for s in plain["statements"] if s["kind"] == "census"] != [{"0": 2}]:
        bad.append("without the key: %s" % plain["statements"])
    main = [s for s in apart["statements"] if s["id"] == "t.census.b0"]
    own = [s for s in apart["statements"] if s["id"] == "t.census.b0.degrees"]
    if not main or "degrees" in main[0] or main[0].get("pieces") != 2 or main[0].get("max_degree") != 0:
        bad.append("the band's census: %s" % main)
    if not own or own[0].get("pending") != "a count" or own[0].get("degrees") != {"0": 2}:
        bad.append("its pieces by degree: %s" % own)
    else:
        st = geometry.Statements(apart, ["b00000.s00"])
        if any("degrees" in s for s in st.by.get("census", [])):
            bad.append("the band program reads the pieces by degree")
        tab = table.Table.of({"b00000.s00": ([F(0)], [[F(100), F(0), F(0), F(0), F(0)], [F(101), F(0), F(0), F(0),
                                                                                         F(0)]])})
        wrong = dict(own[0], degrees={"0": 1, "1": 1})
        if not verifier.check(own[0], tab, _Procedures)[0] or verifier.check(wrong, tab, _Procedures)[0]:
            bad.append("the pending pieces by degree are not checked")
    if bad:
        print("  FAILS pieces by degree apart from the band's census: %s" % "; ".join(bad))
        return 1
    return 0


def _spreads():
    """A spread of several rows (`spreads`): rows a and c stated 100 kt
    throughout, row b seeded at 105 kt; the three within 1 kt from -10 up
    to 7.5 degC and no further. With the key the band lays b within 1 kt of
    the others there and more than 1 kt off just past 7.5 degC (a 2-kt ramp
    from 5 to 10 degC); without it the program keeps b at its seed."""
    from .core import descriptor
    from .speed.band_program import Designer
    curves = ["b00000.s00", "b00000.s01", "b00000.s02"]

    def desc(spreads):
        voc = {"knot_grid": 5, "ramp": 1, "orders_exact": True, "knot_ramps": [2],
               "cubic": {"span": 15, "d": 375, "e": 60, "c1_decimals": 5, "c3_decimals": 9, "cells": "S"},
               "dips": [{"span": 10, "depth": "1", "cells": "Q"}]}
        if spreads:
            voc["spreads"] = True
        return descriptor.Descriptor({
            "chart": "t", "description": "", "output": "", "variable": "T", "sections": [], "bands": [0],
            "rows": {"kind": "weight", "slots": [0, 1, 2], "values": [30000, 29000, 28000]},
            "sets": [{"curve": "b{band:05d}.s{slot:02d}", "group": "G{band}"}], "sum_order": "HighFirst",
            "grid": {"from": -10, "to": 15, "step": 5}, "precision": {"c0": 5, "c1": 5, "c2": 9}, "vocabulary": voc})
    grid = ["-10", "-5", "0", "5", "10", "15"]
    spread = {"id": "t.spread", "kind": "spread", "source": "the three rows within 1 kt up to 7.5 degC",
              "curves": curves, "lo": "-10", "hi": "7.495", "max": "1", "beyond": "0.01"}
    cat = {"chart": "t", "statements": [
        {"id": "t.census", "kind": "census", "source": "band 0", "curves": curves, "bp_union": grid}, spread] + [
        {"id": "t.value.%s.%s" % (c, x), "kind": "value", "source": "%s at %s degC" % (c, x), "curve": c, "x": x,
         "value": "100", "tol": "0.005"} for c in (curves[0], curves[2]) for x in grid]}
    level = lambda v: ([], [[F(v), F(0), F(0), F(0), F(0)]])
    seed = {curves[0]: level(100), curves[1]: level(105), curves[2]: level(100)}
    bad = []
    got = Designer(desc(True), cat, dict(seed)).band(0, time_limit=30)[0]
    if got is None:
        bad.append("no rows with the spread held")
    elif not verifier.check(spread, table.Table.of(got, "HighFirst"), _Procedures)[0]:
        bad.append("the spread missed: %s" % got[curves[1]])
    plain = Designer(desc(False), cat, dict(seed)).band(0, time_limit=30)[0]
    if plain is None or verifier.check(spread, table.Table.of(plain, "HighFirst"), _Procedures)[0]:
        bad.append("without the key the spread holds or the band has no rows")
    if bad:
        print("  FAILS a spread of several rows: %s" % "; ".join(bad))
        return 1
    return 0


def _band_frames_tops():
    """A row stated rising up to a place and falling from it (its top) keeps
    that place among its breakpoints where its band has it: otherwise the
    breakpoints spread evenly miss it and one quadratic must carry both the
    stated rise and the stated fall."""
    from .distance.fit.breakpoints_by_band import census_shapes
    rows = ["a", "b"]
    cat = {"chart": "t", "statements": [
        {"kind": "census", "curves": rows, "bp_union": ["0", "10", "20", "30", "40", "45"], "pieces": 10},
        {"kind": "monotone", "curve": "b", "direction": "rising", "lo": "25", "hi": "40"},
        {"kind": "monotone", "curve": "b", "direction": "falling", "lo": "40", "hi": "70"}]}
    shapes = {s["curve"]: [F(x) for x in s["bp"]] for s in census_shapes(cat, "LowFirst", bp_count=[3, 5],
                                                                         tops=True)}
    plain = {s["curve"]: [F(x) for x in s["bp"]] for s in census_shapes(cat, "LowFirst", bp_count=[3, 5])}
    if F(40) not in shapes.get("b", []) or sum(len(bp) + 1 for bp in shapes.values()) != 10:
        print("  FAILS a row's stated top kept as its breakpoint: %s (without: %s)" % (shapes, plain))
        return 1
    return 0


def _one_line_degrees(st, key, on):
    """The degrees the distance design gives a row of three pieces (the first
    the flattest) under a count of one line, the statements `st` given and the
    descriptor key on or off."""
    from types import SimpleNamespace
    from .distance.design import DistanceDesign
    count = {"id": "n", "kind": "degree_counts", "curves": ["a"], "degrees": {"1": 1}}
    d = SimpleNamespace(bp={"a": [F(0), F(10)]}, given={}, linear_span=None, ends={}, linear_ends=False, ties=[],
                        descs=[SimpleNamespace(data={key: on})], _st=lambda kind: st.get(kind, []),
                        _end_rules=lambda: [], _counts=lambda: iter([count]),
                        _flatness=lambda base, c, i: (0, 2, 1)[i])
    return DistanceDesign.degrees(d, {})["a"]


def _span_degrees():
    """A piece a `piece_span` states a line between two breakpoints stays a
    line (`span_degrees`): under a count of one line the flattest piece (the
    first) would otherwise take it and the stated line come out quadratic."""
    st = {"piece_span": [{"curve": "a", "lo": "0", "hi": "10", "degree": 1}]}
    got = (_one_line_degrees(st, "span_degrees", True), _one_line_degrees(st, "span_degrees", False))
    if got != ([2, 1, 2], [1, 2, 2]):
        print("  FAILS the degrees a piece_span states kept: %s" % (got,))
        return 1
    return 0


def _turn_pieces():
    """A listed turn laid as a given piece (`turn_pieces`): a maximum of
    4693.76 ft at 17.1 degC on [10, 20], 4685 and 4678 ft stated at 15 and
    20 degC to the foot: a quadratic of the chart's decimals through all
    three; without the descriptor's key no piece is given."""
    from types import SimpleNamespace
    from .distance.fit.turn_pieces import turn_pieces
    st = {"extrema": [{"tol": "0.005", "t_tol": "0.05", "listed": [["a", "10", "20", "maximum", "17.1", "4693.76"]]}],
          "value": [{"curve": "a", "x": "15", "value": "4685", "tol": "0.5"},
                    {"curve": "a", "x": "20", "value": "4678", "tol": "0.5"}],
          "precision": [{"curves": ["a"], "decimals": {"c0": 1, "c1": 2, "c2": 2}}]}

    def design(on):
        return SimpleNamespace(descs=[SimpleNamespace(data={"turn_pieces": on}, precision=None)],
                               bp={"a": [F(10), F(20), F(25)]},
                               given={}, _st=lambda kind: iter(st.get(kind, [])))
    got, missed = turn_pieces(design(True))
    p = {k: F(v) for k, v in got.get("a", {}).get(1, {}).items()}
    c0, c1, c2 = (p.get("c%d" % k, F(0)) for k in range(3))
    val = lambda x: c0 + c1 * x + c2 * x * x
    t = -c1 / (2 * c2) if c2 else F(0)
    ok = c2 < 0 and abs(t - F("17.1")) <= F("0.05") and abs(val(t) - F("4693.76")) <= F("0.005") \
        and abs(val(15) - 4685) <= F("0.5") and abs(val(20) - 4678) <= F("0.5") and not missed \
        and all((F(v) * 100).denominator == 1 for v in got["a"][1].values())
    if not ok or turn_pieces(design(False)) != ({}, []):
        print("  FAILS a listed turn as a given piece: %s %s" % (got, missed))
        return 1
    return 0


def _end_lines_at_fit():
    """An end line whose five-decimal slope is stated with no value past its
    knot (`end_lines_at_fit`): that slope, from the fitted row's value at the
    knot; without the key the lattice is left to lay it."""
    from types import SimpleNamespace
    from .distance.lattice_decimals import stated_end_line

    def lat(on):
        d = SimpleNamespace(descs=[SimpleNamespace(data={"lattice": {"near_values": True, "end_lines_at_fit": on}})],
                            bp={"a": [F(30), F(35)]}, ends={("a", "last"): "158.66667"}, given={})
        return SimpleNamespace(d=d, extra={"a": 5}, dec={"a": {"c1": 2}}, pins={}, fine=F(1, 10),
                               target={"a": lambda T: 9000.04 + 158.7 * (T - 35)}, _piece=lambda c, x, side: 2)
    got = stated_end_line(lat(True), "a").get(2)
    ok = got is not None and got["c1"] == F("158.66667") and (got["c0"] * 10).denominator == 1 \
        and abs(got["c0"] + got["c1"] * 35 - F("9000.04")) <= F(1, 20)
    if not ok or stated_end_line(lat(False), "a") != {}:
        print("  FAILS an end line of a stated slope from the fit: %s" % got)
        return 1
    return 0


def _below_knots():
    """A value stated just below a breakpoint on the knots' unit (8379 ft to
    0.05 ft, knots and constants both on 0.1 ft) keeps a window about that
    knot alone, never one turned inside out; a finer constant unit narrows
    it as before."""
    from types import SimpleNamespace
    from .distance.lattice_decimals import below_knots

    def window(fine):
        lat = SimpleNamespace(pins={"a": [(F(20), "below", F("8378.95"), F("8379.05"))]}, d=SimpleNamespace(
            bp={"a": [F(10), F(20)]}), _unit=lambda c: F(1, 10), fine=F(fine))
        below_knots(lat)
        return lat.pins["a"][0][2:]
    bad = [(f, w) for f in ("0.1", "0.01") for w in [window(f)]
           if not (w[0] < F(8379) < w[1] and w[1] - w[0] < F(1, 10))]
    if bad:
        print("  FAILS a value just below a knot kept as that knot: %s" % bad)
        return 1
    return 0


def _ordered_end_lines():
    """A pair out of order at the end of its range where the upper row's last
    line is the design's own and the lower's slope is stated
    (`ordered_end_lines`): the upper line turned about its knot by the fewest
    hundredths of slope that order the pair (116.22 -> 116.67 ft/degC), the
    stated line kept, and the band above it, now below it, turned in turn
    (116.3 -> 116.51); a value stated past the knot leaves the rows and names
    the pair; without the key nothing changes."""
    from types import SimpleNamespace
    from .distance.lattice_decimals import stated_forms
    orders = [{"id": "o%d" % k, "kind": "pair_order", "pairs": [p], "lo": "-60", "hi": "60", "tol": "0"}
              for k, p in enumerate((["a", "b"], ["c", "a"]))]

    def laid(on, values=()):
        st = {"pair_order": orders, "value": [{"curve": "a", "x": x} for x in values]}
        d = SimpleNamespace(descs=[SimpleNamespace(data={"lattice": {"ordered_end_lines": on}})],
                            bp={"a": [F(30)], "b": [F(35)], "c": [F(30)]}, lines={}, given={}, shapes={},
                            ends={("b", "last"): "120"}, _st=lambda kind: st.get(kind, []))
        rows = {c: [{"c0": c0, "c1": c1, "c2": "0", "c3": "0"} for c0, c1 in pcs] for c, pcs in
                (("a", [("1513.4", "116.22")] * 2), ("b", [("2000", "100"), ("1300", "120")]),
                 ("c", [("1516", "116.3")] * 2))}
        missed = stated_forms(d, rows)
        return {c: F(p[1]["c1"]) for c, p in rows.items()}, missed
    (on, missed), (off, _), (busy, why) = laid(True), laid(False), laid(True, ["40"])
    if on != {"a": F("116.67"), "b": 120, "c": F("116.51")} or missed or off["a"] != F("116.22") \
            or busy != off or len(why) != 1:
        print("  FAILS end lines turned to keep stated pairs in order: %s %s %s %s" % (on, missed, busy, why))
        return 1
    return 0


def _fall_caps():
    """A fitted row falling by 100 ft where a statement allows no fall above
    50 ft (`fall_caps`): a pin holds its foot between 35 and 85 hundredths of
    the cap below its top; without the key no pin."""
    from types import SimpleNamespace
    from .distance.design import DistanceDesign
    st = {"behaviour_counts": [{"id": "n", "curves": ["a"], "window": ["-60", "60"],
                                "falls": {"bins": [{"above": "50", "count": 0}]}}]}
    fitter = SimpleNamespace(result={"a": [{"c0": "100", "c1": "0"}, {"c0": "100", "c1": "-10"},
                                           {"c0": "0", "c1": "1"}]})

    def pins(on):
        d = SimpleNamespace(descs=[SimpleNamespace(data={"fall_caps": on})], shapes={"a": {}}, falls={},
                            bp={"a": [F(0), F(10)]}, _st=lambda kind: st.get(kind, []))
        return DistanceDesign._fall_cap_pins(d, fitter)
    on, off = pins(True), pins(False)
    got = [(p.terms, p.value - p.tol, p.value + p.tol) for p in on]
    if got != [([("a", 10.0, 1.0), ("a", 0.0, -1.0)], -42.5, -17.5)] or off:
        print("  FAILS a fall over its cap pinned below it: %s %s" % (got, off))
        return 1
    return 0


def _lowered_stated_lines():
    """A pair out of order at the end of its range where the upper row's
    last line cannot turn (a value stated past its knot) and the lower's
    slope is stated (`crossed_end_lines`): the lower line lowered by the
    fewest tenths that order the pair (c0 1300 -> 1286.6), its slope kept,
    the line before it ending that much lower (100 -> 97.32 ft/degC);
    without the key the pair stays out of order."""
    from types import SimpleNamespace
    from .distance.lattice_decimals import stated_forms
    orders = [{"id": "o", "kind": "pair_order", "pairs": [["a", "b"]], "lo": "-60", "hi": "60", "tol": "0"}]
    prec = [{"curves": ["a", "b"], "decimals": {"c0": 1, "c1": 2, "c2": 2}}]

    def laid(on):
        st = {"pair_order": orders, "value": [{"curve": "a", "x": "40"}], "precision": prec}
        d = SimpleNamespace(descs=[SimpleNamespace(data={"lattice": {"ordered_end_lines": True,
                                                                     "crossed_end_lines": on}})],
                            bp={"a": [F(30)], "b": [F(30), F(35)]}, lines={}, given={}, shapes={},
                            ends={("b", "last"): "120"}, _st=lambda kind: st.get(kind, []))
        rows = {c: [{"c0": c0, "c1": c1, "c2": "0", "c3": "0"} for c0, c1 in pcs] for c, pcs in
                (("a", [("1513.4", "116.22")] * 2), ("b", [("2000", "100"), ("2000", "100"), ("1300", "120")]))}
        missed = stated_forms(d, rows)
        return [(F(p["c0"]), F(p["c1"])) for p in rows["b"][1:]], missed
    (on, missed), (off, why) = laid(True), laid(False)
    if on != [(F("2080.4"), F("97.32")), (F("1286.6"), 120)] or missed or \
            off != [(2000, 100), (1300, 120)] or len(why) != 1:
        print("  FAILS a stated end line lowered to keep a pair in order: %s %s %s %s" % (on, missed, off, why))
        return 1
    return 0


def _monotone_rows(st, on, key):
    from types import SimpleNamespace
    return SimpleNamespace(descs=[SimpleNamespace(data={"lattice": {key: on}})], bp={"u": [F(0), F(10)],
                           "l": [F(0), F(10)]}, given={}, shapes={"u": {}, "l": {}}, _st=lambda kind: st.get(kind, []))


def _monotone_together():
    """Two rows a foot apart whose quadratics dip below their start (each
    rising from -60 to 60 degC), the lower stated first (`monotone_together`):
    alone its straightened quadratic would rise above the upper row's, so it
    is held back and laid after the upper's, both squared terms 0.4; without
    the key the lower row keeps its dip."""
    from .distance.lattice_decimals import monotone_pieces
    st = {"monotone": [{"curve": c, "direction": "rising", "lo": "-60", "hi": "60"} for c in ("l", "u")]}

    def laid(on):
        d = _monotone_rows(st, on, "monotone_together")
        fr = {c: [{"c0": F(v), "c1": F(0), "c2": F(0), "c3": F(0)},
                  {"c0": F(v), "c1": F(-2), "c2": F("0.6"), "c3": F(0)},
                  {"c0": F(v + 40), "c1": F(0), "c2": F(0), "c3": F(0)}] for c, v in (("u", 101), ("l", 100))}
        missed = monotone_pieces(d, fr, {}, [("u", "l")])
        return {c: fr[c][1]["c2"] for c in fr}, missed
    (on, missed), (off, why) = laid(True), laid(False)
    if on != {"u": F("0.4"), "l": F("0.4")} or missed or off != {"u": F("0.4"), "l": F("0.6")} or len(why) != 1:
        print("  FAILS quadratics straightened together: %s %s %s %s" % (on, missed, off, why))
        return 1
    return 0


def _monotone_turns():
    """A row stated falling up to 3 degC and rising from there, whose
    quadratic from 0 to 10 degC rises all through (`monotone_turns`): the
    piece laid with its least value at 3 degC, its knots kept (squared term
    0.05); without the key it is left as it is."""
    from .distance.lattice_decimals import turns_in_pieces
    st = {"monotone": [{"curve": "u", "direction": "falling", "lo": "-10", "hi": "3"},
                       {"curve": "u", "direction": "rising", "lo": "3", "hi": "20"}],
          "precision": [{"curves": ["u"], "decimals": {"c0": 1, "c1": 2, "c2": 2}}]}

    def laid(on):
        d = _monotone_rows(st, on, "monotone_turns")
        fr = {"u": [{"c0": F(100), "c1": F(-1), "c2": F(0), "c3": F(0)},
                    {"c0": F(100), "c1": F("0.1"), "c2": F("0.01"), "c3": F(0)},
                    {"c0": F(92), "c1": F(1), "c2": F(0), "c3": F(0)}]}
        missed = turns_in_pieces(d, fr, [])
        return (fr["u"][1]["c1"], fr["u"][1]["c2"]), missed
    (on, missed), (off, _) = laid(True), laid(False)
    if on != (F("-0.3"), F("0.05")) or missed or off != (F("0.1"), F("0.01")):
        print("  FAILS a turn laid between its stated stretches: %s %s %s" % (on, missed, off))
        return 1
    return 0


def _dip_knots():
    """A laid row falling 60 ft from 0 to 10 degC where a statement allows no
    fall above 50 ft (`dip_knots`): its knot at 10 degC lifted by 10 ft, the
    pieces about it laid to it with their squared terms kept (slopes -5 and
    15 ft/degC); without the key the row is left as it is."""
    from types import SimpleNamespace
    from .distance.lattice_decimals import dip_knots
    st = {"behaviour_counts": [{"id": "n", "curves": ["a"], "window": ["-60", "60"],
                                "falls": {"bins": [{"above": "50", "count": 0}]}}],
          "precision": [{"curves": ["a"], "decimals": {"c0": 1, "c1": 2, "c2": 2}}]}

    def laid(on):
        d = SimpleNamespace(descs=[SimpleNamespace(data={"lattice": {"dip_knots": on}})], shapes={"a": {}},
                            bp={"a": [F(0), F(10), F(20)]}, given={}, _st=lambda kind: st.get(kind, []))
        fr = {"a": [{"c0": F(c0), "c1": F(c1), "c2": F(0), "c3": F(0)}
                    for c0, c1 in ((100, 0), (100, -6), (-120, 16), (180, 1))]}
        missed = dip_knots(d, fr, [])
        return [(p["c0"], p["c1"]) for p in fr["a"][1:3]], missed
    (on, missed), (off, _) = laid(True), laid(False)
    if on != [(100, -5), (-100, 15)] or missed or off != [(100, -6), (-120, 16)]:
        print("  FAILS a knot lifted to bring a fall within its cap: %s %s %s" % (on, missed, off))
        return 1
    return 0


def _shape_degrees():
    """The degrees a shape lists kept by the design (`shape_degrees`): a row
    of three pieces shaped quadratic, line, quadratic under a count of one
    line keeps its middle line; without the key the count turns the flattest
    piece (the first) into its line."""
    st = {"shape": [{"curve": "a", "degrees": [2, 1, 2]}]}
    got = (_one_line_degrees(st, "shape_degrees", True), _one_line_degrees(st, "shape_degrees", False))
    if got != ([2, 1, 2], [1, 2, 2]):
        print("  FAILS the degrees a shape lists kept: %s" % (got,))
        return 1
    return 0