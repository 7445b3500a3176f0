// A magazine read from a zip archive: the names as the archive defines them,
// where the magazine lies in it, and every member that must not be read
// refused, without a byte written anywhere.
#include "platform/files/zip_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/magazine_opening.h"
#include "tests/support/hostile_magazine.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"

namespace {

using platform::FileReadResult;
using testing_support::ZipMember;
using testing_support::ZipWriter;

// 128 MiB, the most a read may return. It lies above the 10 MiB of zeros and the 100 MiB claim
// used below, so those members are refused for what they are and not for their size; only the
// claim of 0xfffffffe bytes goes past it.
constexpr uint64_t kMax = uint64_t{128} << 20;

// Every archive gets the name m.zip, so the paths the tests expect start with folder.path() +
// "m.zip/". A null result means the archive was refused, and `error` then holds the message.
std::unique_ptr<platform::MagazineSource> OpenZip(const testing_support::TempFolder& folder, const std::string& bytes,
                                                  std::string& error) {
  folder.write("m.zip", bytes);
  return platform::OpenMagazine(folder.path() + "m.zip", error);
}

std::vector<std::string> Names(const platform::MagazineSource& zip, const std::string& path) {
  std::vector<std::string> names;
  std::unique_ptr<platform::FolderReader> reader = zip.OpenFolder(path);
  if (!reader) return {"<none>"};
  platform::FolderEntry entry;
  std::error_code error;
  while (reader->Next(entry, error)) {
    names.push_back((entry.hidden ? "hidden " : "") + entry.name + (entry.is_folder ? "/" : ""));
  }
  return names;
}

TEST(ZipSource, NamesAreUtf8WhereMarkedOrValidElseCodePage437AndNothingLeadsOutside) {
  testing_support::TempFolder folder;
  ZipWriter zip;
  zip.Add({.name = "quorvel.png", .data = "page"});
  // Its backslashes become slashes, so it takes the name MAG/HIRES/Old/a.png, which a later member
  // claims again.
  zip.Add({.name = "MAG\\HIRES\\Old\\a.png", .data = "a"});             // an old Windows tool's separators
  // The literal is split because a hex escape takes in every hex digit that follows: "\x81ber"
  // would read b and e as part of the number. The listing must give the letter as UTF-8, \xc3\xbc.
  zip.Add({.name = "MAG/HIRES/Old/\x81" "ber.png", .data = "u"});       // code page 437: u with diaeresis
  zip.Add({.name = "MAG/HIRES/Old/\xc3\xa9t\xc3\xa9.png", .data = "e", .utf8_name = true});
  // Not marked, but UTF-8, as Unix tools write it; as 437 it would be four
  // box-drawing and maths characters.
  zip.Add({.name = "MAG/HIRES/Old/\xc3\xa9t\xc3\xa9-2.png", .data = "f"});
  zip.Add({.name = "MAG/HIRES/Old/.hidden.png", .data = "h"});
  // Bit 0x02 of the DOS attributes is the hidden flag; the name has no leading dot, so the flag
  // alone must hide it.
  zip.Add({.name = "MAG/HIRES/Old/marked.png", .data = "m", .dos_attributes = 0x02});  // hidden, by Windows
  // The four ".." only undo MAG, HIRES, Old and dot, so resolved it would be escape.png at the
  // archive's own root. It is refused all the same: such steps are not resolved, wherever they
  // lead.
  zip.Add({.name = "MAG/HIRES/Old/./dot/../../../../escape.png", .data = "x"});
  zip.Add({.name = "../escape.png", .data = "x"});
  zip.Add({.name = "/etc/escape.png", .data = "x"});
  zip.Add({.name = "C:\\escape.png", .data = "x"});
  zip.Add({.name = "MAG/HIRES/Old/a.png", .data = "second"});
  std::string error;
  const auto source = OpenZip(folder, zip.Finish(), error);
  ASSERT_TRUE(source) << error;
  const std::string root = folder.path() + "m.zip/";
  EXPECT_EQ(source->Folder(), root);
  // No member was added for a folder itself: MAG/ comes from the paths of the members below it,
  // and once only. The order is that of the archive, since sorting by bytes would put MAG/ first.
  EXPECT_EQ(Names(*source, root), (std::vector<std::string>{"quorvel.png", "MAG/"}));
  // A folder is found without a closing slash here and with one in the next check.
  EXPECT_EQ(Names(*source, root + "MAG/HIRES"), std::vector<std::string>{"Old/"});
  EXPECT_EQ(Names(*source, root + "MAG/HIRES/Old/"),
            (std::vector<std::string>{"a.png", "\xc3\xbc" "ber.png", "\xc3\xa9t\xc3\xa9.png",
                                      "\xc3\xa9t\xc3\xa9-2.png", "hidden .hidden.png", "hidden marked.png"}));
  EXPECT_EQ(Names(*source, root + "MAG/ASCII"), std::vector<std::string>{"<none>"});
  EXPECT_TRUE(source->Exists(root + "MAG/HIRES/Old/a.png"));
  // A path asked for is not resolved either, even where it would end at a member that exists.
  EXPECT_FALSE(source->Exists(root + "MAG/HIRES/Old/../Old/a.png"));
  // m.zipper begins with the archive's path as text but is another name; the match must end at a
  // slash.
  EXPECT_FALSE(source->Exists(folder.path() + "m.zipper/quorvel.png"));
  std::vector<uint8_t> bytes;
  ASSERT_EQ(source->ReadFile(root + "MAG/HIRES/Old/a.png", 0, 0, kMax, bytes), FileReadResult::Read);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "a");  // the first of two of one name

