"""An `end_slope_rule` over the rows of several bands, taken band by band: the
designer solves one band at a time, so each band holds the rule on its own
rows (the last pieces level, or within the slopes, of the rows it lists)."""


def band_share(s, cs):
    """What an `end_slope_rule` over more curves than these says of them: the
    rule over the listed curves among these, with their exceptions; None for
    another statement or where none of its curves is among these."""
    if s["kind"] != "end_slope_rule":
        return None
    curves = [c for c in s["curves"] if c in cs]
    if not curves or len(curves) == len(s["curves"]):
        return None
    out = dict(s, curves=curves)
    if "except" in s:
        out["except"] = [c for c in s["except"] if c in cs]
    return out
