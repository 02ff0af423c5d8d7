#pragma once

void RunGameOver();
