#pragma once

#include <string>
#include <vector>

#include "tools/check/magazine_report.h"

namespace check {

// The links in the magazine of `magazine_folder` (its information page and
// its MAG folder, without hidden files), each as a warning: packing leaves
// every one of them out and follows none.
std::vector<Problem> LinksLeftOut(const std::string& magazine_folder);

// What a reader downloads, written as one zip archive `out_zip`: one folder
// named after the archive holding the magazine of `magazine_folder` (its
// information page and its MAG folder, in their own spelling, without hidden
// files and links) and, beside it, from `readers_folder`: both readers
// (quorvel, quorvel.exe), their README.txt and licences/, and quorvel-lib/
// and fonts/ where present, which may hold no link. Names are stored as UTF-8
// and marked so; the Linux reader and its libraries keep their execute
// permission.
//
// Only `out_zip` is written (libzip writes a temporary file beside it and
// renames it at the end; a failure leaves neither), and it may not lie in the
// magazine. Throws std::runtime_error with a sentence for the editor.
// Returns how many files were packed.
int PackMagazine(const std::string& magazine_folder, const std::string& readers_folder, const std::string& out_zip);

// The magazine's name: its folder's last name as given, "." or "issue/" by
// the folder they name; empty for a file system's root.
std::string MagazineName(const std::string& magazine_folder);

// What a static web host serves, written into `out_folder` (made when
// missing): the web reader's index.html, quorvel.js and quorvel.wasm, with
// its licences/ where present, from `web_reader_folder`; the magazine of
// `magazine_folder` as magazine.zip, its information page and MAG folder at
// the archive's root, without hidden files and links; and what lets a
// browser install the magazine and keep it for visits without the network
// (WriteWebAppFiles), named after the magazine. Only `out_folder` is
// written, and it may not lie in the magazine. Throws std::runtime_error with
// a sentence for the editor. Returns how many files the magazine's archive holds.
int PackWebFolder(const std::string& magazine_folder, const std::string& web_reader_folder,
                  const std::string& out_folder);

}  // namespace check
