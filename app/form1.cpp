/*
 * Builds the main window: it fills in the folder opener, sizes the client area, has CreateLayout
 * make the controls and connects the form's events to its methods. The start-up work in FormCreate
 * does not run here; Program::Start triggers it through OnCreate once the form is registered as
 * the main form.
 */
#include "main_window/form1.h"

#include "app/layout.h"

namespace {
// The system's button-face colour; never seen, the background covers it.
constexpr uint32_t kButtonFace = platform::rgb(240, 240, 240);
}  // namespace

TForm1::TForm1(ProgramContext context) : ui::Form(context.app), context_(std::move(context)) {
  // Must precede the loop below, which hands the opener to the lists.
  if (!context_.open_folder) context_.open_folder = listing::FoldersOf(context_.magazine);
  // The lists are members of the form, so CreateLayout skips their rows and these pointers are set
  // here.
  DirectoryListBox1 = &directory_list_1_;
  DirectoryListBox2 = &directory_list_2_;
  FileListBox1 = &file_list_1_;
  for (listing::DirectoryListBox* list : {DirectoryListBox1, DirectoryListBox2}) list->ReadFoldersWith(context_.open_folder);
  FileListBox1->ReadFoldersWith(context_.open_folder);
  SetCaption("Quorvel 2005");
  SetColor(kButtonFace);
  SetClientWidth(kClientWidth);
  SetClientHeight(kClientHeight);
  CreateLayout(*this);
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };
  OnKeyDown = [this](int key) { FormKeyDown(key); };
  OnKeyUp = [this](int key) { FormKeyUp(key); };
  OnMouseWheelUp = [this] { FormMouseWheelUp(); };
  OnMouseWheelDown = [this] { FormMouseWheelDown(); };
  OnMediaCommand = [this](platform::MediaCommand command) { RunMediaCommand(command); };
  OnNowPlaying = [this] { return JukeboxNowPlaying(); };
}

