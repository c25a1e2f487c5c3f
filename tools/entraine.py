#!/usr/bin/python3
"""Trains the learned evaluation (768 -> 256x2 -> 1 of 8 outputs chosen by
the number of pieces, doc/reseau.md) on the positions of the data tool
(build/donnees, doc/donnees.md) and writes the network file.

    tools/entraine.py DATA... -o reseau.nnue [options]

The loss is the mean squared error between sigmoid(eval / 400) and
lambda * sigmoid(score / 400) + (1 - lambda) * result, score and result
from the side to move's view; Adam; W1 and B1 kept within [-1.98, 1.98]
so that the engine's int16 accumulators cannot overflow. Whole games are
kept apart for validation (by their identifier). The loss of each epoch is
printed and written to the log (default: OUT.log); the network written is
that of the epoch with the lowest loss on the games kept apart (written as
each new best is found), and its float weights go to OUT.pt, from which
--reprise goes on. The same data, options and seed give the same network
(on the same number of threads).

Needs python3-numpy and python3-torch.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import numpy as np
    import torch
    import reseau_nelk as rn
except ImportError as e:
    print("entraine: %s (Debian: apt-get install python3-numpy python3-torch)" % e, file=sys.stderr)
    sys.exit(77)


class Reseau(torch.nn.Module):
    def __init__(self):
        super().__init__()
        self.w1 = torch.nn.EmbeddingBag(rn.NB_ENTREES + 1, rn.CACHEE, mode="sum", padding_idx=rn.RIEN)
        self.b1 = torch.nn.Parameter(torch.empty(rn.CACHEE))
        self.w2 = torch.nn.Linear(2 * rn.CACHEE, rn.SEAUX)
        with torch.no_grad():
            self.w1.weight.normal_(0.0, 0.05)
            self.w1.weight[rn.RIEN].zero_()
            self.b1.uniform_(0.0, 0.5)

    def forward(self, stm, autre, seau):
        a = torch.clamp(self.w1(stm) + self.b1, 0.0, 1.0)
        b = torch.clamp(self.w1(autre) + self.b1, 0.0, 1.0)
        return self.w2(torch.cat([a, b], dim=1)).gather(1, seau[:, None]).squeeze(1)

    def borne(self):
        with torch.no_grad():
            self.w1.weight.clamp_(-rn.BORNE_W1, rn.BORNE_W1)
            self.b1.clamp_(-rn.BORNE_W1, rn.BORNE_W1)
            self.w2.weight.clamp_(-rn.BORNE_W2, rn.BORNE_W2)
            self.w2.bias.clamp_(-rn.BORNE_B2, rn.BORNE_B2)

    def poids(self):
        """Float weights in the file's order: w1 (768, 256), b1, w2 (8, 512), b2 (8,)."""
        return (self.w1.weight.detach()[:rn.NB_ENTREES].numpy().astype(np.float64),
                self.b1.detach().numpy().astype(np.float64),
                self.w2.weight.detach().numpy().astype(np.float64),
                self.w2.bias.detach().numpy().astype(np.float64))


def charge(chemins):
    parts = [rn.lit_donnees(c) for c in chemins]
    return {k: np.concatenate([p[k] for p in parts]) for k in parts[0]}


def prepare(d, lam, bloc=1 << 20):
    """Features (int16, widened a batch at a time), targets and buckets as
    numpy arrays, built a block of positions at a time: tens of millions of
    positions fit in memory."""
    n = d["score"].shape[0]
    stm = np.empty((n, 32), dtype=np.int16)
    autre = np.empty((n, 32), dtype=np.int16)
    for a in range(0, n, bloc):
        s, o = rn.traits(d["cases"][a:a + bloc], d["trait"][a:a + bloc])
        stm[a:a + bloc], autre[a:a + bloc] = s, o
    resultat = d["resultat"].astype(np.float32) / 2
    resultat = np.where(d["trait"] == 1, 1 - resultat, resultat)
    cible = lam / (1 + np.exp(-d["score"].astype(np.float32) / 400)) + (1 - lam) * resultat
    return stm, autre, cible.astype(np.float32), rn.seau(d["cases"])


def lot(lots, i):
    """The tensors of the positions i (indices or a slice) of prepare's arrays."""
    stm, autre, cible, seau = lots
    return (torch.from_numpy(stm[i].astype(np.int64)), torch.from_numpy(autre[i].astype(np.int64)),
            torch.from_numpy(cible[i]), torch.from_numpy(seau[i]))


