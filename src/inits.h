#ifndef NELK_INITS_H
#define NELK_INITS_H

// Resets the game to the initial position, white to move, the engine
// playing neither side, and rebuilds every table that depends only on
// constants (position keys, computed evaluation tables).
void init();

#endif
