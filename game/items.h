/*
 * Declares the fall, drawing and pick-up of the weapon items.
 */
#pragma once

void MoveItems();
void DrawItems();
void CollectItems();
