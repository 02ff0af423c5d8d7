// A small bot that flies the ship in play as a player would: it sees only what is on the screen
// (bullets, enemies, the boss, items, its own ship) and dodges by extrapolating the bullets it
// has seen for a sixth of a second; it never reads timers or the random sequence.
#pragma once

// Forgets the bullets seen so far; call at the start of every game.
void ResetBot();
// Holds this play frame's keys (all others up): fire, the chosen arrows, X for a bomb when a
// hit is otherwise near. With dodging off it only fires and heads for its target, as a
// careless player does, and drops no bomb.
void HoldBotKeys(bool dodge = true);
