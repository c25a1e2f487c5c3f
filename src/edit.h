// Position editing (the edit sub-protocol).
#ifndef NELK_EDIT_H
#define NELK_EDIT_H

// Reads edit tokens until "."; returns 1 when the piece counts pass.
int edition();

#endif
