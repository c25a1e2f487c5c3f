// Position editing (the edit sub-protocol).
#ifndef NELK_EDIT_H
#define NELK_EDIT_H

// Reads edit tokens until "."; returns 1 when the piece counts pass.
int edition();

// Whether a piece placed on square x stands on one of its home squares,
// where it counts as never moved.
int case_initiale(int piece, int c, int x);

#endif
