/*
 * Each enemy, shot and missile helper resets its pool record through PlaceActor, then sets its own
 * fields; indexes are not range-checked.
 */
#include "tests/game/pool_setup.h"

Actor& PlaceActor(Actor& a, double x, double y) {
  // Must come first, as it wipes whatever an earlier use left in the record.
  a = Actor{};
  a.flag = 1;
  a.x = x;
  a.y = y;
  return a;
}

Actor& PlaceEnemy(int index, double x, double y, int type, int kind) {
  Actor& e = PlaceActor(enemies[index], x, y);
  e.type = type;
  e.kind = kind;
  e.w = 32;
  e.h = 32;
  e.hp = 10;
  return e;
}

Actor& PlaceShot(int index, double x, double y, int damage) {
  Actor& s = PlaceActor(Tama[index], x, y);
  s.w = 10;
  s.h = 10;
  s.damage = damage;
  return s;
}

Actor& PlaceMissile(int index, double x, double y, int damage) {
  Actor& m = PlaceActor(missiles[index], x, y);
  m.damage = damage;
  return m;
}

int CountInUse(const Actor* pool, int count) {
  int n = 0;
  // Adds the flags up, so the count holds only while each is 0 or 1.
  for (int i = 0; i < count; i++) n += pool[i].flag;
  return n;
}
