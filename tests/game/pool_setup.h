// Shared by the stage-play tests: records put straight into the pools, and pool counts.
#pragma once

#include "game/actor.h"

// Clears the record and puts it in use at (x, y); everything else is zero.
Actor& PlaceActor(Actor& a, double x, double y);

// An enemy of the given type and kind (part), 32x32, with 10 hit points.
Actor& PlaceEnemy(int index, double x, double y, int type, int kind);
// A player's shot (kind 0), 10x10, in the bullet pool.
Actor& PlaceShot(int index, double x, double y, int damage);
// A missile with the given damage, no speed and no heading.
Actor& PlaceMissile(int index, double x, double y, int damage);

// Number of records in use among the first `count` of a pool.
int CountInUse(const Actor* pool, int count);
