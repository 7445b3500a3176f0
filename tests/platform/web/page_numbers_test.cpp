// The page's script restates the program's numbers for its input, buttons,
// media keys and media session's buttons; these tests read the page and the
// script the program puts into it, and compare.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "platform/system/event.h"
#include "platform/web/page_input.h"

namespace {

using platform::EventKind;
using platform::MediaCommand;
using platform::MouseButton;

// A file that can't be opened gives an empty string and no error of its own, so the tests must
// notice the emptiness, by asking for it or by finding none of the entries they expect.
std::string Source(const std::string& path) {
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/" + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `const NAME = 4`, or NAME = 4 in a list of constants; nothing if absent.
std::optional<int> Constant(const std::string& script, const std::string& name) {
  // The leading \b keeps a name from matching the tail of a longer one: KEY_UP is not found inside
  // OTHER_KEY_UP, as an underscore counts as part of a word. The hexadecimal form is tried first,
  // or 0x10 would be read as 0.
  std::smatch m;
  if (!std::regex_search(script, m, std::regex("\\b" + name + "\\s*=\\s*(0x[0-9A-Fa-f]+|\\d+)"))) return std::nullopt;
  // Base 0 lets the prefix decide: "0x10" gives 16 and "16" gives 16 too.
  return std::stoi(m[1].str(), nullptr, 0);
}

// The pairs of a literal object `NAME = { key: number, ... }`.
std::map<std::string, int> Table(const std::string& script, const std::string& name) {
  std::map<std::string, int> table;
  std::smatch m;
  // The body runs to the first closing brace, over line breaks if need be, so the object must hold
  // no nested one. An absent table comes back empty.
  if (!std::regex_search(script, m, std::regex("\\b" + name + "\\s*=\\s*\\{([^}]*)\\}"))) return table;
  // A copy with a name, since the iterator below keeps pointing into the string and to the regex
  // while it runs; neither may be a temporary.
  const std::string body = m[1].str();
  const std::regex pair("(\\w+)\\s*:\\s*(0x[0-9A-Fa-f]+|\\d+)");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), pair); it != std::sregex_iterator(); ++it) {
    table[(*it)[1].str()] = std::stoi((*it)[2].str(), nullptr, 0);
  }
  return table;
}

// Each kind is checked both ways: the page's constant equals the enum's value, and that number
// passed through InputFromPage comes out as the same kind.
TEST(PageNumbers, ThePagesInputKindsAreTheProgramsAndComeThroughAsThem) {
  const std::string page = Source("app/web/index.html");
  ASSERT_FALSE(page.empty());
  const struct {
    const char* name;
    EventKind kind;
  } kinds[] = {{"MOUSE_DOWN", EventKind::MouseDown}, {"MOUSE_UP", EventKind::MouseUp},
               {"MOUSE_MOVE", EventKind::MouseMove}, {"WHEEL", EventKind::Wheel},
               {"KEY_DOWN", EventKind::KeyDown},     {"KEY_UP", EventKind::KeyUp}};
  for (const auto& k : kinds) {
    const std::optional<int> number = Constant(page, k.name);
    ASSERT_TRUE(number.has_value()) << "index.html has no " << k.name;
    EXPECT_EQ(*number, static_cast<int>(k.kind)) << k.name;
    const auto event = platform::InputFromPage(*number, 3, 4, 0, 0, 0);
    ASSERT_TRUE(event.has_value()) << k.name;
    EXPECT_EQ(event->kind, k.kind) << k.name;
  }
}

