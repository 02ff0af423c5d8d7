#pragma once

void RunOptions();
