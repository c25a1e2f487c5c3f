"""The learned evaluation's files, for the trainer (entraine.py) and the
reference evaluator (evalue_reseau.py): the training positions' records
(doc/donnees.md), the network's input features, and the network file with
its integer arithmetic (doc/donnees.md). Needs numpy only."""

import numpy as np

TAILLE_ENREG = 32
SCORE_MAX = 8999
NB_ENTREES = 768
CACHEE = 256
SEAUX = 8                # output buckets, by the number of pieces (seau)
QA, QB = 255, 64
BORNE_W1 = 1.98          # W1 and B1: 33 terms of 505 stay within int16
BORNE_W2 = 127.0         # W2: 512 terms of 255 * 8128 stay well within int32
BORNE_B2 = 100.0
EVAL_MAX = 8000          # the engine's evaluation bound
RIEN = NB_ENTREES        # the padding feature: a row of zeros
MAGIC = b"NELKNNUE"
TAILLE_RESEAU = 24 + NB_ENTREES * CACHEE * 2 + CACHEE * 2 + SEAUX * (2 * CACHEE * 2 + 4) + 4
TAILLE_RESEAU_V1 = 20 + NB_ENTREES * CACHEE * 2 + CACHEE * 2 + 2 * CACHEE * 2 + 4 + 4


class ErreurFichier(Exception):
    pass


