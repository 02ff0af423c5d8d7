/*
 * Declares the bullet pool's movement and its two drawing passes.
 */
#pragma once

void MoveBullets();
void DrawBulletShadows();
void DrawBullets();
