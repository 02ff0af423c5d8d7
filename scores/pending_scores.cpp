// TEMPORARY: empty routines so the tree links while they are written. Each is removed from
// here when its real one lands; the file goes when it is empty.
#include "scores/ranking.h"
#include "scores/ranking_display.h"
#include "scores/name_entry.h"
#include "game/title.h"
#include "game/options.h"

int ShowRanking(const RankingEntry*) { return 1; }
void RunNameEntry() {}
void RunTitle() {}
void RunOptions() {}
