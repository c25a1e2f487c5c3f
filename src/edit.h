// Position editing (the edit sub-protocol).
#ifndef NELK_EDIT_H
#define NELK_EDIT_H

// Reads edit tokens until "."; returns 1 when the piece counts pass.
// With bavarde the board and each token's square are shown as it goes (the
// console); a protocol front end edits silently.
int edition(int bavarde = 1);

#endif
