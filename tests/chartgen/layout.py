#!/usr/bin/env python3
"""The chart generator's packages import only downward.

Reads the sources (imports nothing of them) and fails when a package imports
one on its own floor or above it, when modules import each other in a circle
(imports inside functions count), or when a module reads another module's
private name. Floors: core 0; statements 1; verify 2; speed, distance and
ladder 3 (never each other); the command line and the self-test it runs 4. Chart modules may read any
floor, but no private name of it.

  layout.py TOOLS_CHARTGEN_DIR"""
import ast
import os
import sys

TOP = 4  # the command line and the self-test: on top, beside each other
FLOORS = {"core": 0, "statements": 1, "verify": 2, "speed": 3, "distance": 3, "ladder": 3, "selftest": 4, "cli": 4}


def modules(root):
    out = {}
    for top in ("chartgen", "charts"):
        for d, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(x for x in dirs if x != "__pycache__")
            pkg = os.path.relpath(d, root).replace(os.sep, ".")
            for f in sorted(files):
                if f.endswith(".py"):
                    out[pkg if f == "__init__.py" else pkg + "." + f[:-3]] = os.path.join(d, f)
    return out


def imports(name, path, mods):
    """[(module imported, name read or None, line)] of a module, inside functions too."""
    is_pkg = path.endswith("__init__.py")
    tree = ast.parse(open(path, encoding="utf-8").read())
    bound, out = {}, []
    for node in ast.walk(tree):
        if isinstance(node, ast.ImportFrom):
            if node.level:
                base = name.split(".") if is_pkg else name.split(".")[:-1]
                base = base[:len(base) - node.level + 1]
                src = ".".join(base + ([node.module] if node.module else []))
            else:
                src = node.module or ""
            for a in node.names:
                if src + "." + a.name in mods:
                    out.append((src + "." + a.name, None, node.lineno))
                    bound[a.asname or a.name] = src + "." + a.name
                elif src in mods:
                    out.append((src, a.name, node.lineno))
        elif isinstance(node, ast.Import):
            for a in node.names:
                if a.name in mods:
                    out.append((a.name, None, node.lineno))
    for node in ast.walk(tree):
        if isinstance(node, ast.Attribute) and isinstance(node.value, ast.Name) and node.value.id in bound:
            out.append((bound[node.value.id], node.attr, node.lineno))
    return out


def floor(module):
    parts = module.split(".")
    if parts[0] != "chartgen" or len(parts) < 2:
        return None
    return FLOORS.get(parts[1])


def cycles(graph):
    index, low, on, stack, found, counter = {}, {}, set(), [], [], [0]
    sys.setrecursionlimit(10000)

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main(root):
    mods = modules(root)
    faults, graph = [], {m: set() for m in mods}
    for m, path in mods.items():
        for target, name, line in imports(m, path, mods):
            if target == m:
                continue
            graph[m].add(target)
            if name and name.startswith("_") and not name.startswith("__"):
                faults.append("%s:%d reads %s.%s, a private name" % (m, line, target, name))
            mine, theirs = floor(m), floor(target)
            if mine is not None and theirs is not None and target.split(".")[1] != m.split(".")[1] \
                    and theirs >= mine and not theirs == mine == TOP:
                faults.append("%s:%d imports %s, which is not below it" % (m, line, target))
    for group in cycles(graph):
        faults.append("modules import each other in a circle: " + " ".join(group))
    for f in sorted(set(faults)):
        print(f)
    print("%d modules, %d faults" % (len(mods), len(set(faults))))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
