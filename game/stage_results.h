/*
 * Tallies the bonuses after a stage clear, called every frame.
 */
#pragma once

void RunStageResults();