  // Refusals keep the archive's order and the name as it was written, so the backslash in
  // C:\escape.png stays. The second a.png is among them: a repeated name is reported, not silently
  // dropped.
  std::vector<std::string> refused;
  for (const auto& refusal : source->Refusals()) refused.push_back(refusal.path);
  EXPECT_EQ(refused, (std::vector<std::string>{root + "MAG/HIRES/Old/./dot/../../../../escape.png",
                                               root + "../escape.png", root + "/etc/escape.png",
                                               root + "C:\\escape.png", root + "MAG/HIRES/Old/a.png"}));
}

// A lone top folder is taken as the magazine's, and a loose file such as readme.txt beside it does
// not change that. __MACOSX and .DS_Store do not count as further top folders. Where two folders
// could each be the magazine, the archive still opens, with its root as the folder.
TEST(ZipSource, TheMagazineLiesAtTheRootOrInTheOneTopFolder) {
  const struct {
    std::vector<std::string> members;
    std::string folder;  // below the archive's path
  } cases[] = {
      {{"quorvel.png", "MAG/MUSIC/a/x.mod"}, ""},
      {{"Mag/ASCII/a/p.png", "other/x"}, ""},            // MAG in another letter case
      {{"Issue 5/quorvel.png", "Issue 5/MAG/HIRES/a/p.png"}, "Issue 5/"},
      {{"Issue 5/MAG/HIRES/a/p.png", "__MACOSX/Issue 5/._p.png", ".DS_Store/x"}, "Issue 5/"},
      {{"one/quorvel.png", "two/quorvel.png"}, ""},      // two folders: none is the magazine
      {{"one/quorvel.png", "readme.txt"}, "one/"},
  };
  for (const auto& c : cases) {
    testing_support::TempFolder folder;
    ZipWriter zip;
    for (const std::string& name : c.members) zip.Add({.name = name, .data = "x"});
    std::string error;
    const auto source = OpenZip(folder, zip.Finish(), error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->Folder(), folder.path() + "m.zip/" + c.folder) << c.members[0];
  }
}

