// Aiming, distance and hit-test helpers of stage play.
#pragma once

double AngleToward(int fromX, int fromY, int toX, int toY);
double PointDistance(int ax, int ay, int bx, int by);
int RectsOverlap(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2,
                 int bottom2);
