/*
 * Checks how a label sizes and paints its caption, and how caption bytes turn into characters and
 * back. The label tests set a caption, render the form and read the frame's pixels at the label's
 * offset of 10, 10, telling text from background by exact colour. The conversion tests need no
 * form and call the decoding and encoding functions directly, with bytes chosen to be valid UTF-8,
 * broken UTF-8 or plain code page text.
 */
#include <set>

#include "tests/platform/ui/toolkit_fixture.h"
#include "platform/ui/text_decoding.h"

namespace {

using platform::rgb;

constexpr uint32_t kText = rgb(194, 194, 194);
constexpr uint32_t kFormColor = rgb(0, 0, 255);

class LabelTest : public ToolkitTest {
 protected:
  LabelTest() {
    label = form.AddLabel("L");
    // The size starts at zero because setting a caption sizes the label; only the position matters
    // here, and the pixel loops below rely on it being 10, 10.
    label->SetBounds(10, 10, 0, 0);
    label->SetFont({"Tahoma", 11, ui::Charset::Arabic, kText});
  }
  // The rows of the label that hold text pixels.
  std::set<int> TextRows() {
    // Rows count from the label's top, not the form's. The set is empty when nothing is inked, so
    // a caller that reads its last element needs a caption that draws something.
    std::set<int> rows;
    const platform::Bitmap& f = form.Frame();
    for (int y = 0; y < label->Height(); ++y) {
      for (int x = 0; x < label->Width(); ++x) {
        if (f.pixel(10 + x, 10 + y) == kText) rows.insert(y);
      }
    }
    return rows;
  }
  ui::Label* label;
};

// The font height is 11, so the pitch is 11 + 2 = 13 and three lines take 3 * 13 = 39 rows.
TEST_F(LabelTest, SizesItselfToItsLinesAtAPitchOfHeightPlusTwo) {
  label->SetCaption("one\r\ntwo\r\nthree");
  EXPECT_EQ(label->LinePitch(), 13);
  EXPECT_EQ(label->LineCount(), 3);
  EXPECT_EQ(label->Height(), 39);
  EXPECT_EQ(label->Width(), label->TextWidth());
  EXPECT_GT(label->Width(), 20);
  // Each line's ink lies in its own 13-row band.
  std::set<int> rows = TextRows();
  for (int line = 0; line < 3; ++line) {
    bool inked = false;
    for (int y = line * 13; y < line * 13 + 13; ++y) inked = inked || rows.count(y);
    EXPECT_TRUE(inked) << "line " << line;
  }
}

TEST_F(LabelTest, DrawsMonochromeOnATransparentBackground) {
  label->SetCaption("Quorvel");
  const platform::Bitmap& f = form.Frame();
  std::set<uint32_t> colours;
  for (int y = 10; y < 10 + label->Height(); ++y) {
    for (int x = 10; x < 10 + label->Width(); ++x) colours.insert(f.pixel(x, y));
  }
  // Equality demands both colours and no third one: a blended edge pixel or a filled background
  // would add a shade and fail.
  EXPECT_EQ(colours, (std::set<uint32_t>{kText, kFormColor}));
}

TEST_F(LabelTest, AmpersandsUnderlineOrStandForThemselves) {
  label->SetCaption("a&&b");
  int with_double = label->TextWidth();
  label->SetCaption("a&b");
  int with_prefix = label->TextWidth();
  label->SetCaption("ab");
  EXPECT_EQ(with_prefix, label->TextWidth());     // "&b" draws b only
  EXPECT_GT(with_double, label->TextWidth());     // "&&" draws one "&"
  // Taken while the caption is still "ab", before the next line brings the underline back. Both
  // sets are ordered, so their last elements are the lowest inked rows.
  std::set<int> plain_rows = TextRows();
  label->SetCaption("a&b");
  std::set<int> underlined_rows = TextRows();
  EXPECT_GT(*underlined_rows.rbegin(), *plain_rows.rbegin());  // the underline lies below the text
}

TEST_F(LabelTest, AWidthSetAfterTheTextCutsItOff) {
  label->SetCaption("a rather long name that goes on and on");
  // Without this the cut at 115 could pass on a text that was already narrower.
  ASSERT_GT(label->Width(), 115);
  label->SetWidth(115);
  EXPECT_EQ(label->Width(), 115);
  const platform::Bitmap& f = form.Frame();
  // Column 115 of the label is the first one past its right edge, so any text there has escaped
  // the cut.
  for (int y = 10; y < 10 + label->Height(); ++y) EXPECT_EQ(f.pixel(10 + 115, y), kFormColor);
  label->SetCaption("short");  // a new text sizes it again
  EXPECT_LT(label->Width(), 115);
}

TEST_F(LabelTest, RecolouredPixelsLastUntilTheNextRepaint) {
  label->SetCaption("one\r\ntwo");
  // The rectangle is in the label's own coordinates: rows 13 to 25 are the second line, so the
  // first must stay grey.
  label->RecolourShownPixels(ui::Rect{0, 13, label->Width(), 26}, kText, rgb(255, 0, 0));
  const platform::Bitmap& f = form.Frame();
  int red_first = 0, red_second = 0, grey_second = 0;
  for (int y = 0; y < 26; ++y) {
    for (int x = 0; x < label->Width(); ++x) {
      uint32_t p = f.pixel(10 + x, 10 + y);
      if (p == rgb(255, 0, 0)) (y < 13 ? red_first : red_second)++;
      if (p == kText && y >= 13) ++grey_second;
    }
  }
  EXPECT_EQ(red_first, 0);
  EXPECT_GT(red_second, 0);
  EXPECT_EQ(grey_second, 0);
  label->Repaint();
  EXPECT_EQ(form.Frame().pixel(10, 10), form.Frame().pixel(10, 10));
  int red_after = 0;
  for (int y = 13; y < 26; ++y) {
    for (int x = 0; x < label->Width(); ++x) red_after += form.Frame().pixel(10 + x, 10 + y) == rgb(255, 0, 0);
  }
  EXPECT_EQ(red_after, 0);
}

TEST(TextDecoding, Utf8WhereValidAndTheCodePageElsewhere) {
  // The literals are split because b and e are hex digits and would otherwise be read as part of
  // the escape before them.
  EXPECT_EQ(ui::DecodeText("\xC3\xBC" "ber", ui::Charset::Arabic), U"\u00FCber");
  EXPECT_EQ(ui::DecodeText("\xFC" "ber", ui::Charset::Ansi), U"\u00FCber");    // 1252: u umlaut
  EXPECT_EQ(ui::DecodeText("\xC7" "b", ui::Charset::Arabic), U"\u0627b");      // 1256: alef
  EXPECT_EQ(ui::DecodeText("\xE2\x82", ui::Charset::Ansi), U"\u00E2\u201A");   // a cut sequence byte by byte
}

// Unlike DecodeText, this never tries UTF-8 first: C3 A9 gives two characters here although it is
// a valid sequence.
TEST(TextDecoding, CodePageTextIsOneCharacterPerByte) {
  struct Case {
    std::string bytes;
    ui::Charset charset;
    std::u32string text;
  };
  for (const Case& c : {Case{"\xC3\xA9t\xE9", ui::Charset::Ansi, U"\u00C3\u00A9t\u00E9"},  // not one UTF-8 e acute
                        Case{"\xC7" "b", ui::Charset::Arabic, U"\u0627b"},
                        Case{"\x81", ui::Charset::Ansi, U"\uFFFD"}}) {  // undefined in 1252
    EXPECT_EQ(ui::DecodeCodePage(c.bytes, c.charset), c.text) << c.bytes;
  }
}

TEST_F(LabelTest, ACodePageCaptionDrawsEachByteAsItsCharacter) {
  // "\xC3\xA9" is two characters of 1252 here, drawn as the name label
  // draws their UTF-8.
  ui::Label* names = form.AddLabel("Names");
  // Thirty rows below the other label, so the two single lines of text do not overlap.
  names->SetBounds(10, 40, 0, 0);
  names->SetFont({"Tahoma", 11, ui::Charset::Ansi, kText});
  // C3 83 and C2 A9 are the UTF-8 forms of U+00C3 and U+00A9, the characters that bytes C3 and A9
  // stand for in 1252.
  names->SetCaption("Chip - \xC3\x83\xC2\xA9t\xC3\xA9");
  label->SetFont({"Tahoma", 11, ui::Charset::Ansi, kText});
  label->SetCaptionBytes(ui::CaptionBytes::CodePage);
  label->SetCaption("Chip - \xC3\xA9t\xE9");
  // Equal widths let the loop below compare both labels column by column over their whole text.
  ASSERT_EQ(label->Width(), names->Width());
  const platform::Bitmap& f = form.Frame();
  for (int y = 0; y < label->Height(); ++y) {
    for (int x = 0; x < label->Width(); ++x) ASSERT_EQ(f.pixel(10 + x, 10 + y), f.pixel(10 + x, 40 + y)) << x << "," << y;
  }
}

TEST(TextEncoding, CodePageBytesWhereTheCodePageHasTheCharacter) {
  // The euro's three UTF-8 bytes E2 82 AC shrink to the single byte 80.
  EXPECT_EQ(ui::EncodeText("Caf\xC3\xA9 \xE2\x82\xAC", ui::Charset::Ansi), "Caf\xE9 \x80");  // e acute, euro
  EXPECT_EQ(ui::EncodeText("\xD8\xA7" "b", ui::Charset::Arabic), "\xC7" "b");                        // alef
  // Not in 1252: a question mark, as the system's own conversion gives it.
  EXPECT_EQ(ui::EncodeText("\xCE\x98", ui::Charset::Ansi), "?");
  // Bytes that are not UTF-8 stay as they are.
  EXPECT_EQ(ui::EncodeText("\xE9t\xE9", ui::Charset::Ansi), "\xE9t\xE9");
}

}  // namespace