def _raison(r):
    """Why one record's 32 bytes are refused (as the C++ reader says), or None."""
    occ = int.from_bytes(bytes(r[:8]), "little")
    carres = [s for s in range(64) if occ >> s & 1]
    if len(carres) > 32:
        return "more than 32 occupied squares"
    nib = [(r[8 + k // 2] >> (4 * (k & 1))) & 15 for k in range(32)]
    if any(nib[len(carres):]):
        return "piece code past the last occupied square"
    pieces, pions, rois = [0, 0], [0, 0], [0, 0]
    for k, s in enumerate(carres):
        c = nib[k]
        if c & 7 > 5:
            return "unknown piece code"
        camp, t = c >> 3, c & 7
        pieces[camp] += 1
        if t == 0:
            pions[camp] += 1
            if s < 8 or s >= 56:
                return "pawn on the first or last rank"
        if t == 5:
            rois[camp] += 1
    if rois != [1, 1]:
        return "not one king of each colour"
    if max(pieces) > 16 or max(pions) > 8:
        return "more pieces or pawns than a side can have"
    if r[27] > 1:
        return "side to move not 0 or 1"
    if r[26] > 2:
        return "result not 0, 1 or 2"
    score = int.from_bytes(bytes(r[24:26]), "little", signed=True)
    if abs(score) > SCORE_MAX:
        return "score beyond the bound"
    return None


def _decode(brut):
    """Board codes (N, 64) int8 (-1 empty) and the occupied squares' order
    of a block of records (N, 32) uint8; the indices of invalid records."""
    n = brut.shape[0]
    occ = brut[:, :8].copy().view("<u8").ravel()
    bits = ((occ[:, None] >> np.arange(64, dtype=np.uint64)) & np.uint64(1)).astype(bool)
    nb = bits.sum(axis=1)
    nib = np.empty((n, 32), dtype=np.int16)
    nib[:, 0::2] = brut[:, 8:24] & 15
    nib[:, 1::2] = brut[:, 8:24] >> 4
    rang = np.cumsum(bits, axis=1) - 1
    codes = np.where(bits, np.take_along_axis(nib, np.clip(rang, 0, 31), axis=1), -1)
    mauvais = nb > 32
    mauvais |= ((np.arange(32)[None, :] >= nb[:, None]) & (nib != 0)).any(axis=1)
    occupe = codes >= 0
    t = codes & 7
    camp = codes >> 3
    mauvais |= (occupe & (t > 5)).any(axis=1)
    for c in (0, 1):
        mien = occupe & (camp == c)
        mauvais |= (mien & (t == 5)).sum(axis=1) != 1
        mauvais |= mien.sum(axis=1) > 16
        mauvais |= (mien & (t == 0)).sum(axis=1) > 8
    bords = np.zeros(64, dtype=bool)
    bords[:8] = bords[56:] = True
    mauvais |= (occupe & (t == 0) & bords[None, :]).any(axis=1)
    mauvais |= brut[:, 27] > 1
    mauvais |= brut[:, 26] > 2
    score = brut[:, 24:26].copy().view("<i2").ravel()
    mauvais |= np.abs(score.astype(np.int32)) > SCORE_MAX
    return codes.astype(np.int8), np.nonzero(mauvais)[0]


def lit_donnees(chemin, bloc=1 << 20):
    """Reads a file of records: dict of arrays cases (N, 64) int8, trait,
    score, resultat (white's: 0, 1, 2), partie. Raises ErreurFichier naming
    the byte offset of a truncated or corrupt record."""
    brut = np.fromfile(chemin, dtype=np.uint8)
    n = brut.size // TAILLE_ENREG
    reste = brut.size - n * TAILLE_ENREG
    brut = brut[: n * TAILLE_ENREG].reshape(n, TAILLE_ENREG)
    cases = np.empty((n, 64), dtype=np.int8)
    for a in range(0, n, bloc):
        cases[a:a + bloc], mauvais = _decode(brut[a:a + bloc])
        if mauvais.size:
            i = a + int(mauvais[0])
            raise ErreurFichier("%s: byte offset %d: corrupt record: %s"
                                % (chemin, i * TAILLE_ENREG, _raison(brut[i])))
    if reste:
        raise ErreurFichier("%s: byte offset %d: truncated record (%d of %d bytes)"
                            % (chemin, n * TAILLE_ENREG, reste, TAILLE_ENREG))
    return {
        "cases": cases,
        "trait": brut[:, 27].copy(),
        "score": brut[:, 24:26].copy().view("<i2").ravel(),
        "resultat": brut[:, 26].copy(),
        "partie": brut[:, 28:32].copy().view("<u4").ravel(),
    }


def cases_de_fen(fen):
    """Board codes (64,) and side to move (0 white, 1 black) of a FEN."""
    champs = fen.split()
    cases = np.full(64, -1, dtype=np.int8)
    rang, col = 7, 0
    for ch in champs[0]:
        if ch == "/":
            rang, col = rang - 1, 0
        elif ch.isdigit():
            col += int(ch)
        else:
            t = "pnbrqk".index(ch.lower())
            cases[8 * rang + col] = t + (8 if ch.islower() else 0)
            col += 1
    return cases, (1 if len(champs) > 1 and champs[1] == "b" else 0)


def traits(cases, trait):
    """Active features of each position, padded with RIEN to 32 a row:
    (side to move's, the other side's), int64 arrays (N, 32)."""
    n = cases.shape[0]
    occupe = cases >= 0
    lignes, carres = np.nonzero(occupe)
    k = (np.cumsum(occupe, axis=1) - 1)[lignes, carres]
    code = cases[lignes, carres].astype(np.int64)
    t, c = code & 7, code >> 3
    blanc = np.where(c == 0, 0, 384) + 64 * t + carres
    noir = np.where(c == 1, 0, 384) + 64 * t + (carres ^ 56)
    fb = np.full((n, 32), RIEN, dtype=np.int64)
    fn = np.full((n, 32), RIEN, dtype=np.int64)
    fb[lignes, k] = blanc
    fn[lignes, k] = noir
    noirs = (np.asarray(trait) == 1)[:, None]
    return np.where(noirs, fn, fb), np.where(noirs, fb, fn)


def seau(cases):
    """The output bucket of each position: min((pieces - 2) // 4, 7)."""
    n = (np.asarray(cases) >= 0).sum(axis=1)
    return np.clip((n - 2) // 4, 0, SEAUX - 1).astype(np.int64)


def arrondi(x):
    """Rounds half away from zero."""
    return np.sign(x) * np.floor(np.abs(x) + 0.5)


def fnv1a(octets):
    """FNV-1a 32-bit of bytes."""
    h = 2166136261
    for b in octets:
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def ecrit_reseau(chemin, w1, b1, w2, b2):
    """Writes float weights (w1 (768, 256), b1 (256,), w2 (8, 512), b2 (8,))
    quantised, as a version 2 file."""
    corps = b"".join([
        MAGIC,
        np.array([2, NB_ENTREES, CACHEE, SEAUX], dtype="<u4").tobytes(),
        arrondi(np.asarray(w1, dtype=np.float64) * QA).astype("<i2").tobytes(),
        arrondi(np.asarray(b1, dtype=np.float64) * QA).astype("<i2").tobytes(),
        arrondi(np.asarray(w2, dtype=np.float64).reshape(SEAUX, 2 * CACHEE) * QB).astype("<i2").tobytes(),
        arrondi(np.asarray(b2, dtype=np.float64).reshape(SEAUX) * QA * QB).astype("<i4").tobytes(),
    ])
    corps += np.array([fnv1a(corps)], dtype="<u4").tobytes()
    assert len(corps) == TAILLE_RESEAU
    with open(chemin, "wb") as f:
        f.write(corps)


def lit_reseau(chemin):
    """Integer weights of a network file: (w1 (768, 256), b1, w2 (8, 512),
    b2 (8,)) as int64 arrays; a version 1 file's single output serves every
    bucket. Raises ErreurFichier on anything but the format."""
    with open(chemin, "rb") as f:
        octets = f.read(max(TAILLE_RESEAU, TAILLE_RESEAU_V1) + 1)
    if len(octets) < 24:
        raise ErreurFichier("%s: %d bytes, a network file has %d" % (chemin, len(octets), TAILLE_RESEAU))
    if octets[:8] != MAGIC:
        raise ErreurFichier("%s: not a network file (no NELKNNUE at byte offset 0)" % chemin)
    version = int(np.frombuffer(octets, dtype="<u4", count=1, offset=8)[0])
    if version not in (1, 2):
        raise ErreurFichier("%s: version %d: expected 1 or 2" % (chemin, version))
    taille = TAILLE_RESEAU if version == 2 else TAILLE_RESEAU_V1
    if len(octets) != taille:
        raise ErreurFichier("%s: %d bytes, a version %d network file has %d" % (chemin, len(octets), version, taille))
    entrees, cachee = np.frombuffer(octets, dtype="<u4", count=2, offset=12)
    seaux = int(np.frombuffer(octets, dtype="<u4", count=1, offset=20)[0]) if version == 2 else 1
    if (entrees, cachee, seaux) != (NB_ENTREES, CACHEE, SEAUX if version == 2 else 1):
        raise ErreurFichier("%s: %d inputs, hidden size %d, %d outputs: expected %d, %d, %d"
                            % (chemin, entrees, cachee, seaux, NB_ENTREES, CACHEE, SEAUX if version == 2 else 1))
    attendu = int(np.frombuffer(octets, dtype="<u4", count=1, offset=taille - 4)[0])
    if fnv1a(octets[:-4]) != attendu:
        raise ErreurFichier("%s: checksum mismatch at byte offset %d" % (chemin, taille - 4))
    o = 20 if version == 1 else 24
    w1 = np.frombuffer(octets, dtype="<i2", count=NB_ENTREES * CACHEE, offset=o).reshape(NB_ENTREES, CACHEE)
    o += NB_ENTREES * CACHEE * 2
    b1 = np.frombuffer(octets, dtype="<i2", count=CACHEE, offset=o)
    o += CACHEE * 2
    w2 = np.frombuffer(octets, dtype="<i2", count=seaux * 2 * CACHEE, offset=o).reshape(seaux, 2 * CACHEE)
    o += seaux * 2 * CACHEE * 2
    b2 = np.frombuffer(octets, dtype="<i4", count=seaux, offset=o)
    w2 = np.repeat(w2, SEAUX // seaux, axis=0)
    b2 = np.repeat(b2, SEAUX // seaux)
    return w1.astype(np.int64), b1.astype(np.int64), w2.astype(np.int64), b2.astype(np.int64)


def evalue_entiers(reseau, cases, trait):
    """The engine's integer evaluation (centipawns, side to move's view,
    clamped to EVAL_MAX) of each position."""
    w1, b1, w2, b2 = reseau
    w1z = np.vstack([w1, np.zeros((1, CACHEE), dtype=np.int64)])
    stm, autre = traits(cases, trait)
    a = b1[None, :] + w1z[stm].sum(axis=1)
    b = b1[None, :] + w1z[autre].sum(axis=1)
    assert np.abs(a).max(initial=0) <= 32767 and np.abs(b).max(initial=0) <= 32767
    k = seau(cases)
    sortie = (b2[k] + (np.clip(a, 0, QA) * w2[k, :CACHEE]).sum(axis=1)
              + (np.clip(b, 0, QA) * w2[k, CACHEE:]).sum(axis=1))
    # Integer division truncating toward zero, as in C++.
    v = np.abs(sortie * 400) // (QA * QB) * np.sign(sortie)
    return np.clip(v, -EVAL_MAX, EVAL_MAX)


def evalue_flottants(poids, cases, trait):
    """The float evaluation (centipawns, side to move's view) with float
    weights (w1 (768, 256), b1, w2 (8, 512), b2 (8,))."""
    w1, b1, w2, b2 = (np.asarray(x, dtype=np.float64) for x in poids)
    w2, b2 = w2.reshape(SEAUX, 2 * CACHEE), b2.reshape(SEAUX)
    w1z = np.vstack([w1, np.zeros((1, CACHEE))])
    stm, autre = traits(cases, trait)
    a = np.clip(b1[None, :] + w1z[stm].sum(axis=1), 0, 1)
    b = np.clip(b1[None, :] + w1z[autre].sum(axis=1), 0, 1)
    k = seau(cases)
    return (b2[k] + (a * w2[k, :CACHEE]).sum(axis=1) + (b * w2[k, CACHEE:]).sum(axis=1)) * 400


def dequantise(reseau):
    w1, b1, w2, b2 = reseau
    return w1 / QA, b1 / QA, w2 / QB, b2 / (QA * QB)
