#pragma once

void RunTitle();
