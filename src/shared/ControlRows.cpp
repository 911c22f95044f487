/*
 * Builds the translated strings that controls and frames show.
 */
#include "services/Services.h"
#include "shared/ControlRows.h"

std::string P_SHOWNTEXT(const ControlRow& row)
{
    std::string text = (row.style & UI_OWNERDRAWN) ? "S" : "";
    // The lookup gets the bare English text, without the "S".
    text += UI_TRANSLATE(row.text);
    return text;
}

std::string P_FRAMECAPTION(const char* english)
{
    std::string caption = " ";
    caption += UI_TRANSLATE(english);
    caption += " ";
    return caption;
}
