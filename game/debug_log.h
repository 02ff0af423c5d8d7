#pragma once

// Appends text to ./data/debug.txt; 1 when written, 0 when the file cannot be opened.
int AppendDebugLog(const char* text);
