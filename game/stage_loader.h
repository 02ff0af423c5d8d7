#pragma once

// 0: new game (stage 1, title next); nonzero: the next stage (play next).
void LoadStage(int nextStage);
// Reads one map layer file into layer `layer` of stageMap.
void ReadMapFile(const char* path, int layer);
