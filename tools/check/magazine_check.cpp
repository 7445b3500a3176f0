/*
 * Runs the reader without a window on a magazine and gathers what would be missing or go wrong
 * into a MagazineReport. CheckMagazine builds one MagazineCheck, whose constructor starts the
 * program, and calls Run once. The section walk fills the report's categories and queues picture
 * paths in jobs_, while pending_ notes which category waits for which jobs. The jobs are then
 * decoded in parallel and their results written back in queue order; the playlist's modules follow
 * in the same way. Problems are added only outside the parallel work, so their order does not
 * depend on the threads.
 */
#include "tools/check/magazine_check.h"

#include <algorithm>

#include "app/program.h"
#include "browser/category_menu.h"
#include "browser/entry_list.h"
#include "listing/directory_list_box.h"
#include "listing/file_list_box.h"
#include "listing/folder_listing.h"
#include "listing/folder_path.h"
#include "listing/path_ignoring_case.h"
#include "platform/headless/headless_backend.h"
#include "platform/files/folder_source.h"
#include "tools/check/module_checks.h"
#include "tools/check/parallel_work.h"
#include "tools/check/picture_checks.h"

namespace check {

namespace {

constexpr uint32_t kLongestUsualPlayTimeMs = 20 * 60 * 1000;

std::string Joined(const std::string& folder, const std::string& name) {
  return folder + platform::kPathSeparator + name;
}

// The pictures of one category, waiting for the loader.
struct PendingPictures {
  // Positions and not references: sections, categories and jobs are kept in vectors that grow
  // during the walk, and growth can move their elements.
  std::size_t section;
  std::size_t category;
  std::vector<std::size_t> jobs;  // indexes into the shared job list
};

class MagazineCheck {
 public:
  // Members are set up in the order of their declaration: magazine_ copies the pointer and folder_
  // reads through it before program_ gets the parameter moved into it. With program_ declared
  // first, they could be left with an empty pointer.
  MagazineCheck(std::shared_ptr<const platform::MagazineSource> magazine, const std::string& shown_as,
                const Progress& progress)
      : magazine_(magazine),
        folder_(magazine->Folder()),
        progress_(progress),
        program_(backend_, std::move(magazine), Program::Options{}) {
    report_.folder = shown_as;
    // A whole reader on the magazine: its fonts, its layout and its jukebox.
    // What start-up would show in a box is found again below, file by file.
    program_.Start();
  }

  // To be called once, as it moves the report out. The sections come before the decoding because
  // they queue its jobs, and the playlist comes last because its progress count continues from the
  // number of jobs.
  MagazineReport Run() {
    CheckRefusals();
    CheckInformationPage();
    for (const char* name : kSectionNames) CheckSection(name);
    DecodeQueuedPictures();
    CheckPlaylist();
    return std::move(report_);
  }

 private:
  TForm1& Form() { return program_.Form(); }

  // The path as the editor knows it: relative to the magazine's folder.
  std::string Relative(const std::string& path) const {
    // With folder_ as "issue/", "issue/MAG/ASCII" becomes "MAG/ASCII". A path that does not start
    // with the folder, or is shorter than it, stays as it is.
    return path.compare(0, folder_.size(), folder_) == 0 ? path.substr(folder_.size()) : path;
  }

  void Error(const std::string& path, const std::string& text) {
    report_.problems.push_back({Severity::Error, Relative(path), text});
  }
  void Warning(const std::string& path, const std::string& text) {
    report_.problems.push_back({Severity::Warning, Relative(path), text});
  }

  // What an archive holds that the reader leaves out or will not read.
  void CheckRefusals() {
    for (const platform::MagazineSource::Refusal& refusal : magazine_->Refusals()) {
      Error(refusal.path, refusal.reason);
    }
  }

  // Only queues the page. One that is missing or does not decode shows up as the job's error,
  // which DecodeQueuedPictures reads through information_job_.
  void CheckInformationPage() {
    report_.information_page.name = kInformationPage;
    information_job_ = Queue(listing::PathIgnoringCase(*magazine_, folder_, kInformationPage));
  }

  std::size_t Queue(const std::string& path) {
    PictureJob job;
    job.path = path;
    jobs_.push_back(std::move(job));
    return jobs_.size() - 1;
  }

  void CheckSection(const std::string& name) {
    // Added before the folder is looked for, so a missing section keeps its place and the indexes
    // of those after it do not shift.
    Section& section = report_.sections.emplace_back();
    section.name = name;
    const std::string path = listing::PathIgnoringCase(*magazine_, folder_, SectionFolder(name));
    section.present = magazine_->OpenFolder(path) != nullptr;
    if (!section.present) {
      Error(path, "The section folder is missing or cannot be opened: the " + name + " menu shows nothing.");
      return;
    }
    listing::DirectoryListBox folders;
    folders.ReadFoldersWith(listing::FoldersOf(*magazine_));
    folders.SetDirectory(path);
    ErrorIfCutShort(folders.TakeCutShortFolders());
    const std::vector<std::string> names = folders.Subfolders();
    CheckWhatTheMenuLeavesOut(folders.Directory(), names);
    for (std::size_t k = 0; k < names.size(); ++k) {
      Category& category = section.categories.emplace_back();
      category.name = names[k];
      category.choosable = CategoryCanBeChosen(k);
      CheckCategory(report_.sections.size() - 1, Joined(folders.Directory(), names[k]));
    }
  }

