/*
 * Turns a finished MagazineReport into text for people or JSON for programs. Both forms walk the
 * same sections, playlist and problems and take their totals from CountOf, so they agree on the
 * number of errors and warnings. The text form copies names as they are, while the JSON form sends
 * names, titles and messages through Quoted, which escapes them and replaces invalid bytes.
 */
#include "tools/check/report_output.h"

#include <cstdio>

namespace check {

namespace {

std::string Size(const Picture& picture) {
  return std::to_string(picture.width) + " x " + std::to_string(picture.height);
}

std::string Plural(std::size_t count, const std::string& one, const std::string& many) {
  // Only 1 takes the singular, so an empty list reads "0 entries".
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::size_t CountOf(const MagazineReport& report, Severity severity) {
  std::size_t count = 0;
  for (const Problem& p : report.problems) count += p.severity == severity ? 1 : 0;
  return count;
}

// The length of the valid UTF-8 sequence at `at`, or 0 for a byte that does
// not start one.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
  // nothing valid starts above 0xF4; all of these give 0.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4                  ? 4
                                                                       : 0;
  // A sequence cut off by the end of the text is invalid; this check also keeps the reads below
  // within the string.
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    // Continuation bytes have the form 10xxxxxx. Once they have passed, only the second byte is
    // left to check for the special leads.
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms, surrogates and code points beyond U+10FFFF.
  if (lead == 0xE0 && byte(at + 1) < 0xA0) return 0;
  // ED A0 80 would be U+D800, the first surrogate; ED 9F BF, U+D7FF, is still valid.
  if (lead == 0xED && byte(at + 1) >= 0xA0) return 0;
  // Four bytes are for U+10000 and above, which starts at F0 90 80 80.
  if (lead == 0xF0 && byte(at + 1) < 0x90) return 0;
  // F4 8F BF BF is U+10FFFF, the last code point.
  if (lead == 0xF4 && byte(at + 1) >= 0x90) return 0;
  return length;
}

// A JSON string. Names are bytes; a byte that is not part of valid UTF-8
// becomes U+FFFD, since JSON text must be UTF-8.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const std::size_t length = Utf8Length(text, at);
    if (length == 0) {
      out += "\\ufffd";
      // Only one byte is skipped, so reading resumes at the next one: E2 82 followed by "A" gives
      // two replacement characters and keeps the "A".
      ++at;
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      // Copies the whole sequence, so valid non-ASCII letters stay readable instead of being
      // escaped.
      out.append(text, at, length);
    }
    at += length;
  }
  return out + "\"";
}

std::string JsonPicture(const Picture& picture) {
  // A width of 0 marks a picture that did not decode; its sizes are still written, so each picture
  // object has the same keys.
  return "{\"name\": " + Quoted(picture.name) + ", \"decodes\": " + (picture.width > 0 ? "true" : "false") +
         ", \"width\": " + std::to_string(picture.width) + ", \"height\": " + std::to_string(picture.height) + "}";
}

// `item` must return a std::string, since the separator before it is a plain character pointer. An
// empty list gives "[]".
template <typename T, typename F>
std::string JsonList(const std::vector<T>& items, F item) {
  std::string out = "[";
  for (std::size_t k = 0; k < items.size(); ++k) out += (k > 0 ? ", " : "") + item(items[k]);
  return out + "]";
}

}  // namespace

std::string ReportText(const MagazineReport& report) {
  std::string out = "Magazine: " + report.folder + "\n";
  out += "Information page: " + report.information_page.name;
  out += report.information_page.width > 0 ? " (" + Size(report.information_page) + ")\n" : " (does not open)\n";
  for (const Section& section : report.sections) {
    out += "\n" + section.name + ": ";
    if (!section.present) {
      out += "no folder\n";
      continue;
    }
    out += Plural(section.categories.size(), "category", "categories") + "\n";
    for (const Category& category : section.categories) {
      out += "  " + category.name + ": " + Plural(category.entries.size(), "entry", "entries");
      out += category.choosable ? "\n" : " (cannot be chosen)\n";
    }
  }
  out += "\nPlaylist: " + Plural(report.playlist.size(), "module", "modules") + "\n";
  for (std::size_t k = 0; k < report.playlist.size(); ++k) {
    const Track& track = report.playlist[k];
    out += "  " + std::to_string(k + 1) + ". " + track.file;
    // The title and time are shown only for a module that loads. The time drops fractions of a
    // second: 187999 ms reads "3:07".
    out += track.loads ? "  \"" + track.title + "\"  " + PlayTimeText(track.play_time_ms) + "\n" : "  (does not load)\n";
  }
  const std::size_t errors = CountOf(report, Severity::Error);
  const std::size_t warnings = CountOf(report, Severity::Warning);
  out += "\n" + Plural(errors, "error", "errors") + ", " + Plural(warnings, "warning", "warnings") + "\n";
  // Two passes put all errors before the warnings, while each group keeps the order of the report.
  for (Severity severity : {Severity::Error, Severity::Warning}) {
    for (const Problem& p : report.problems) {
      if (p.severity != severity) continue;
      out += severity == Severity::Error ? "error: " : "warning: ";
      // An empty path stands for the magazine as a whole, so no prefix is printed.
      out += (p.path.empty() ? "" : p.path + ": ") + p.text + "\n";
    }
  }
  return out;
}

std::string JsonString(const std::string& text) { return Quoted(text); }

std::string ReportJson(const MagazineReport& report) {
  std::string out = "{\n";
  out += "  \"folder\": " + Quoted(report.folder) + ",\n";
  out += "  \"information_page\": " + JsonPicture(report.information_page) + ",\n";
  out += "  \"sections\": " + JsonList(report.sections, [](const Section& s) {
    return "{\"name\": " + Quoted(s.name) + ", \"present\": " + (s.present ? "true" : "false") +
           ", \"categories\": " + JsonList(s.categories, [](const Category& c) {
             // Entries and pictures are separate lists, so their positions need not match.
             return "{\"name\": " + Quoted(c.name) + ", \"choosable\": " + (c.choosable ? "true" : "false") +
                    ", \"entries\": " + JsonList(c.entries, Quoted) + ", \"pictures\": " +
                    JsonList(c.pictures, JsonPicture) + "}";
           }) + "}";
  }) + ",\n";
  out += "  \"playlist\": " + JsonList(report.playlist, [](const Track& t) {
    // Unlike the text form, a module that does not load keeps all its keys, and the time stays in
    // milliseconds.
    return "{\"category\": " + Quoted(t.category) + ", \"file\": " + Quoted(t.file) + ", \"loads\": " +
           (t.loads ? "true" : "false") + ", \"title\": " + Quoted(t.title) +
           ", \"play_time_ms\": " + std::to_string(t.play_time_ms) + "}";
  }) + ",\n";
  out += "  \"errors\": " + std::to_string(CountOf(report, Severity::Error)) + ",\n";
  out += "  \"warnings\": " + std::to_string(CountOf(report, Severity::Warning)) + ",\n";
  out += "  \"problems\": " + JsonList(report.problems, [](const Problem& p) {
    // The explicit std::string is needed because two character pointers cannot be added.
    return std::string("{\"severity\": ") + (p.severity == Severity::Error ? "\"error\"" : "\"warning\"") +
           ", \"path\": " + Quoted(p.path) + ", \"text\": " + Quoted(p.text) + "}";
  }) + "\n}\n";
  return out;
}

}  // namespace check
