#pragma once

void RunShipSelect();