  // A category k lies in the menu's row k; it can be chosen while a press on
  // its name is still inside the window.
  bool CategoryCanBeChosen(std::size_t k) {
    // k counts from 0 and the comparison is strict. With the reader's layout 17 is the last k to
    // pass, which makes eighteen categories.
    return Form().Image23->Top() + static_cast<int>(k) * browser::kMenuLinePitch < kClientHeight;
  }

  void ErrorIfCutShort(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
      Error(folder, "Cannot be read whole: the reader lists only what it read before the error.");
    }
  }

  void CheckWhatTheMenuLeavesOut(const std::string& folder, const std::vector<std::string>& listed) {
    // The branches give each entry at most one line: a hidden file is reported as hidden and not
    // also as a file outside a category.
    for (const listing::FolderEntry& entry : listing::AllEntries(*magazine_, folder)) {
      const std::string path = Joined(folder, entry.name);
      if (entry.hidden) {
        Warning(path, "Hidden: the reader does not show it.");
      } else if (!entry.is_folder) {
        Warning(path, "A file directly inside a section folder: the reader ignores it; put it in a category.");
      } else if (std::find(listed.begin(), listed.end(), entry.name) == listed.end()) {
        // The entry is a visible folder the menu's list lacks. If PICS and pics both exist and the
        // list holds PICS, pics arrives here and twin becomes PICS.
        std::string twin;
        for (const std::string& name : listed) {
          if (listing::SamePathIgnoringCase(name, entry.name)) twin = name;
        }
        Warning(path, "Differs from the category \"" + twin +
                          "\" only in letter case: the reader lists one of them and not the other.");
      }
    }
  }

  void CheckCategory(std::size_t section_index, const std::string& path) {
    const std::string& section = report_.sections[section_index].name;
    Category& category = report_.sections[section_index].categories.back();
    if (!category.choosable) {
      Warning(path, "Lies below the window's edge in the category menu (only 18 fit): it cannot be chosen.");
    }
    if (!browser::DrawnAsLetters(category.name)) {
      Warning(path, "The menu draws only the letters A to Z; the other characters of this name are black cells.");
    }
    listing::FileListBox files;
    files.ReadFoldersWith(listing::FoldersOf(*magazine_));
    files.SetDirectory(path);
    ErrorIfCutShort(files.TakeCutShortFolders());
    category.entries = files.Items();
    if (category.entries.empty()) Error(path, "An empty category: its list shows nothing.");
    for (const listing::FolderEntry& entry : listing::AllEntries(*magazine_, path)) {
      const std::string entry_path = Joined(path, entry.name);
      if (entry.hidden) {
        Warning(entry_path, "Hidden: the reader does not show it.");
      } else if (entry.is_folder) {
        Warning(entry_path, "A folder inside a category: the reader ignores it.");
      }
    }
    PendingPictures pending{section_index, report_.sections[section_index].categories.size() - 1, {}};
    for (const std::string& name : category.entries) {
      const std::string entry_path = Joined(files.Directory(), name);
      CheckEntryName(entry_path, name);
      // A name that fails here is not queued, so notes.txt gives this one error and no decoding
      // error as well. Entries under HIRES are queued whatever their extension, and those under
      // MUSIC are left to CheckPlaylist.
      if (section == "ASCII" && !browser::EndsLikeAPage(name)) {
        Error(entry_path, "Not a page: an ASCII entry's name must end in \"png\"; the reader opens nothing for it.");
      } else if (section != "MUSIC") {
        pending.jobs.push_back(Queue(entry_path));
      }
    }
    pending_.push_back(std::move(pending));
  }

  void CheckEntryName(const std::string& path, const std::string& name) {
    if (name.find('&') != std::string::npos) {
      Warning(path, "The name holds \"&\": the list does not show it and underlines the character after it.");
    }
    // Measured as the list draws it: its label, its font, its "&" rule.
    ui::Label& list = *Form().Label2;
    // AutoSize makes the label's width follow the caption, so it is set before the width is read.
    // A name exactly kListMaxWidth wide passes.
    list.SetAutoSize(true);
    list.SetCaption(name);
    if (list.Width() > browser::kListMaxWidth) {
      Warning(path, "The name is " + std::to_string(list.Width()) + " pixels wide in the list, which shows " +
                        std::to_string(browser::kListMaxWidth) + ": the rest is cut off.");
    }
  }

  // How far the whole check is, after `done` of the files of the step that
  // follows `before` others.
  std::function<void(std::size_t)> StepProgress(std::size_t before) {
    if (!progress_) return {};
    // The same total serves both steps, so the count runs on. With three pictures and one module,
    // decoding reports 1 to 3 of 4 and the playlist 4 of 4. jobs_ must be complete by the first
    // call.
    const std::size_t total = jobs_.size() + static_cast<std::size_t>(Form().PlaylistCount);
    return [this, before, total](std::size_t done) { progress_(before + done, total); };
  }