TEST(PageNumbers, ThePagesButtonsAndMediaKeysAreTheProgramsNumbers) {
  const std::string page = Source("app/web/index.html");
  // The DOM's buttons: 0 the main (left), 1 the middle, 2 the secondary.
  const std::map<std::string, int> buttons = Table(page, "BUTTONS");
  const std::map<std::string, MouseButton> dom = {
      {"0", MouseButton::Left}, {"1", MouseButton::Middle}, {"2", MouseButton::Right}};
  // With the sizes equal, finding each DOM button below also proves that the page lists no others.
  ASSERT_EQ(buttons.size(), dom.size()) << "index.html's BUTTONS";
  for (const auto& [dom_button, button] : dom) {
    ASSERT_TRUE(buttons.contains(dom_button)) << "the DOM's button " << dom_button;
    // The page's number is judged by the button it turns into, not by its value: InputFromPage
    // reads 2 as the middle button, so the entry for the DOM's 1 has to be 2.
    const auto event = platform::InputFromPage(0, 0, 0, buttons.at(dom_button), 0, 0);
    ASSERT_TRUE(event.has_value()) << "the DOM's button " << dom_button;
    EXPECT_EQ(event->button, button) << "the DOM's button " << dom_button;
  }

  const std::map<std::string, int> media_keys = Table(page, "MEDIA_KEYS");
  const std::map<std::string, int> keys = {{"MediaTrackNext", platform::kVkMediaNextTrack},
                                           {"MediaTrackPrevious", platform::kVkMediaPrevTrack},
                                           {"MediaStop", platform::kVkMediaStop},
                                           {"MediaPlayPause", platform::kVkMediaPlayPause}};
  // Whole maps are compared, so a missing key, an extra one or a wrong number fails alike.
  EXPECT_EQ(media_keys, keys) << "index.html's MEDIA_KEYS";
}

TEST(PageNumbers, TheMediaSessionsButtonsAreTheProgramsCommands) {
  // The browser's actions, as the program's script gives them to the page.
  const std::string script = Source("platform/web/browser_page.cpp");
  const std::map<std::string, MediaCommand> commands = {{"play", MediaCommand::Play},
                                                        {"pause", MediaCommand::Pause},
                                                        {"stop", MediaCommand::Stop},
                                                        {"nexttrack", MediaCommand::Next},
                                                        {"previoustrack", MediaCommand::Previous}};
  // Matches pairs such as ["play", 0] anywhere in the source text, so another bracketed pair of a
  // quoted word and a number would count as an action too.
  const std::regex action("\\[\\s*\"(\\w+)\"\\s*,\\s*(\\d+)\\s*\\]");
  std::map<std::string, MediaCommand> found;
  for (auto it = std::sregex_iterator(script.begin(), script.end(), action); it != std::sregex_iterator(); ++it) {
    const auto command = platform::MediaCommandFromPage(std::stoi((*it)[2].str()));
    ASSERT_TRUE(command.has_value()) << (*it)[1].str();
    found[(*it)[1].str()] = *command;
  }
  // Actions are compared by the command their number stands for after MediaCommandFromPage, and
  // one left out or added fails as well.
  EXPECT_EQ(found, commands);
}

TEST(PageNumbers, NumbersThePageNeverSendsAreDropped) {
  // Quit, FrameLost and Media are the program's own; no button is 3.
  for (const int kind : {-1, static_cast<int>(EventKind::Quit), static_cast<int>(EventKind::FrameLost),
                         static_cast<int>(EventKind::Media), 99}) {
    // The other arguments are ones accepted elsewhere with a valid kind, so only the kind can be
    // the reason for the refusal.
    EXPECT_FALSE(platform::InputFromPage(kind, 0, 0, 0, 0, 0).has_value()) << "kind " << kind;
  }
  // Here the kind is the valid one, 0, and the button alone is out of range.
  for (const int button : {-1, 3}) EXPECT_FALSE(platform::InputFromPage(0, 0, 0, button, 0, 0).has_value());
  for (const int command : {-1, static_cast<int>(MediaCommand::PlayPause), static_cast<int>(MediaCommand::Raise), 7}) {
    EXPECT_FALSE(platform::MediaCommandFromPage(command).has_value()) << "command " << command;
  }
  // Everything else travels as given.
  const auto e = platform::InputFromPage(static_cast<int>(EventKind::Wheel), -3, 800, 2, 0, -240);
  ASSERT_TRUE(e.has_value());
  // A place left of the page keeps its negative x and is not clamped to 0, as a drag may leave the
  // page.
  EXPECT_EQ(e->x, -3);
  EXPECT_EQ(e->y, 800);
  EXPECT_EQ(e->button, MouseButton::Middle);
  EXPECT_EQ(e->wheel_delta, -240);
  // Window 0 is the frame itself; the page does not say which window an input is for.
  EXPECT_EQ(e->window, 0u);
}

}  // namespace
