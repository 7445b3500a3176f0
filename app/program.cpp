#include "app/program.h"

#include "platform/files/folder_source.h"

Program::Program(platform::Backend backend, std::shared_ptr<const platform::MagazineSource> magazine,
                 Options options)
    : app_(backend, std::move(options.fonts)),
      magazine_(std::move(magazine)),
      bass_(backend.audio, options.library_version, *magazine_),
      open_folder_(std::move(options.open_folder)) {}

Program::Program(platform::Backend backend, std::string program_folder, Options options)
    : Program(backend, std::make_shared<platform::FolderSource>(std::move(program_folder)), std::move(options)) {}

Program::Program(platform::Backend backend, std::string program_folder)
    : Program(backend, std::move(program_folder), Options{}) {}

Program::~Program() = default;

bool Program::Start() {
  app_.SetTitle("Quorvel");
  try {
    form_ = std::make_unique<TForm1>(ProgramContext{app_, bass_, *magazine_, open_folder_});
    app_.SetMainForm(form_.get());
    app_.Guard(form_->OnCreate);
    // The track that start-up began is heard now: its clock already runs,
    // and showing the window (switching the display's mode) may take a
    // second, after which an output that writes ahead of the listener would
    // start it late and the next track would cut its end.
    app_.UpdateSound();
  } catch (const ui::TerminateProgram& end) {
    ended_ = true;
    exit_code_ = end.exit_code;
    return false;
  }
  form_->ShowWindow();
  app_.Present();
  return true;
}

int Program::Run() {
  if (ended_) return exit_code_;
  app_.Run();
  ended_ = true;
  return exit_code_;
}
