"""Rows evaluated in floats for shaping the fit's bases."""


def tabulated(f, lo=-90.0, hi=90.0, step=0.1):
    """f on a fine grid, linear between its points and beyond them."""
    n = int(round((hi - lo) / step))
    ys = [f(lo + k * step) for k in range(n + 1)]

    def g(T):
        u = (T - lo) / step
        k = min(max(int(u // 1), 0), n - 1)
        return ys[k] + (ys[k + 1] - ys[k]) * (u - k)
    return g
