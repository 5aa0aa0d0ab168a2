"""A `pair_order` over the rows of several bands, taken band by band: the
designer solves one band at a time and checks a band's rows on their own."""


def band_share(s, cs):
    """What a `pair_order` over more curves than these says of them: its pairs
    within these, with their exceptions; None for another statement or where
    no pair lies within these."""
    if s["kind"] != "pair_order":
        return None
    pairs = [p for p in s["pairs"] if p[0] in cs and p[1] in cs]
    if not pairs or len(pairs) == len(s["pairs"]):
        return None
    return dict(s, pairs=pairs, exceptions=[e for e in s.get("exceptions", []) if e["pair"] in pairs])
