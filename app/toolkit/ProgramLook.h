#pragma once

// How every window of the program draws, set once the application object exists; the
// benchmarks set it as the program does.
namespace ProgramLook {

// Text whose script needs its letters joined, reordered or combined (Arabic, the Indic scripts
// and the like) is shaped as before; other text is laid out letter by letter from the font's own
// widths. Every window, page and list asks for the size of its texts many times while it opens,
// and shaping Latin text was a large part of opening a record window; at the program's sizes it
// looks the same.
//
// The style is the platform's own, keeping the title-bar pictures it gives each child window
// once made (every child window's menu asked for them again, read from their files each time)
// and drawing each size of text-box frame once.
void apply();

} // namespace ProgramLook
