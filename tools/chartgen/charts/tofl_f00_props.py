"""Flaps-0 field length: the chart and two-band models of both catalogues."""
from fractions import Fraction as F

from charts.tofl_f00_sheet import cid

WEIGHTS = [35650, 35450, 35000] + list(range(34000, 21999, -1000)) + [21000]


def _interp_weight(slots, W):
    if W > 35450:
        k, D = 0, 200
    elif W > 35000:
        k, D = 1, 450
    else:
        k = 2
        while k < 15 and not W > WEIGHTS[k + 1]:
            k += 1
        D = 1000
    f = (WEIGHTS[k] - W) / F(D)
    return slots[k] - f * (slots[k] - slots[k + 1])


def _chart(tab, band, T, W):
    if not any(c == cid(band, 0) for c in tab.curves):
        return F(0)
    return _interp_weight([tab(cid(band, k), T) for k in range(17)], W)


def models(tab):
    def chart(lo_only, hi_only):
        def run(inp):
            band = int(inp["band"])
            if (lo_only and band > 6000) or (hi_only and band < 6000):
                return {"ChartResult": F(0)}
            return {"ChartResult": _chart(tab, band, inp["OATDegC"], inp["GrossWeightLb"])}
        return run

    def entry(inp):
        H, T, W = inp["PressAltFt"], inp["OATDegC"], inp["GrossWeightLb"]
        L = (H // 1000) * 1000
        lo_chart = H < 6000

        def C(b):
            if (lo_chart and b > 6000) or (not lo_chart and b < 6000) or b > 14000:
                return F(0)
            return _chart(tab, b, T, W)
        cl, cu = C(L), C(L + 1000)
        f = ((H - (L + 1000)) + 1000) / 1000
        return {"ChartResult": cl + f * (cu - cl)}
    return {"ChartTOFLF00Lo": chart(True, False), "ChartTOFLF00Hi": chart(False, True), "EntryTwoBandsLoHi": entry}
