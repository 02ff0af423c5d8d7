/*
 * Declares the bomb's hits, blast start and drawing; drawing ends it.
 */
#pragma once

void ApplyBomb();
void TriggerBombBlast();
void DrawBombBlast();
