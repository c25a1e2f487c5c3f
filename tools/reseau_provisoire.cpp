// Writes the stand-in network (reseau/defaut.nnue) until a trained one
// takes its place: an evaluation of material, with a little centralisation
// of the minor pieces, pawn advance and a castled king, in the network's
// file format. Its other hidden units get small fixed weights that the
// output ignores, so that every unit of the accumulators moves.
//   build/reseau_provisoire reseau/defaut.nnue
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int ENTREES = 768, CACHEE = 256;
constexpr int QA = 255, QB = 64;
// Centipawns per unit of output: out * 400 / (QA * QB).
constexpr double PAR_CENTIPION = QA * QB / 400.0;
// What one own piece adds to its unit: nine of a kind still fit under QA.
constexpr int PAR_PIECE = 28;

void ecrit16(std::vector<unsigned char>& o, int v) {
    o.push_back((unsigned char)(v & 0xFF));
    o.push_back((unsigned char)((v >> 8) & 0xFF));
}
void ecrit32(std::vector<unsigned char>& o, uint32_t v) {
    for (int i = 0; i < 4; i++) o.push_back((unsigned char)(v >> (8 * i)));
}

int arrondi(double x) { return (int)(x < 0 ? x - 0.5 : x + 0.5); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: reseau_provisoire FICHIER\n", stderr);
        return 2;
    }
    static int16_t w1[ENTREES][CACHEE];
    int16_t b1[CACHEE] = {}, w2[2 * CACHEE] = {};
    // Material, pawn to queen, in units 0..4.
    const int valeurs[5] = {100, 320, 330, 500, 950};
    for (int t = 0; t < 5; t++) {
        for (int s = 0; s < 64; s++) w1[64 * t + s][t] = PAR_PIECE;
        w2[t] = (int16_t)arrondi(valeurs[t] * PAR_CENTIPION / PAR_PIECE);
    }
    // Knights and bishops near the centre (unit 5), pawns up the board
    // (unit 6), the king castled behind its pawns (unit 7); squares from
    // the side's own view (its first rank 0).
    for (int s = 0; s < 64; s++) {
        const int f = s & 7, r = s >> 3;
        const int centre = (f < 4 ? f : 7 - f) + (r < 4 ? r : 7 - r);
        w1[64 * 1 + s][5] = (int16_t)(4 * centre);
        w1[64 * 2 + s][5] = (int16_t)(4 * centre);
        if (r >= 1 && r <= 6) w1[s][6] = (int16_t)(3 * (r - 1));
        if (r == 0 && (f <= 2 || f >= 6)) w1[64 * 5 + s][7] = 30;
    }
    w2[5] = 50;
    w2[6] = 40;
    w2[7] = 30;
    // The opponent's units count against.
    for (int j = 0; j < 8; j++) w2[CACHEE + j] = (int16_t)-w2[j];
    // The ignored units: small weights from a fixed sequence.
    uint32_t x = 0x9E3779B9u;
    for (int f = 0; f < ENTREES; f++)
        for (int j = 16; j < CACHEE; j++) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            w1[f][j] = (int16_t)((int)(x % 41) - 20);
        }
    // A small bonus for the side to move.
    const int32_t b2 = arrondi(10 * PAR_CENTIPION);

    std::vector<unsigned char> o;
    for (const char* c = "NELKNNUE"; *c; c++) o.push_back((unsigned char)*c);
    ecrit32(o, 1);
    ecrit32(o, ENTREES);
    ecrit32(o, CACHEE);
    for (int f = 0; f < ENTREES; f++)
        for (int j = 0; j < CACHEE; j++) ecrit16(o, w1[f][j]);
    for (int j = 0; j < CACHEE; j++) ecrit16(o, b1[j]);
    for (int j = 0; j < 2 * CACHEE; j++) ecrit16(o, w2[j]);
    ecrit32(o, (uint32_t)b2);
    uint32_t h = 2166136261u;
    for (unsigned char c : o) {
        h ^= c;
        h *= 16777619u;
    }
    ecrit32(o, h);
    FILE* f = fopen(argv[1], "wb");
    if (!f || fwrite(o.data(), 1, o.size(), f) != o.size() || fclose(f) != 0) {
        fprintf(stderr, "reseau_provisoire: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
