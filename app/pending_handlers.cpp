// Handlers whose behaviour is still being built. Each block disappears when the
// file that owns the behaviour defines them; this file must be gone by release.
#include "app/form1.h"

using platform::MouseButton;

// ---- browser: sections, menu, entry list, list scrolling, picture viewer ----
void TForm1::Image2Click() {}
void TForm1::Image3Click() {}
void TForm1::Image4Click() {}
void TForm1::Image5Click() {}
void TForm1::ShowSection(const std::string&, int32_t) {}
void TForm1::ShowInformation() {}
void TForm1::DrawCategoryMenu() {}
void TForm1::Image23MouseDown(MouseButton, int, int) {}
void TForm1::SelectCategory(int32_t) {}
void TForm1::RefreshEntryList() {}
void TForm1::HighlightSelectedEntry() {}
void TForm1::Label2MouseDown(MouseButton, int, int) {}
void TForm1::OpenEntry(int32_t) {}
void TForm1::Image16MouseDown(MouseButton, int, int) {}
void TForm1::Image17MouseDown(MouseButton, int, int) {}
void TForm1::Image16MouseUp(MouseButton, int, int) {}
void TForm1::Image17MouseUp(MouseButton, int, int) {}
void TForm1::Timer3Timer() {}
void TForm1::Image24MouseDown(MouseButton, int, int) {}
void TForm1::Image24MouseUp(MouseButton, int, int) {}
void TForm1::ListThumbToTop() {}
void TForm1::ListTopToThumb() {}
void TForm1::FollowListThumb() {}
void TForm1::FormKeyDown(int key) { PageKeyDown(key); }
void TForm1::ShowPicture(const std::string&) {}
void TForm1::PictureKeyDown(int) {}
void TForm1::Image8Click() {}
void TForm1::ShowFullScreenPicture() {}
void TForm1::Image18Click() {}
void TForm1::Panel1Click() {}
