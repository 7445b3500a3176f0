/*
 * Writes a magazine tree mixing good, damaged and unopenable files, and returns a list saying what
 * each noted file is. Small builders make the bytes in memory, and Category puts them below
 * MAG/section/name while appending to one list shared by its instances. The random files draw on a
 * single generator with a fixed seed, so adding, removing or reordering draws changes the files
 * that follow. SnapshotOf stands apart: it turns a tree into sorted text lines, so that two states
 * can be compared as plain vectors.
 */
#include "tests/support/hostile_magazine.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "tests/support/temp_folder.h"
#include "tests/support/tiny_module.h"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

// An empty result counts as missing, so a fixture of zero bytes throws too.
std::vector<uint8_t> Bytes(const std::string& path) {
  std::vector<uint8_t> bytes = ReadFile(path);
  if (bytes.empty()) throw std::runtime_error("missing fixture " + path);
  return bytes;
}

// Works on its own copy, so the caller's sample stays whole; odd sizes round down, 9 bytes leaving
// 4.
std::vector<uint8_t> FirstHalf(std::vector<uint8_t> bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// Takes the generator by reference so that each call continues the sequence; a copy would give
// equal bytes every time.
std::vector<uint8_t> RandomBytes(std::mt19937& random, std::size_t count) {
  std::vector<uint8_t> bytes(count);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// Most significant byte first, as PNG wants: 100000 is 0x000186A0 and becomes 00 01 86 A0.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Writes the lowest count bytes, least significant first: 24 with a count of 2 becomes 18 00 in
// hex.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t v, int count) {
  for (int i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length counts the data alone, but the checksum covers type and data, so both are joined
// before crc32 runs. The type must have four characters.
void PngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A valid PNG header for 100,000 x 100,000 pixels of 8-bit RGB, and an
// empty data chunk.
std::vector<uint8_t> HugePng() {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  PutBigEndian(header, 100000);
  PutBigEndian(header, 100000);
  // Bit depth 8 and colour type 2 (RGB), then compression, filter and interlace 0; with the two
  // sizes this makes the 13 bytes of an IHDR.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PngChunk(out, "IHDR", header);
  PngChunk(out, "IDAT", {});
  PngChunk(out, "IEND", {});
  return out;
}

// A 24-bit BMP header for 100,000 x 100,000 pixels, and no pixels.
std::vector<uint8_t> HugeBmp() {
  std::vector<uint8_t> out = {'B', 'M'};
  PutLittleEndian(out, 54, 4);  // file size: the headers alone
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 54, 4);  // pixels start after the headers
  // The info header's own size; with the 14 bytes before it, that gives the 54 above.
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, 100000, 4);
  PutLittleEndian(out, 100000, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  // Six zero fields from compression to important colours: 24 bytes, which bring the info header
  // from 16 to its full 40.
  for (int i = 0; i < 6; ++i) PutLittleEndian(out, 0, 4);
  return out;
}

std::vector<uint8_t> AsBytes(const std::vector<std::byte>& bytes) {
  std::vector<uint8_t> out(bytes.size());
  std::transform(bytes.begin(), bytes.end(), out.begin(), [](std::byte b) { return static_cast<uint8_t>(b); });
  return out;
}

// Parent folders come first because ofstream does not create them.
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// For the POSIX calls below, which return 0 on success.
void Check(int result, const std::string& what) {
  if (result != 0) throw std::runtime_error("cannot make " + what);
}

// The files of one category, written and noted.
class Category {
 public:
  // Holds a reference to the list, which must therefore outlive the Category.
  Category(const std::string& folder, std::string section, std::string name, std::vector<HostileFile>& files)
      : section_(std::move(section)), name_(std::move(name)), files_(files) {
    // Reads the members, since the parameters they came from have been moved from by now.
    path_ = folder + "MAG/" + section_ + "/" + name_ + "/";
    fs::create_directories(path_);
  }
  std::string path(const std::string& file) const { return path_ + file; }
  void add(const std::string& file, const std::vector<uint8_t>& bytes, Hostility hostility) {
    Write(path_ + file, bytes);
    note(file, hostility);
  }
  // Adds the list entry without touching the disk, for files made by other means than add.
  void note(const std::string& file, Hostility hostility) { files_.push_back({section_, name_, file, hostility}); }

  // mkfifo fails on a name that already exists, so writing the magazine twice into one folder
  // throws.
  void add_fifo(const std::string& file) {
    Check(mkfifo(path(file).c_str(), 0644), path(file));
    note(file, Hostility::NotAFile);
  }
  // The link's target is its own name, resolved in its own folder, so following it never reaches a
  // file.
  void add_link_loop(const std::string& file) {
    Check(symlink(file.c_str(), path(file).c_str()), path(file));
    note(file, Hostility::NotAFile);
  }
  // Written before the mode is cleared, because mode 0 would keep an ordinary user from opening it
  // for writing.
  void add_unreadable(const std::string& file, const std::vector<uint8_t>& bytes) {
    Write(path(file), bytes);
    Check(chmod(path(file).c_str(), 0), path(file));
    note(file, Hostility::Unreadable);
  }

 private:
  std::string section_;
  std::string name_;
  std::string path_;
  std::vector<HostileFile>& files_;
};

}  // namespace

std::vector<HostileFile> WriteHostileMagazine(const std::string& folder) {
  std::vector<HostileFile> files;
  std::mt19937 random(14);
  TempFolder scratch;
  const std::vector<uint8_t> good_png = Bytes(scratch.write_png("good.png", PositionPicture(64, 48)));
  const std::vector<uint8_t> tiny_png = Bytes(scratch.write_png("tiny.png", PositionPicture(2, 2)));
  Write(folder + "quorvel.png", Bytes(scratch.write_png("info.png", PositionPicture(640, 600))));

  const std::string data = TestdataFolder();
  const std::string seeds = std::string(QUORVEL_SOURCE_DIR) + "/tests/fuzz/seeds/";
  // A JPEG cut short shows grey below what arrived; a metafile cut short
  // ends its drawing at the first damaged record. The rest refuse.
  const struct {
    const char* extension;
    std::string sample;
    // Applies to the halved sample only; the empty and random files are Damaged for every kind.
    Hostility truncated;
  } kinds[] = {
      {"png", "", Hostility::Damaged},
      {"jpg", data + "jpeg/testorig.jpg", Hostility::Partial},
      {"bmp", data + "bmpsuite/g/rgb24.bmp", Hostility::Damaged},
      {"ico", data + "ico/smile.ico", Hostility::Damaged},
      {"wmf", seeds + "wmf/shapes.wmf", Hostility::Partial},
      {"emf", seeds + "emf/shapes.emf", Hostility::Partial},
  };

  // Pictures: every kind empty, cut short and random; lying headers; things
  // that are not files; a picture nobody may read; a folder named like one.
  Category damaged(folder, "HIRES", "damaged", files);
  // In ASCII "!" comes before letters, so a list sorted by bytes starts with the picture that
  // loads.
  damaged.add("!good.png", good_png, Hostility::Good);
  for (const auto& kind : kinds) {
    const std::string ext = kind.extension;
    // The png row names no sample file and uses the picture made above.
    const std::vector<uint8_t> sample = kind.sample.empty() ? good_png : Bytes(kind.sample);
    damaged.add("empty." + ext, {}, Hostility::Damaged);
    damaged.add("truncated." + ext, FirstHalf(sample), kind.truncated);
    damaged.add("random." + ext, RandomBytes(random, 4096), Hostility::Damaged);
  }
  damaged.add("huge.png", HugePng(), Hostility::HugeHeader);
  damaged.add("huge.bmp", HugeBmp(), Hostility::HugeHeader);
  damaged.add_fifo("fifo.png");
  damaged.add_link_loop("loop.png");
  damaged.add_unreadable("unreadable.png", good_png);
  fs::create_directories(damaged.path("folder.png"));  // no entry: folders are not listed as files
  fs::create_directories(folder + "MAG/HIRES/folder.jpg");  // a category named like a picture
  // A folder link that loops back to the section: a category listing folders only.
  Check(symlink("../HIRES", (folder + "MAG/HIRES/loop").c_str()), "the folder loop");

  // Names: bytes that are not UTF-8, "&", 255 bytes, spaces only.
  Category names(folder, "HIRES", "names & \xff\xfe bytes", files);
  names.add("!good.png", good_png, Hostility::Good);
  names.add("latin1 \xfc\xe9\xff.png", good_png, Hostility::Good);
  names.add("Tom & Jerry && Co.png", good_png, Hostility::Good);
  // 251 letters and the four of ".png" make 255 bytes, the usual limit for one file name on Linux.
  names.add(std::string(251, 'n') + ".png", good_png, Hostility::Good);
  names.add("   ", good_png, Hostility::NoExtension);
  fs::create_directories(folder + "MAG/HIRES/" + std::string(255, 'c'));
  fs::create_directories(folder + "MAG/HIRES/   ");

  // 5,000 pictures in one category.
  Category crowd(folder, "HIRES", kCrowdedCategory, files);
  // Uses Write and not add, so 0000.png to 4999.png get no entries in the returned list.
  for (int i = 0; i < kCrowdedCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", i);
    Write(crowd.path(name), tiny_png);
  }

  // 200 categories of one page each; the first also holds damaged pages.
  for (int i = 0; i < kManyCategories; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "c%03d", i);
    Category category(folder, kManyCategoriesSection, name, files);
    category.add("page.png", tiny_png, Hostility::Good);
    // Only c000 gets these, so the other categories hold a single good page.
    if (i == 0) {
      category.add("empty.png", {}, Hostility::Damaged);
      category.add("random.png", RandomBytes(random, 512), Hostility::Damaged);
      category.add_fifo("fifo.png");
    }
  }

  // Music: one module that plays, then every way for a module not to load.
  Category music(folder, "MUSIC", "hostile", files);
  const std::vector<uint8_t> module = AsBytes(quorvel_test::TinyModule::Build());
  music.add("!good.mod", module, Hostility::Good);
  music.add("empty.mod", {}, Hostility::Damaged);
  for (const char* ext : {"mod", "xm", "s3m", "it", "mtm", "669", "med", "okt", "stm", "ult", "far", "umx", "mptm"}) {
    music.add(std::string("random.") + ext, RandomBytes(random, 4096), Hostility::Damaged);
  }
  music.add_fifo("fifo.mod");
  music.add_link_loop("loop.xm");
  music.add_unreadable("unreadable.mod", module);
  // 200 MB that are not a module, sparse so that it costs no disk.
  {
    const std::string big = music.path("big.mod");
    Write(big, {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd'});
    // Growing the file leaves a hole that reads as zeros after the nine bytes of text; 200 << 20
    // is 209,715,200 bytes.
    fs::resize_file(big, 200u << 20);
    // Noted by hand, since add would need all 200 MB in memory.
    music.note("big.mod", Hostility::TooLarge);
  }
  return files;
}

std::vector<std::string> SnapshotOf(const std::string& folder) {
  std::vector<std::string> lines;
  // By default the iterator does not enter linked folders, so HIRES/loop cannot make it run
  // without end.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat info {};
    // lstat describes the link itself; stat would fail on a link that points to itself.
    if (lstat(entry.path().c_str(), &info) != 0) throw std::runtime_error("cannot look at " + entry.path().string());
    // The mode is decimal and includes the file type, so a regular file with 0644 shows 33188.
    // Access time is left out, as merely reading a file may change it.
    std::string line = entry.path().string() + " mode " + std::to_string(info.st_mode) + " size " +
                       std::to_string(info.st_size) + " mtime " + std::to_string(info.st_mtim.tv_sec) + "." +
                       std::to_string(info.st_mtim.tv_nsec) + " ctime " + std::to_string(info.st_ctim.tv_sec) +
                       "." + std::to_string(info.st_ctim.tv_nsec);
    if (S_ISLNK(info.st_mode)) line += " -> " + fs::read_symlink(entry.path()).string();
    lines.push_back(line);
  }
  // The iteration order is unspecified, so unsorted lines could differ between two snapshots of an
  // unchanged tree.
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace testing_support
