#!/usr/bin/python3
"""The learned evaluation of positions by a network file, as the trainer
computes it in floats and as the engine must in integers (doc/donnees.md).

    tools/evalue_reseau.py RESEAU [FEN...]        FENs as arguments or one a line on stdin
    tools/evalue_reseau.py RESEAU --verifie TABLE checks a table written by this tool

Prints one "FEN;float;integer" line a position: the float evaluation with
the file's weights read back as floats (or with the trainer's float weights
of --flottant OUT.pt), and the integer evaluation, both in centipawns for
the side to move; the integer one is what the engine's inference gives,
clamped to 8000. --verifie reads such lines and fails on any integer
evaluation that differs. Needs python3-numpy (and python3-torch for
--flottant).
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import numpy as np
    import reseau_nelk as rn
except ImportError as e:
    print("evalue_reseau: %s (Debian: apt-get install python3-numpy)" % e, file=sys.stderr)
    sys.exit(77)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("reseau")
    ap.add_argument("fens", nargs="*")
    ap.add_argument("--verifie", help="table of FEN;float;integer lines to check")
    ap.add_argument("--flottant", help="the trainer's float weights (.pt)")
    o = ap.parse_intermixed_args()
    try:
        reseau = rn.lit_reseau(o.reseau)
    except (rn.ErreurFichier, OSError) as e:
        print("evalue_reseau: %s" % e, file=sys.stderr)
        return 1
    attendus = None
    if o.verifie:
        with open(o.verifie) as f:
            lignes = [l.strip() for l in f if l.strip() and not l.startswith("#")]
        fens = [l.split(";")[0] for l in lignes]
        attendus = [int(l.split(";")[2]) for l in lignes]
    else:
        fens = o.fens or [l.strip() for l in sys.stdin if l.strip()]
    positions = [rn.cases_de_fen(f) for f in fens]
    cases = np.array([p[0] for p in positions]).reshape(-1, 64)
    trait = np.array([p[1] for p in positions])
    entiers = rn.evalue_entiers(reseau, cases, trait)
    if o.flottant:
        import torch
        d = torch.load(o.flottant)
        w2, b2 = d["w2.weight"].numpy(), d["w2.bias"].numpy()
        poids = (d["w1.weight"].numpy()[:rn.NB_ENTREES], d["b1"].numpy(),
                 np.repeat(w2, rn.SEAUX // w2.shape[0], axis=0), np.repeat(b2, rn.SEAUX // b2.shape[0]))
    else:
        poids = rn.dequantise(reseau)
    flottants = rn.evalue_flottants(poids, cases, trait)
    if attendus is not None:
        faux = [(f, a, int(e)) for f, a, e in zip(fens, attendus, entiers) if a != e]
        for f, a, e in faux:
            print("evalue_reseau: %s: %d expected, %d computed" % (f, a, e), file=sys.stderr)
        print("%d positions, %d differ" % (len(fens), len(faux)))
        return 1 if faux else 0
    for f, v, e in zip(fens, flottants, entiers):
        print("%s;%.2f;%d" % (f, v, e))
    return 0


if __name__ == "__main__":
    sys.exit(main())
