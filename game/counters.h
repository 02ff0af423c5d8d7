/*
 * Declares the drawing of the score, lives and bomb stock.
 */
#pragma once

void DrawScore();
void DrawLives();
void DrawBombStock();
