#pragma once

void RunSortie();
