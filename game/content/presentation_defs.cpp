#include "game/content/presentation_defs.h"

bool LoadPresentationDefs(const std::string&, PresentationDefs&) { return true; }
