#pragma once

namespace TextShaping {

// Called once the application object exists: text whose script needs its letters joined,
// reordered or combined (Arabic, the Indic scripts and the like) is shaped as before; other text
// is laid out letter by letter from the font's own widths. Every window, page and list of the
// program asks for the size of its texts many times while it opens, and shaping Latin text was
// a large part of opening a record window; at the program's sizes it looks the same.
void shapeOnlyWhereNeeded();

} // namespace TextShaping
