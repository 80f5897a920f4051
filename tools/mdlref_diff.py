#!/usr/bin/env python3
"""Compares two model reference files (tests/data/mdl_reference.bin, as
written with KQ_MDL_REFERENCE_OUT by the KQglbNMdlSrf reference test) and
lists, per model, what differs: the counts, the record hash, and the reals
by kind (rows, box, vertices, boundary points) beyond a tolerance.

usage: mdlref_diff.py OLD NEW [--tol 1e-9]

The models are named in the test's order: every sample face at every
chord tolerance.
"""
import struct
import sys

FACES = ["plane_hole", "half_cylinder", "full_cylinder", "cone_apex", "sphere_cap",
         "revolution", "tab_cylinder", "bicubic"]
TOLS = ["0.01", "0.003", "0.001", "0.0003"]
INTS = ["unum", "vnum", "facnum", "vtxnum", "bptnum", "trcnum", "blnnum", "record hash"]
FULL_VERTICES = 10000
VERTEX_STRIDE = 31


def read(path):
    models = []
    with open(path, "rb") as f:
        data = f.read()
    at = 0
    while at < len(data):
        ni, nr = struct.unpack_from("<qq", data, at)
        at += 16
        ints = list(struct.unpack_from("<%dq" % ni, data, at))
        at += 8 * ni
        reals = list(struct.unpack_from("<%dd" % nr, data, at))
        at += 8 * nr
        models.append((ints, reals))
    return models


def kinds(ints):
    """The kind of every real of a model, in the order the test writes them."""
    unum, vnum, _, vtxnum, bptnum = ints[:5]
    out = ["U row"] * (unum + 1) + ["V row"] * (vnum + 1) + ["box"] * 6
    row = unum + 1
    for k in range(vtxnum):
        i, j = k % row, k // row
        if vtxnum <= FULL_VERTICES or i in (0, unum) or j in (0, vnum) or k % VERTEX_STRIDE == 0:
            out += ["vertex point"] * 3 + ["vertex normal"] * 3
    for _ in range(bptnum):
        out += ["boundary point"] * 3 + ["boundary direction"] * 3 + ["boundary parameter"]
    return out


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    tol = float(argv[argv.index("--tol") + 1]) if "--tol" in argv else 1e-9
    old, new = read(argv[1]), read(argv[2])
    if len(old) != len(new):
        print("model counts differ: %d against %d" % (len(old), len(new)))
    changed = 0
    for n, ((oi, orl), (ni, nrl)) in enumerate(zip(old, new)):
        name = "%s at %s" % (FACES[n // len(TOLS)], TOLS[n % len(TOLS)]) \
            if n < len(FACES) * len(TOLS) else "model %d" % (n + 1)
        lines = ["%s %d -> %d" % (INTS[k], oi[k], ni[k])
                 for k in range(min(len(oi), len(ni), len(INTS) - 1)) if oi[k] != ni[k]]
        if oi[-1] != ni[-1]:
            lines.append("record hash differs")
        if len(orl) == len(nrl) and oi[:5] == ni[:5]:
            per = {}
            for kind, a, b in zip(kinds(ni), orl, nrl):
                d = abs(a - b)
                if d > tol:
                    c, w = per.get(kind, (0, 0.0))
                    per[kind] = (c + 1, max(w, d))
            lines += ["%s: %d values, up to %.3g" % (k, c, w) for k, (c, w) in per.items()]
        else:
            lines.append("reals not comparable (%d against %d)" % (len(orl), len(nrl)))
        if lines:
            changed += 1
            print(name + ":")
            for l in lines:
                print("    " + l)
    print("%d of %d models differ" % (changed, min(len(old), len(new))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