  void DecodeQueuedPictures() {
    // The outer lambda makes a work function, whose work on index k writes only to jobs_[k]. jobs_
    // must not grow meanwhile, as that could move the elements being written.
    RunInParallel(
        jobs_.size(), [this] { return [this](std::size_t k) { DecodePicture(*magazine_, jobs_[k]); }; },
        StepProgress(0));
    const PictureJob& information = jobs_[information_job_];
    if (!information.error.empty()) {
      Error(information.path, information.error + ": the reader starts with an error box and an empty page.");
    } else {
      report_.information_page.width = information.width;
      report_.information_page.height = information.height;
      CheckPageWidth(information);
    }
    for (const PendingPictures& pending : pending_) {
      Section& section = report_.sections[pending.section];
      Category& category = section.categories[pending.category];
      for (std::size_t k : pending.jobs) {
        const PictureJob& job = jobs_[k];
        // Without a separator in the path find_last_of gives npos, and npos + 1 wraps to 0, so the
        // whole path is the name. A picture that failed to decode is listed too.
        const std::size_t slash = job.path.find_last_of(platform::kPathSeparator);
        category.pictures.push_back({job.path.substr(slash + 1), job.width, job.height});
        if (!job.error.empty()) {
          Error(job.path, job.error + ": the reader shows an error box instead.");
        } else if (section.name == "ASCII") {
          CheckPageWidth(job);
        } else if (job.width > kViewerWidth || job.height > kViewerHeight) {
          Warning(job.path, std::to_string(job.width) + " x " + std::to_string(job.height) +
                                " is larger than the viewer (" + std::to_string(kViewerWidth) + " x " +
                                std::to_string(kViewerHeight) + "), which shows only part of it.");
        }
      }
    }
  }

  void CheckPageWidth(const PictureJob& page) {
    // Narrower pages are reported as well as wider ones; the height of a page is not checked.
    if (page.width != kViewerWidth) {
      Warning(page.path, "The page is " + std::to_string(page.width) + " pixels wide; the viewer is " +
                             std::to_string(kViewerWidth) + ".");
    }
  }

  // Every playlist item loaded as the jukebox loads it, in the playlist's order.
  void CheckPlaylist() {
    std::vector<ModuleJob> modules;
    for (const TMusicItem& item : Form().Playlist) {
      ModuleJob job;
      job.path = item.FilePath;
      modules.push_back(std::move(job));
    }
    RunInParallel(
        modules.size(),
        [this, &modules] {
          // Made inside the outer lambda, so each call of that lambda makes a loader of its own.
          // modules is captured by reference and must outlive the parallel step.
          const std::function<void(ModuleJob&)> load = ModuleLoader(magazine_);
          return [&modules, load](std::size_t k) { load(modules[k]); };
        },
        StepProgress(jobs_.size()));
    // modules was filled in playlist order, so the same k names the job and its playlist item. A
    // module that does not load still becomes a track.
    for (std::size_t k = 0; k < modules.size(); ++k) {
      const ModuleJob& module = modules[k];
      Track track;
      track.category = Form().Playlist[k].FolderName;
      track.file = Relative(module.path);
      track.loads = module.loads;
      track.title = module.title;
      track.play_time_ms = module.play_time_ms;
      if (!module.loads) {
        Error(module.path, module.error + ": the jukebox passes over it in silence.");
      } else if (module.play_time_ms == 0) {
        Warning(module.path, "Plays for no time: the jukebox passes over it at once.");
      } else if (module.play_time_ms > kLongestUsualPlayTimeMs) {
        Warning(module.path, "Plays for " + PlayTimeText(module.play_time_ms) + ", over 20 minutes.");
      }
      report_.playlist.push_back(std::move(track));
    }
  }

  std::shared_ptr<const platform::MagazineSource> magazine_;
  std::string folder_;
  Progress progress_;
  // Declared before program_, so it exists when the program is built with it and is destroyed
  // after it.
  platform::HeadlessBackend backend_;
  Program program_;
  MagazineReport report_;
  std::vector<PictureJob> jobs_;
  std::size_t information_job_ = 0;
  std::vector<PendingPictures> pending_;
};

}  // namespace

// The empty case comes first because back() needs at least one character. With "/" as the
// separator, an empty folder becomes "./", "issue" becomes "issue/" and "issue/" stays.
std::string FolderWithSeparator(std::string folder) {
  if (folder.empty()) folder = ".";
  if (!platform::IsPathSeparator(folder.back())) folder.push_back(platform::kPathSeparator);
  return folder;
}

MagazineReport CheckMagazine(std::shared_ptr<const platform::MagazineSource> magazine, const std::string& shown_as,
                             const Progress& progress) {
  return MagazineCheck(std::move(magazine), shown_as, progress).Run();
}

MagazineReport CheckMagazine(const std::string& folder, const Progress& progress) {
  // The source gets the folder with its separator, while the report shows the folder as the caller
  // gave it.
  return CheckMagazine(std::make_shared<platform::FolderSource>(FolderWithSeparator(folder)), folder, progress);
}

}  // namespace check
