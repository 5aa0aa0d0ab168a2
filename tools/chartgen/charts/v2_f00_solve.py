"""Solving the V2 chart, flaps 0, with the integer program of
v2_f00_design.py: from the committed seed where it still fits, else band by
band from 0 ft up. Run with /usr/bin/python3 (numpy, scipy)."""
import json
import os

from charts import speed_f00 as sp
from charts.v2_f00_design import _model, extract, targets
from charts.v2_f00_rows import N, parse_row_inputs

SEED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "v2_f00_seed.json")


def windows(inputs, bands, ahead, most_ahead=6):
    """A first table: the bands from 0 ft up, each solved with the bands
    above it and tied to the band below as already solved; where a band
    finds no table, the band below is solved again looking further ahead.
    Returns the variables by name."""
    values, look = {}, [ahead] * len(bands)
    i = 0
    while i < len(bands):
        prev = "b%05d." % bands[i - 1] if i else None
        fixed = {n: v for n, v in values.items() if prev and n.startswith(prev)}
        m, rvs = _model(bands[max(0, i - 1):i + 1 + look[i]], inputs, fixed, (), False)
        x = m.solve()
        if x is None:
            if i == 0 or look[i - 1] >= most_ahead:
                return None
            i -= 1
            look[i] += 1
            print("  band %d again, %d bands ahead" % (bands[i], look[i]))
            continue
        prefix = "b%05d." % bands[i]
        values = {n: v for n, v in values.items() if not n.startswith(prefix)}
        values.update({n: v for n, v in zip(m.names, x) if n.startswith(prefix)})
        print("  band %d placed" % bands[i])
        i += 1
    return values


def polish(inputs, bands, values, rounds=2):
    """Each band once more with its neighbours as they are, now keeping ramps
    short and rows close to the neighbouring bands."""
    for _ in range(rounds):
        for i, band in enumerate(bands):
            near = bands[max(0, i - 1):i + 2]
            keep = {n: v for n, v in values.items() if not n.startswith("b%05d." % band)
                    and any(n.startswith("b%05d." % b) for b in near)}
            m, rvs = _model(near, inputs, keep, (), True)
            x = m.solve()
            values.update({n: v for n, v in zip(m.names, x) if n.startswith("b%05d." % band)})
    return values


def _seed_of(values):
    """Per row: the knots and the kind of every cell (C, U, D, or E inside an
    element)."""
    rows = {}
    for n, v in values.items():
        cid, var = n[:10], n[11:]
        if var[0] in "kCUD" and var[1:].isdigit():
            rows.setdefault(cid, {})[var] = v
    out = {}
    for cid, r in sorted(rows.items()):
        kinds = "".join(next((t for t in "CUD" if r.get("%s%d" % (t, c)) == 1), "E") for c in range(N + 1))
        out[cid] = {"knots": [r["k%d" % i] for i in range(N)], "cells": kinds}
    return out


def write_seed(seed):
    with open(SEED, "w") as f:
        f.write("{\n" + ",\n".join("%s: %s" % (json.dumps(c), json.dumps(r, sort_keys=True))
                                   for c, r in sorted(seed.items())) + "\n}\n")


def _fix_seed(m, seed):
    index = {n: i for i, n in enumerate(m.names)}
    for cid, r in seed.items():
        for c, t in enumerate(r["cells"]):
            for kind in "CUD":
                v = index.get("%s.%s%d" % (cid, kind, c))
                if v is not None:
                    m.fix(v, 1 if t == kind else 0)
        for i, k in enumerate(r["knots"]):
            v = index["%s.k%d" % (cid, i)]
            if m.lb[v] != m.ub[v]:
                m.fix(v, k)


def _seeded(inputs, bands, seed):
    m, rvs = _model(bands, inputs, {}, (), False)
    _fix_seed(m, {c: r for c, r in seed.items() if int(c[1:6]) in bands})
    return m.solve() is not None


def repair(inputs, bands, seed):
    """The seed with every band that no longer meets its own statements
    solved again between its neighbours as seeded; None when one cannot be."""
    seed = dict(seed)
    bad = [b for b in bands if not _seeded(inputs, [b], seed)]
    for band in bad:
        i = bands.index(band)
        near = bands[max(0, i - 1):i + 2]
        m, rvs = _model(near, inputs, {}, (), True)
        _fix_seed(m, {c: r for c, r in seed.items() if int(c[1:6]) in near and int(c[1:6]) not in bad})
        x = m.solve()
        if x is None:
            return None
        print("  band %d solved again" % band)
        seed.update(_seed_of({n: v for n, v in zip(m.names, x) if n.startswith("b%05d." % band)}))
    return seed


def design(cat, bands=sp.BANDS, ahead=2, resolve=False):
    """{curve: (bps, pieces)} for the whole chart. The seed file holds the
    table found before: it is taken where it still meets every statement of
    the model, the bands where it does not are solved again between their
    neighbours, and only when that fails is the whole table found anew; the
    seed is rewritten whenever it changes."""
    rows = parse_row_inputs(cat)
    inputs = (rows,) + targets(cat)
    m, rvs = _model(bands, inputs, {}, (), False)
    x = None
    if os.path.exists(SEED) and not resolve:
        seed = repair(inputs, bands, json.load(open(SEED)))
        if seed is not None:
            _fix_seed(m, seed)
            x = m.solve()
        if x is None:
            print("  the seed no longer meets the statements: solving anew")
            m, rvs = _model(bands, inputs, {}, (), False)
        elif seed != json.load(open(SEED)):
            write_seed(seed)
    if x is None:
        values = windows(inputs, bands, ahead)
        if values is None:
            raise ValueError("no table meets every statement")
        values = polish(inputs, bands, values)
        write_seed(_seed_of(values))
        _fix_seed(m, _seed_of(values))
        x = m.solve()
    return {rv.cid: extract(rv, x) for band in bands for rv in rvs[band].values()}
