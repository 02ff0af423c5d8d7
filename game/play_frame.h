#pragma once

// Scene 0: the play frame's routines in their fixed order, then the pause caption.
void RunPlayFrame();
