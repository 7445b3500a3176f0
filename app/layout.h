#pragma once

class TForm1;

// Creates every control of the main window from the layout table, in the
// table's order, with its place, size, picture, start visibility and handlers.
void CreateLayout(TForm1& form);

// Decodes the skin's pictures ahead of the first window, which then shows
// at once: a web page has it done while its start screen shows.
void DecodeSkin();
