"""A small builder for mixed-integer linear programs solved by
scipy.optimize.milp (HiGHS). Run with Debian's /usr/bin/python3, which has
numpy and scipy."""
import numpy as np
from scipy.optimize import Bounds, LinearConstraint, milp
from scipy.sparse import coo_matrix


class Model:
    def __init__(self):
        self.lb, self.ub, self.integer, self.names = [], [], [], []
        self.rows = []  # (coefs {var: a}, lo, hi)
        self.cost = {}

    def var(self, name, lo, hi, integer=True):
        self.lb.append(lo)
        self.ub.append(hi)
        self.integer.append(1 if integer else 0)
        self.names.append(name)
        return len(self.lb) - 1

    def binary(self, name):
        return self.var(name, 0, 1)

    def add(self, coefs, lo=-np.inf, hi=np.inf):
        """lo <= sum(a * x) <= hi over coefs {var: a} (a constant under key None)."""
        c = {v: float(a) for v, a in coefs.items() if v is not None}
        k = float(coefs.get(None, 0))
        self.rows.append((c, float(lo) - k, float(hi) - k))

    def eq(self, coefs, v):
        self.add(coefs, v, v)

    def fix(self, v, value):
        self.lb[v] = self.ub[v] = value

    def minimize(self, coefs):
        for v, a in coefs.items():
            self.cost[v] = self.cost.get(v, 0) + a

    def solve(self, time_limit=600, gap=0.05, presolve=True):
        """The solution, or None. presolve=False: HiGHS without its presolve
        (the presolve of the HiGHS in Debian's scipy 1.10 can call a
        feasible program infeasible)."""
        n = len(self.lb)
        r, c, a, lo, hi = [], [], [], [], []
        for i, (coefs, l, h) in enumerate(self.rows):
            for v, x in coefs.items():
                r.append(i)
                c.append(v)
                a.append(x)
            lo.append(l)
            hi.append(h)
        cost = np.zeros(n)
        for v, x in self.cost.items():
            cost[v] = x
        cons = []
        if self.rows:
            cons.append(LinearConstraint(coo_matrix((a, (r, c)), shape=(len(self.rows), n)).tocsr(), lo, hi))
        res = milp(cost, constraints=cons, integrality=np.array(self.integer), bounds=Bounds(self.lb, self.ub),
                   options={"time_limit": time_limit, "presolve": presolve, "mip_rel_gap": gap})
        self.status, self.message = res.status, res.message
        if res.x is None:
            return None
        return [round(x) if self.integer[i] else x for i, x in enumerate(res.x)]
