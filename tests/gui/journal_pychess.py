#!/usr/bin/env python3
"""Turns PyChess's log (run with --log-debug) into the body of a fixture of
tests/fixtures/gui: the lines PyChess wrote to each Nelk process, Nelk's
uciok, readyok, bestmove, move and feature done=1 as "#<" lines, and
"#@ restart" before every engine process after the first.

PyChess logs every line it reads from or writes to an engine under the
task ('Nelk', '<start time>'), one task per process, among its own debug
messages on that task. A written line is followed by a record of its own
holding only the line's end (PyChess prints the text and the newline as two
writes); a line read is logged alone, as are PyChess's own messages.

Usage: journal_pychess.py pychess.log > fixture-body.txt
"""
import re
import sys

ENTETE = re.compile(r"^\d\d:\d\d:\d\d\.\d{3} (\('[^']*', '[^']*'\)|\S+) [A-Z]+: ?(.*)$")
REPONSES = re.compile(r"^(uciok|readyok|bestmove .*|move .*|feature .*done=1.*)$")

enregistrements = []  # [task, first line, continuation lines]
with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
    for brute in f:
        ligne = brute.rstrip("\n")
        m = ENTETE.match(ligne)
        if m:
            enregistrements.append([m.group(1), m.group(2), []])
        elif enregistrements:
            enregistrements[-1][2].append(ligne)

taches = {}  # task -> its records, in order
for tache, texte, suite in enregistrements:
    if tache.startswith("('Nelk'"):
        taches.setdefault(tache, []).append((texte, suite))

sortie = []
for n, (tache, recs) in enumerate(taches.items()):
    if n:
        sortie.append("#@ restart")
    for i, (texte, suite) in enumerate(recs):
        fin_de_ligne = texte == "" and all(s == "" for s in suite)
        if fin_de_ligne:
            continue
        suivant = recs[i + 1] if i + 1 < len(recs) else None
        ecrit = suivant is not None and suivant[0] == "" and all(s == "" for s in suivant[1])
        if ecrit:
            sortie.append(texte.rstrip("\n"))
        elif not suite and REPONSES.match(texte):
            sortie.append("#< " + texte)
print("\n".join(sortie))
