#include "listing/path_ignoring_case.h"
#include "main_window/form1.h"

void TForm1::FormCreate() {
  SetDoubleBuffered(true);
  Panel2->SetDoubleBuffered(true);
  // Each step below may fail; the error then ends start-up at that step and
  // the window opens with what was set up so far.
  ShowPage(listing::PathIgnoringCase(Magazine(), ProgramFolder(), kInformationPage));
  BuildPlaylist();
  InitAudio();
  if (PlaylistCount > 0) StartTrack(PlaylistIndex);
  // A music folder that could not be read whole leaves the playlist short,
  // but start-up and the music go on; the user is told last.
  ReportCutShortFolders();
}

void TForm1::FormShow() {
  SavedMode.SaveAndSwitch(Sys());
  SetPosition(0, 0);
  SetClientHeight(kClientHeight);
  SetClientWidth(kClientWidth);
}

void TForm1::FormClose() {
  ShutdownAudio();
  SavedMode.Restore(Sys());
}

void TForm1::Image9Click() { Close(); }
