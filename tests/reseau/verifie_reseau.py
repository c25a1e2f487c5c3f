#!/usr/bin/python3
"""Checks of the learned evaluation's Python tools, run by ctest:

    verifie_reseau.py evalue             the reference evaluator gives the
                                         fixture's table, refuses damaged
                                         network files, and the Python reader
                                         of the training positions refuses a
                                         truncated or corrupt file at its offset
    verifie_reseau.py entraine DOSSIER   the trainer goes from the fixture's
                                         positions to a network file for one
                                         epoch, twice, to the same bytes

Without numpy (evalue) or torch (entraine) the check is skipped (77) with
the missing package named; when CI is set it fails instead.
"""

import os
import subprocess
import sys

RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FIXTURES = os.path.join(RACINE, "tests", "fixtures", "reseau")
OUTILS = os.path.join(RACINE, "tools")
sys.path.insert(0, OUTILS)
echecs = []


def absent(paquet):
    message = "verifie_reseau: %s is missing (Debian package python3-%s)" % (paquet, paquet)
    print(message, file=sys.stderr)
    sys.exit(1 if os.environ.get("CI") else 77)


def attend(condition, texte):
    if not condition:
        echecs.append(texte)
        print("FAILED: " + texte, file=sys.stderr)


def lance(*args):
    return subprocess.run([sys.executable, *args], capture_output=True, text=True)


def evalue(dossier):
    try:
        import numpy  # noqa: F401
    except ImportError:
        absent("numpy")
    import reseau_nelk as rn
    reseau = os.path.join(FIXTURES, "reseau.nnue")
    for nnue, table in (("reseau.nnue", "evaluations.txt"), ("seaux.nnue", "seaux.txt")):
        r = lance(os.path.join(OUTILS, "evalue_reseau.py"), os.path.join(FIXTURES, nnue), "--verifie",
                  os.path.join(FIXTURES, table))
        attend(r.returncode == 0 and " 0 differ" in r.stdout, "the table of %s: %s%s" % (nnue, r.stdout, r.stderr))
    # Damaged network files: each refused, saying why.
    octets = open(reseau, "rb").read()
    os.makedirs(dossier, exist_ok=True)
    abime = os.path.join(dossier, "abime.nnue")
    for nom, contenu, raison in [
        ("short", octets[:-1], "394779 bytes, a version 1 network file has 394780"),
        ("long", octets + b"\0", "394781 bytes"),
        ("weight", octets[:1000] + bytes([octets[1000] ^ 1]) + octets[1001:], "checksum mismatch at byte offset 394776"),
        ("magic", b"NELKNNUF" + octets[8:], "no NELKNNUE"),
        ("version", octets[:8] + b"\3" + octets[9:], "version 3: expected 1 or 2"),
        ("sizes", octets[:8] + b"\2" + octets[9:], "394780 bytes, a version 2 network file has 401980"),
    ]:
        open(abime, "wb").write(contenu)
        r = lance(os.path.join(OUTILS, "evalue_reseau.py"), abime, "8/8/4k3/8/8/3K4/8/8 w - - 0 1")
        attend(r.returncode == 1 and raison in r.stderr, "%s file: %d %s" % (nom, r.returncode, r.stderr))
    # The training positions: read whole, then refused at the offset.
    donnees = open(os.path.join(FIXTURES, "donnees.bin"), "rb").read()
    d = rn.lit_donnees(os.path.join(FIXTURES, "donnees.bin"))
    attend(d["score"].shape[0] * 32 == len(donnees), "the fixture's positions read whole")
    fichier = os.path.join(dossier, "abime.bin")
    for nom, contenu, message in [
        ("truncated", donnees[:32 * 5 + 7], "byte offset 160: truncated record (7 of 32 bytes)"),
        ("result", donnees[:32 * 3 + 26] + b"\3" + donnees[32 * 3 + 27:], "byte offset 96: corrupt record: result not 0, 1 or 2"),
        ("nibble", donnees[:32 * 2 + 23] + b"\xff" + donnees[32 * 2 + 24:], "byte offset 64: corrupt record:"),
    ]:
        open(fichier, "wb").write(contenu)
        try:
            rn.lit_donnees(fichier)
            attend(False, nom + " positions accepted")
        except rn.ErreurFichier as e:
            attend(message in str(e), "%s positions: %s" % (nom, e))


def entraine(dossier):
    try:
        import numpy  # noqa: F401
        import torch  # noqa: F401
    except ImportError as e:
        absent(e.name)
    import reseau_nelk as rn
    os.makedirs(dossier, exist_ok=True)
    sorties = []
    for k in (1, 2):
        sortie = os.path.join(dossier, "essai%d.nnue" % k)
        r = lance(os.path.join(OUTILS, "entraine.py"), os.path.join(FIXTURES, "donnees.bin"), "-o", sortie,
                  "--epoques", "1", "--lot", "64", "--graine", "3")
        attend(r.returncode == 0, "trainer: " + r.stdout + r.stderr)
        journal = open(sortie + ".log").read() if os.path.exists(sortie + ".log") else ""
        attend("epoch 1: learning" in journal and "kept apart" in journal and "kept epoch" in journal,
               "the log: " + journal)
        try:
            rn.lit_reseau(sortie)
            attend(os.path.getsize(sortie) == rn.TAILLE_RESEAU, "the trainer writes version 2 files")
        except (rn.ErreurFichier, OSError) as e:
            attend(False, "the network written: %s" % e)
        sorties.append(open(sortie, "rb").read() if os.path.exists(sortie) else b"")
    attend(sorties[0] == sorties[1], "the same seed gives the same network")
    # A damaged data file stops the trainer, naming the offset.
    abime = os.path.join(dossier, "abime.bin")
    open(abime, "wb").write(open(os.path.join(FIXTURES, "donnees.bin"), "rb").read()[:100])
    r = lance(os.path.join(OUTILS, "entraine.py"), abime, "-o", os.path.join(dossier, "x.nnue"))
    attend(r.returncode == 1 and "byte offset 96: truncated record" in r.stderr, "damaged data: " + r.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("evalue", "entraine"):
        print("usage: verifie_reseau.py evalue|entraine DOSSIER", file=sys.stderr)
        sys.exit(2)
    {"evalue": evalue, "entraine": entraine}[sys.argv[1]](sys.argv[2])
    sys.exit(1 if echecs else 0)