// All the members share one archive, which must open in spite of the bad ones: a member is refused
// when it is read, and its neighbours stay readable.
TEST(ZipSource, EveryMemberThatCannotBeReadWholeAndTrueIsRefused) {
  const std::string page(5000, 'p');
  const std::string zeros(10 << 20, '\0');
  const struct {
    const char* what;
    ZipMember member;
    FileReadResult result;
  } cases[] = {
      {"deflated", {.name = "deflated", .data = page}, FileReadResult::Read},
      {"stored", {.name = "stored", .data = page, .deflate = false}, FileReadResult::Read},
      {"empty", {.name = "empty", .data = ""}, FileReadResult::Read},
      {"claiming 4 GB", {.name = "4gb", .data = page, .claimed_size = 0xfffffffe}, FileReadResult::TooLarge},
      // Claims fewer bytes than it inflates to: read only as far as it claims, then refused.
      {"bomb", {.name = "bomb", .data = zeros, .claimed_size = 1000}, FileReadResult::Unusable},
      // Claims more than deflate can give from its compressed bytes.
      {"ratio", {.name = "ratio", .data = page, .claimed_size = 100 << 20}, FileReadResult::Unusable},
      {"short", {.name = "short", .data = page, .claimed_size = 6000}, FileReadResult::Unusable},
      {"stored sizes", {.name = "storedsizes", .data = page, .deflate = false, .claimed_size = 4000},
       FileReadResult::Unusable},
      {"checksum", {.name = "checksum", .data = page, .claimed_crc = 1234}, FileReadResult::Unusable},
      {"encrypted", {.name = "encrypted", .data = page, .deflate = false, .encrypted = true},
       FileReadResult::Unusable},
      {"bzip2", {.name = "bzip2", .data = page, .method = 12}, FileReadResult::Unusable},
      {"link", {.name = "link", .data = "/etc/passwd", .deflate = false, .unix_mode = S_IFLNK | 0777},
       FileReadResult::Unusable},
      {"fifo", {.name = "fifo", .data = "", .deflate = false, .unix_mode = S_IFIFO | 0644},
       FileReadResult::Unusable},
  };
  testing_support::TempFolder folder;
  ZipWriter zip;
  for (const auto& c : cases) zip.Add(c.member);
  std::string error;
  const auto source = OpenZip(folder, zip.Finish(), error);
  ASSERT_TRUE(source) << error;
  // Taken after the archive is written and opened, so a difference at the end can only come from
  // the reads.
  const std::vector<std::string> before = testing_support::SnapshotOf(folder.path());
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes;
    // The "ratio" member claims 104857600 bytes. Deflate gives at most about 1032 bytes for each
    // compressed one, so that would need over 100000 compressed bytes, far more than 5000 equal
    // letters take. The claim is below kMax, hence Unusable and not TooLarge.
    EXPECT_EQ(source->ReadFile(source->Folder() + c.member.name, 0, 0, kMax, bytes), c.result) << c.what;
    if (c.result == FileReadResult::Read) {
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.member.data) << c.what;
    } else {
      // A refused member hands on no part of itself, even where the fault shows only after some
      // bytes were inflated, as with "bomb" or "checksum".
      EXPECT_TRUE(bytes.empty()) << c.what;
    }
  }
  // A part of a member, as the music library may ask for one.
  std::vector<uint8_t> part;
  // From offset 4990 of 5000 bytes, with a length of 0 meaning up to the end, 10 bytes remain.
  ASSERT_EQ(source->ReadFile(source->Folder() + "deflated", 4990, 0, kMax, part), FileReadResult::Read);
  EXPECT_EQ(part.size(), 10u);
  // A limit of 4999 is one byte less than the member holds.
  EXPECT_EQ(source->ReadFile(source->Folder() + "deflated", 0, 0, 4999, part), FileReadResult::TooLarge);
  // Reading wrote nothing, not even the archive's times.
  EXPECT_EQ(testing_support::SnapshotOf(folder.path()), before);
}

TEST(ZipSource, AnArchiveThatCannotBeReadIsRefusedWithItsReason) {
  ZipWriter zip;
  for (const char* name : {"quorvel.png", "MAG/HIRES/a/1.png", "MAG/HIRES/a/2.png", "MAG/HIRES/a/3.png"}) {
    zip.Add({.name = name, .data = "x"});
  }
  const std::string whole = zip.Finish();
  const size_t directory = zip.CentralDirectoryOffset();
  // The end record is 22 bytes long when the archive has no comment, and it is the last thing in
  // the file.
  const size_t end_record = whole.size() - 22;
  // The cut falls halfway through the directory, with four entries to cut among. The first case
  // loses the end record too; the second keeps it, so it describes a directory longer than the one
  // present.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut inside its central directory", whole.substr(0, (directory + end_record) / 2)},
      {"central directory shortened, end record kept",
       whole.substr(0, (directory + end_record) / 2) + whole.substr(end_record)},
      {"no zip at all", std::string(5000, 'z')},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    testing_support::TempFolder folder;
    std::string error;
    EXPECT_FALSE(OpenZip(folder, c.bytes, error)) << c.what;
    // rfind with position 0 tests for a prefix: the message must name the archive, while the
    // reason after the colon is left open.
    EXPECT_EQ(error.rfind("Cannot read the archive " + folder.path() + "m.zip: ", 0), 0u) << c.what << ": " << error;
  }
  testing_support::TempFolder folder;
  // Nothing ever opens this pipe for writing, so a plain blocking open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(::mkfifo((folder.path() + "fifo.zip").c_str(), 0644), 0);
  std::string error;
  EXPECT_FALSE(platform::OpenMagazine(folder.path() + "fifo.zip", error));  // refused, never waited on
  EXPECT_EQ(error, "No magazine folder or zip archive at " + folder.path() + "fifo.zip");
  // `error` still holds the pipe's message, so the exact comparison also shows that it is replaced
  // and not added to.
  EXPECT_FALSE(platform::OpenMagazine(folder.path() + "missing", error));
  EXPECT_EQ(error, "No magazine folder or zip archive at " + folder.path() + "missing");
}

}  // namespace
