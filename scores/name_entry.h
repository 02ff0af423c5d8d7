#pragma once

void RunNameEntry();
