#!/usr/bin/env python3
"""Prints the include graph between the source folders and checks its floors.

Each top-level folder is a node; a gui/ subfolder is a node of its own
("maps/gui"). An arrow A -> B means a file of A includes a header of B.
Folders sit on floors (FLOORS, bottom first): a folder may include its own
floor's neighbours and anything below, never a floor above, and the graph
may hold no cycle. Exit status 1 on an upward arrow, a cycle or a folder the
table does not know; 0 otherwise.

Usage: tools/check_layers.py [SOURCE_ROOT]
"""
import os
import re
import sys

FLOORS = [
    ["base"],                                         # context, records, front end, text and file helpers
    ["maps", "editor", "replay", "settings"],         # file formats
    ["mechanics"],                                    # what commands do to the arena
    ["interpreter"],                                  # programs, lines, commands
    ["engine"],                                       # battle flow
    ["cli", "display/gui"],                           # the headless tool; the battle view
    ["maps/gui", "editor/gui", "replay/gui", "settings/gui"],  # the subsystems' windows
    ["shell"],                                        # the desktop program
]
# Not part of the program's floors: they may include anything.
OUTSIDE = {"tests", "bench", "tools", "build", "content", "resources", "cmake"}

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def node_of(path):
    parts = path.split("/")
    if len(parts) > 2 and parts[1] == "gui":
        return parts[0] + "/gui"
    return parts[0]


def source_files(root):
    for top in sorted(os.listdir(root)):
        # Build folders (build/, build-fuzz/ of tools/fuzz.sh, ...) hold no sources of ours.
        if top.startswith((".", "build")) or top in OUTSIDE or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def include_graph(root):
    edges = {}
    nodes = set()
    for path in source_files(root):
        source = node_of(path)
        nodes.add(source)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if not m or "/" not in m.group(1):
                    continue
                target = node_of(m.group(1))
                if target != source and target.split("/")[0] not in OUTSIDE:
                    edges.setdefault((source, target), []).append(path)
    return nodes, edges


def cycles(nodes, edges):
    """Strongly connected components of more than one node (Tarjan)."""
    succ = {n: sorted({b for (a, b) in edges if a == n}) for n in nodes}
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(n):
        index[n] = low[n] = len(index)
        stack.append(n)
        on_stack.add(n)
        for m in succ.get(n, []):
            if m not in index:
                visit(m)
                low[n] = min(low[n], low[m])
            elif m in on_stack:
                low[n] = min(low[n], index[m])
        if low[n] == index[n]:
            component = []
            while True:
                m = stack.pop()
                on_stack.discard(m)
                component.append(m)
                if m == n:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for n in sorted(nodes | {b for (_, b) in edges}):
        if n not in index:
            visit(n)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    floor_of = {name: i for i, floor in enumerate(FLOORS) for name in floor}
    nodes, edges = include_graph(root)
    faults = 0

    for n in sorted(nodes | {b for (_, b) in edges}):
        if n not in floor_of:
            print(f"unknown folder {n}: give it a floor in tools/check_layers.py")
            faults += 1

    print("Include graph (folder -> folder: files):")
    for (a, b) in sorted(edges, key=lambda e: (floor_of.get(e[0], 99), e[0], e[1])):
        upward = a in floor_of and b in floor_of and floor_of[b] > floor_of[a]
        mark = "  UPWARD" if upward else ""
        print(f"  {a} -> {b}: {len(edges[(a, b)])}{mark}")
        if upward:
            faults += 1
            for path in edges[(a, b)]:
                print(f"      {path}")

    found = cycles(nodes, edges)
    for component in found:
        print("cycle between " + ", ".join(component))
    faults += len(found)
    print(f"{len(found)} cycles, {faults} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
