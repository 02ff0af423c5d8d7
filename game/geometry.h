// Aiming, distance and hit-test helpers of stage play.
#pragma once

// Degrees to radians for bullets, sparks, the weaving enemies and the boss's circle (the
// missiles keep their own 3.1415927 / 180).
constexpr double kDegToRad = 0.0174532925;

double AngleToward(int fromX, int fromY, int toX, int toY);
double PointDistance(int ax, int ay, int bx, int by);
// Strict: rectangles that only share an edge or a corner do not overlap. Inline, since the
// hit tests call it for every shot against every enemy.
inline int RectsOverlap(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2,
                        int bottom2) {
  return (left1 < right2 && left2 < right1 && top1 < bottom2 && top2 < bottom1) ? 1 : 0;
}
