#pragma once

#include <cstdint>

// Carries out the menu command with this item id: Quit, Configure, About or Help.
void P_MENUCOMMAND(uint16_t item);
