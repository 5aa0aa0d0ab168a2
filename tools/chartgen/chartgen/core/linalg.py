"""Dense linear solve (Gaussian elimination with partial pivoting) for the
small normal-equation systems of the fitter; floats only."""


def solve(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        if abs(m[p][c]) < 1e-300:
            raise ZeroDivisionError("singular system at column %d" % c)
        m[c], m[p] = m[p], m[c]
        piv = m[c][c]
        rowc = m[c]
        for r in range(c + 1, n):
            f = m[r][c] / piv
            if f != 0.0:
                rr = m[r]
                for k in range(c, n + 1):
                    rr[k] -= f * rowc[k]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        s = m[r][n] - sum(m[r][k] * x[k] for k in range(r + 1, n))
        x[r] = s / m[r][r]
    return x


def least_squares(rows, n, ridge=1e-12):
    """rows: list of (dict index->coef, rhs, weight). Minimises
    sum (w·(a·x − rhs))²."""
    ata = [[0.0] * n for _ in range(n)]
    atb = [0.0] * n
    for coefs, rhs, w in rows:
        items = [(i, c * w) for i, c in coefs.items()]
        r = rhs * w
        for i, ci in items:
            atb[i] += ci * r
            row = ata[i]
            for j, cj in items:
                row[j] += ci * cj
    for i in range(n):
        ata[i][i] += ridge * (1.0 + ata[i][i])
    return solve(ata, atb)


def least_squares_np(rows, n, ridge=1e-12):
    """The same normal equations assembled and solved with numpy (the
    designers' large joint fits); numpy is imported only when called."""
    import numpy as np
    ata = np.zeros((n, n))
    atb = np.zeros(n)
    for coefs, rhs, w in rows:
        idx = np.fromiter(coefs.keys(), dtype=int, count=len(coefs))
        val = np.fromiter(coefs.values(), dtype=float, count=len(coefs)) * w
        atb[idx] += val * (rhs * w)
        ata[np.ix_(idx, idx)] += np.outer(val, val)
    ata[np.diag_indices(n)] += ridge * (1.0 + np.diag(ata))
    return list(np.linalg.solve(ata, atb))


def least_squares_sparse(rows, n, ridge=1e-12):
    """The same normal equations kept sparse and factored by SuperLU (scipy):
    a joint fit of a few hundred rows couples each row's pieces and only the
    few rows a statement ties, so the dense solve spends its time on zeros."""
    import numpy as np
    from scipy.sparse import coo_matrix
    from scipy.sparse.linalg import spsolve
    ri, ci, vv = [], [], []
    atb = np.zeros(n)
    for coefs, rhs, w in rows:
        idx = np.fromiter(coefs.keys(), dtype=int, count=len(coefs))
        val = np.fromiter(coefs.values(), dtype=float, count=len(coefs)) * w
        atb[idx] += val * (rhs * w)
        ri.append(np.repeat(idx, len(idx)))
        ci.append(np.tile(idx, len(idx)))
        vv.append(np.outer(val, val).ravel())
    if not vv:
        return [0.0] * n
    ata = coo_matrix((np.concatenate(vv), (np.concatenate(ri), np.concatenate(ci))), shape=(n, n)).tocsc()
    ata = ata + coo_matrix((ridge * (1.0 + ata.diagonal()), (np.arange(n), np.arange(n))), shape=(n, n)).tocsc()
    return list(spsolve(ata, atb))
