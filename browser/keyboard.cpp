// Key presses reach the window's one key handler: the picture viewer's block
// first, then the page viewer's. Only one of the two viewers is ever shown,
// and each block acts only while its viewer is. The media keys, which no
// viewer knows, command the jukebox whatever is shown.
#include "main_window/form1.h"

void TForm1::FormKeyDown(int key) {
  PictureKeyDown(key);
  PageKeyDown(key);
  MediaKeyDown(key);
}