def perte(modele, lots):
    """Mean loss over prepare's arrays without learning."""
    total, n = 0.0, 0
    with torch.no_grad():
        for a in range(0, lots[2].shape[0], 65536):
            stm, autre, cible, seau = lot(lots, slice(a, a + 65536))
            p = torch.sigmoid(modele(stm, autre, seau))
            total += float(((p - cible) ** 2).sum())
            n += p.shape[0]
    return total / max(n, 1)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("donnees", nargs="+", help="files of records (build/donnees)")
    ap.add_argument("-o", "--sortie", required=True, help="network file to write")
    ap.add_argument("--epoques", type=int, default=10, help="passes over the data (10)")
    ap.add_argument("--lot", type=int, default=16384, help="positions per step (16384)")
    ap.add_argument("--lr", type=float, default=1e-3, help="Adam's learning rate (0.001)")
    ap.add_argument("--decroissance", type=float, default=0.9, help="learning rate factor per epoch (0.9)")
    ap.add_argument("--lambda", dest="lam", type=float, default=0.75,
                    help="weight of the search's score against the game's result (0.75)")
    ap.add_argument("--validation", type=float, default=0.1, help="share of the games kept apart (0.1)")
    ap.add_argument("--graine", type=int, default=1, help="seed of the start weights and the order (1)")
    ap.add_argument("--fils", type=int, default=1, help="threads (1)")
    ap.add_argument("--journal", help="log of the losses (default: OUT.log)")
    ap.add_argument("--reprise", help="float weights (.pt) to start from")
    o = ap.parse_args()

    torch.manual_seed(o.graine)
    torch.set_num_threads(o.fils)
    alea = np.random.default_rng(o.graine)
    journal = open(o.journal or o.sortie + ".log", "w")

    def note(texte):
        print(texte, flush=True)
        journal.write(texte + "\n")
        journal.flush()

    debut = time.time()
    try:
        d = charge(o.donnees)
    except rn.ErreurFichier as e:
        print("entraine: %s" % e, file=sys.stderr)
        return 1
    n = d["score"].shape[0]
    # Whole games apart: a game's identifier is drawn at random by the data
    # tool, so its value places the game on either side.
    apart = d["partie"].astype(np.float64) < o.validation * 2.0 ** 32
    if n and apart.all() or not apart.any():
        apart = np.zeros(n, dtype=bool)
        apart[: max(1, int(n * o.validation))] = n > 1
    appr = prepare({k: v[~apart] for k, v in d.items()}, o.lam)
    val = prepare({k: v[apart] for k, v in d.items()}, o.lam)
    note("positions %d: %d for learning, %d kept apart (%d games); read in %.1f s"
         % (n, appr[2].shape[0], val[2].shape[0], len(np.unique(d["partie"][apart])), time.time() - debut))

    modele = Reseau()
    if o.reprise:
        etat = torch.load(o.reprise)
        # A network of a single output starts every bucket from it.
        for k in ("w2.weight", "w2.bias"):
            if etat[k].shape[0] == 1:
                etat[k] = etat[k].repeat(rn.SEAUX, *([1] * (etat[k].dim() - 1)))
        modele.load_state_dict(etat)
    modele.borne()
    opt = torch.optim.Adam(modele.parameters(), lr=o.lr)
    sched = torch.optim.lr_scheduler.ExponentialLR(opt, gamma=o.decroissance)
    meilleure = perte(modele, val)
    note("epoch 0: learning %.6f, kept apart %.6f" % (perte(modele, appr), meilleure))
    # The network written is that of the epoch with the lowest loss on the
    # games kept apart (the last one on ties, or without any kept apart):
    # past it, more epochs only learn the learning positions by heart. It
    # is written as soon as it is found, so that a stopped run keeps it.
    retenue = 0

    def ecrit():
        torch.save(modele.state_dict(), os.path.splitext(o.sortie)[0] + ".pt")
        rn.ecrit_reseau(o.sortie, *modele.poids())

    ecrit()
    m = appr[2].shape[0]
    for epoque in range(1, o.epoques + 1):
        t0 = time.time()
        ordre = alea.permutation(m)
        total = 0.0
        for a in range(0, m, o.lot):
            i = ordre[a:a + o.lot]
            stm, autre, cible, seau = lot(appr, i)
            p = torch.sigmoid(modele(stm, autre, seau))
            loss = ((p - cible) ** 2).mean()
            opt.zero_grad()
            loss.backward()
            opt.step()
            modele.borne()
            total += float(loss) * i.shape[0]
        sched.step()
        v = perte(modele, val)
        note("epoch %d: learning %.6f, kept apart %.6f, %.1f s"
             % (epoque, total / max(m, 1), v, time.time() - t0))
        if v <= meilleure:
            meilleure, retenue = v, epoque
            ecrit()
    note("kept epoch %d (kept apart %.6f): wrote %s in %.1f s"
         % (retenue, meilleure, o.sortie, time.time() - debut))
    return 0


if __name__ == "__main__":
    sys.exit(main())
