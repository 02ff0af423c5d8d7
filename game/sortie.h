#pragma once

// Scene 4: the ship rises off the sortie picture, then play begins.
void RunSortie();
