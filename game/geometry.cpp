// Aiming, distance and hit-test helpers of stage play.
#include "game/geometry.h"

#include <cmath>

double AngleToward(int fromX, int fromY, int toX, int toY) {
  // Bullet convention: 0 right, 90 up; the view's y grows downward. The factor is 180 / 3.1415926,
  // which is what the aim has always used, so the result is not reduced into 0..360.
  double dx = fromX - toX;
  double dy = fromY - toY;
  return 180.0 - std::atan2(dy, dx) * 57.295780490442965;
}

double PointDistance(int ax, int ay, int bx, int by) {
  int dx = ax - bx;
  int dy = ay - by;
  return std::sqrt(static_cast<double>(dy * dy + dx * dx));
}
