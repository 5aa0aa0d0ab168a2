"""The slack of an `order` in a band's program. By default a row must lie
1e-6 kt past the stated margin at every sample, which keeps the solver's
float tolerance from letting a row cross, but also forbids two rows to be
equal where a margin of 0 allows it (rows sharing a level or a piece). With
the vocabulary's `orders_exact` true the program allows the margin itself
(to within 1e-6 for the solver); the exact check of every statement on the
rows it returns (`failing`) still rejects a band whose rows cross."""


def slack(voc):
    """What the program adds to an order's margin."""
    return -1e-6 if voc.get("orders_exact") else 1e-6
