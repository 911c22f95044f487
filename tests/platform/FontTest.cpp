#include "platform/gfx/Codepage.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/FontLibrary.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

using namespace platform;

namespace {

constexpr Color WHITE = rgb(255, 255, 255);
constexpr Color BLACK = rgb(0, 0, 0);

// The smallest rectangle holding every pixel that is not white.
Rect ink_bounds(const Surface& surface)
{
    Rect bounds;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.pixel(x, y) != WHITE)
                bounds = bounds.united(Rect::from_size(x, y, 1, 1));
    return bounds;
}

FontLibrary& fonts()
{
    static FontLibrary library;
    return library;
}

std::shared_ptr<Font> open_font(int cell_height, bool bold = true)
{
    std::shared_ptr<Font> font = fonts().open(cell_height, bold);
    EXPECT_NE(font, nullptr) << "cell height " << cell_height;
    return font;
}

// The sample line of the drill, with the division sign as its 8-bit byte.
const std::string SAMPLE = "Numbrio 12 + 7 = \xF7";

} // namespace

TEST(Codepage, MapsBytesToUnicode)
{
    struct Case {
        uint8_t byte;
        char32_t code_point;
    };
    for (Case c : { Case { 'A', U'A' }, { 0x00, 0x0000 }, { 0x7F, 0x007F }, { 0x80, 0x20AC }, { 0x81, 0x0081 },
             { 0x85, 0x2026 }, { 0x8A, 0x0160 }, { 0x92, 0x2019 }, { 0x99, 0x2122 }, { 0x9F, 0x0178 },
             { 0xA0, 0x00A0 }, { 0xD7, 0x00D7 }, { 0xF7, 0x00F7 }, { 0xFF, 0x00FF } })
        EXPECT_EQ(Codepage::to_unicode(c.byte), c.code_point) << "byte " << int(c.byte);
}

TEST(Codepage, EveryByteRoundTrips)
{
    for (int byte = 0; byte < 256; ++byte) {
        auto code = static_cast<uint8_t>(byte);
        EXPECT_EQ(Codepage::from_unicode(Codepage::to_unicode(code)), code) << "byte " << byte;
    }
    EXPECT_EQ(Codepage::from_unicode(0x0100), std::nullopt);
    EXPECT_EQ(Codepage::from_unicode(0x2212), std::nullopt);
}

TEST(Codepage, ConvertsUtf8BothWays)
{
    // "12 ÷ 3 € ≠": the not-equal sign has no byte and is dropped.
    EXPECT_EQ(Codepage::from_utf8("12 \xC3\xB7 3 \xE2\x82\xAC \xE2\x89\xA0"), "12 \xF7 3 \x80 ");
    EXPECT_EQ(Codepage::to_utf8("12 \xF7 3 \x80"), "12 \xC3\xB7 3 \xE2\x82\xAC");
    // A lone continuation byte, a truncated sequence and an overlong one
    // stand for their own characters and keep their bytes.
    EXPECT_EQ(Codepage::from_utf8("a\x80z\xC3"), "a\x80z\xC3");
    EXPECT_EQ(Codepage::from_utf8("\xC0\xAF!"), "\xC0\xAF!");
}

TEST(Font, AscentAndDescentMakeTheCellHeight)
{
    for (bool bold : { true, false }) {
        for (int height = 6; height <= 72; ++height) {
            std::shared_ptr<Font> font = open_font(height, bold);
            ASSERT_NE(font, nullptr);
            const Font::Metrics& metrics = font->metrics();
            EXPECT_EQ(metrics.height, height);
            EXPECT_EQ(metrics.ascent + metrics.descent, height) << "height " << height << " bold " << bold;
            EXPECT_GT(metrics.ascent, metrics.descent);
            EXPECT_GT(metrics.descent, 0);
        }
    }
}

TEST(Font, OpensTheBoldAndRegularSansFaces)
{
    std::shared_ptr<Font> bold = open_font(16, true);
    std::shared_ptr<Font> regular = open_font(16, false);
    ASSERT_TRUE(bold && regular);
    EXPECT_EQ(fonts().open(16, true), bold) << "opening again gives the same font";
    EXPECT_NE(regular, bold);
    EXPECT_EQ(bold->family(), "Liberation Sans");
    EXPECT_TRUE(bold->face_path().ends_with("LiberationSans-Bold.ttf")) << bold->face_path();
    EXPECT_TRUE(regular->face_path().ends_with("LiberationSans-Regular.ttf")) << regular->face_path();
    EXPECT_GT(bold->text_width("Numbrio"), regular->text_width("Numbrio"));
    EXPECT_EQ(fonts().open(0, true), nullptr);
    EXPECT_EQ(fonts().open(-16, true), nullptr);
}

// A user who prefers another face for the family, or for sans-serif, does not
// change the program's: the family is listed, never matched through aliases.
TEST(FontLibrary, UsersAliasesChangeNothing)
{
    TempFolder folder;
    std::filesystem::path config = folder.cwd() / "fonts.conf";
    // clang-format off
    TempFolder::write(config, R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="pattern">
    <test name="family"><string>Liberation Sans</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <alias binding="strong"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
)");
    // clang-format on
    FontLibrary library(config.string());
    std::shared_ptr<Font> font = library.open(16, true);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->family(), "Liberation Sans");
    EXPECT_TRUE(font->face_path().ends_with("LiberationSans-Bold.ttf")) << font->face_path();
    EXPECT_EQ(font->metrics().average_char_width, 8);
}

// Where neither Liberation Sans nor Arimo is installed, DejaVu Sans stands in
// and standard error says so once.
TEST(FontLibrary, WithoutTheFamilyDejaVuSansStandsInWithOneLine)
{
    TempFolder folder;
    std::filesystem::path config = folder.cwd() / "fonts.conf";
    // clang-format off
    TempFolder::write(config, R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>)" + (folder.cwd() / "cache").string() + R"(</cachedir>
</fontconfig>
)");
    // clang-format on
    testing::internal::CaptureStderr();
    std::string said;
    {
        FontLibrary library(config.string());
        std::shared_ptr<Font> bold = library.open(16, true);
        std::shared_ptr<Font> larger = library.open(45, true);
        ASSERT_TRUE(bold && larger);
        EXPECT_EQ(bold->family(), "DejaVu Sans");
        EXPECT_TRUE(bold->face_path().ends_with("DejaVuSans-Bold.ttf")) << bold->face_path();
        EXPECT_EQ(bold->metrics().height, 16);
        said = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("Liberation Sans"), std::string::npos) << said;
}

// The program asks fontconfig on a thread of its own while the display
// opens; the answer is the one asked for on the spot.
TEST(FontLibrary, ALookupStartedEarlyFindsTheSameFaces)
{
    FontLibrary early(FaceLookup::in_background());
    std::shared_ptr<Font> bold = early.open(16, true);
    std::shared_ptr<Font> regular = early.open(16, false);
    ASSERT_TRUE(bold && regular);
    EXPECT_EQ(bold->face_path(), open_font(16, true)->face_path());
    EXPECT_EQ(regular->face_path(), open_font(16, false)->face_path());
    EXPECT_EQ(bold->text_width("Numbrio"), open_font(16, true)->text_width("Numbrio"));
}

// While fontconfig's cache is missing or being rebuilt, asking it opens every
// installed face: once, 623 of them held the first frame back by 170 ms. The
// packaged bold face is taken from its place without asking: the cache
// folder of the process's configuration stays empty, and the text is drawn
// as with the face fontconfig names. Only a regular face asks it.
TEST(FontLibrary, ThePackagedBoldFaceIsTakenWithoutAskingFontconfig)
{
    if (!std::filesystem::is_regular_file(PACKAGED_BOLD_FACE))
        GTEST_SKIP() << "fonts-liberation2 is not installed";
    Surface named(200, 30);
    Painter named_painter(named);
    open_font(16)->draw(named_painter, 2, 2, SAMPLE, BLACK);

    TempFolder folder;
    std::filesystem::path cache = folder.cwd() / "cache";
    std::filesystem::create_directories(cache);
    TempFolder::write(folder.cwd() / "fonts.conf",
        "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>/usr/share/fonts</dir>\n  <cachedir>" + cache.string()
            + "</cachedir>\n</fontconfig>\n");
    const char* old_file = std::getenv("FONTCONFIG_FILE");
    std::string kept = old_file ? old_file : "";
    setenv("FONTCONFIG_FILE", (folder.cwd() / "fonts.conf").c_str(), 1);
    {
        FontLibrary library(FaceLookup::in_background());
        std::shared_ptr<Font> bold = library.open(16, true);
        ASSERT_TRUE(bold && library.open(45, true));
        EXPECT_EQ(bold->face_path(), PACKAGED_BOLD_FACE);
        EXPECT_EQ(bold->family(), "Liberation Sans");
        EXPECT_TRUE(std::filesystem::is_empty(cache)) << "fontconfig was asked";
        Surface packaged(200, 30);
        Painter packaged_painter(packaged);
        bold->draw(packaged_painter, 2, 2, SAMPLE, BLACK);
        EXPECT_TRUE(packaged.pixels() == named.pixels());

        std::shared_ptr<Font> regular = library.open(16, false);
        ASSERT_NE(regular, nullptr);
        EXPECT_TRUE(regular->face_path().ends_with("LiberationSans-Regular.ttf")) << regular->face_path();
        EXPECT_FALSE(std::filesystem::is_empty(cache)) << "the regular face comes from fontconfig";
    }
    if (old_file)
        setenv("FONTCONFIG_FILE", kept.c_str(), 1);
    else
        unsetenv("FONTCONFIG_FILE");
}

// A face file fontconfig names may be gone or damaged by the time it is read.
TEST(FontLibrary, AFileThatIsNoFontLoadsNoFace)
{
    TempFolder folder;
    std::filesystem::path empty = folder.cwd() / "empty.ttf";
    std::filesystem::path text = folder.cwd() / "text.ttf";
    TempFolder::write(empty, "");
    TempFolder::write(text, std::string(4096, 'x'));
    std::shared_ptr<FreeTypeLibrary> freetype = FreeTypeLibrary::create();
    for (const std::filesystem::path& path : { empty, text, folder.cwd(), folder.cwd() / "missing.ttf" })
        EXPECT_EQ(FontFace::load(freetype, path.string(), 0, "Liberation Sans", true), nullptr) << path;
}

// Every size of a face draws from the one loaded file, each at its own size,
// whatever order they are used in.
TEST(FontLibrary, SizesShareTheFaceAndKeepTheirOwnSize)
{
    FontLibrary library;
    std::shared_ptr<Font> small = library.open(16, true);
    std::shared_ptr<Font> large = library.open(45, true);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->face_path(), large->face_path());
    int small_width = small->text_width("8");
    EXPECT_GT(large->text_width("8"), 2 * small_width);
    EXPECT_EQ(small->text_width("8"), small_width) << "measuring the large size left the small one alone";
    Surface first(60, 30);
    Painter first_painter(first);
    small->draw(first_painter, 2, 2, "8", BLACK);
    Surface second(60, 30);
    Painter second_painter(second);
    large->draw(second_painter, 0, 0, "8", BLACK);
    small->draw(second_painter, 2, 2, "8", BLACK);
    Surface third(60, 30);
    Painter third_painter(third);
    small->draw(third_painter, 2, 2, "8", BLACK);
    EXPECT_TRUE(first.pixels() == third.pixels());
    EXPECT_EQ(ink_bounds(first), ink_bounds(third));
    EXPECT_LE(ink_bounds(first).height(), 16);
}

TEST(Font, MetricsAndAdvances)
{
    std::shared_ptr<Font> font = open_font(16);
    ASSERT_NE(font, nullptr);
    const Font::Metrics& metrics = font->metrics();
    int letters = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        letters += font->advance(static_cast<uint8_t>(letter));
    EXPECT_EQ(metrics.average_char_width, (letters + 13) / 26);
    EXPECT_GE(font->max_char_width(), font->advance('W'));
    EXPECT_LT(font->advance('i'), font->advance('W'));
    int sum = font->advance('1') + font->advance('2') + 2 * font->advance(' ') + font->advance('+')
        + font->advance('7');
    EXPECT_EQ(font->text_width("12 + 7"), sum);
    for (uint8_t control : { '\t', '\n', '\r', '\0' })
        EXPECT_EQ(font->advance(control), 0) << int(control);
    EXPECT_GT(font->advance(0xF7), 0);
}

TEST(Font, DrawAdvancesByTheMeasuredWidthAndKeepsInkNearIt)
{
    for (int height : { 45, 22, 16 }) {
        std::shared_ptr<Font> font = open_font(height);
        ASSERT_NE(font, nullptr);
        Surface surface(500, 80);
        Painter painter(surface);
        int x = 20;
        int y_top = 10;
        int advance = font->draw(painter, x, y_top, SAMPLE, BLACK);
        EXPECT_EQ(advance, font->text_width(SAMPLE)) << "height " << height;
        Rect ink = ink_bounds(surface);
        EXPECT_GE(ink.left, x) << "height " << height;
        EXPECT_LE(ink.right, x + advance + 1) << "height " << height;
        EXPECT_GE(ink.top, y_top);
        EXPECT_LE(ink.bottom, y_top + height);
    }
}

TEST(Font, InkStaysInsideTheCellAndSitsOnTheBaseline)
{
    for (int height : { 45, 22, 16, 9 }) {
        std::shared_ptr<Font> font = open_font(height);
        ASSERT_NE(font, nullptr);
        // Accented capitals and descenders reach furthest up and down.
        Surface tall(200, height + 20);
        Painter tall_painter(tall);
        font->draw(tall_painter, 5, 10, "\xC5\xC9gjy|()", BLACK);
        Rect ink = ink_bounds(tall);
        EXPECT_GE(ink.top, 10) << "height " << height;
        EXPECT_LE(ink.bottom, 10 + height) << "height " << height;

        // A capital H stands on the baseline, its last row just above it.
        Surface surface(60, height + 20);
        Painter painter(surface);
        font->draw(painter, 5, 10, "H", BLACK);
        EXPECT_EQ(ink_bounds(surface).bottom, 10 + font->metrics().ascent) << "height " << height;
    }
}

TEST(Font, SameTextGivesSamePixels)
{
    std::shared_ptr<Font> font = open_font(22);
    ASSERT_NE(font, nullptr);
    Surface first(300, 40);
    Surface second(300, 40);
    Painter first_painter(first);
    Painter second_painter(second);
    font->draw(first_painter, 3, 5, SAMPLE, rgb(0, 0, 128));
    font->draw(second_painter, 3, 5, SAMPLE, rgb(0, 0, 128));
    EXPECT_TRUE(first.pixels() == second.pixels());
    EXPECT_FALSE(ink_bounds(first).is_empty());
}

// Text is UTF-8: the letters of the scripts the face covers draw, and the
// division sign's two bytes are one character as wide as the old single byte.
TEST(Font, DrawsUtf8Text)
{
    std::shared_ptr<Font> font = open_font(16);
    ASSERT_NE(font, nullptr);
    for (const char* letter : { "\xD0\x96", "\xD1\x97", "\xCE\xA9", "\xC5\x81", "\xC4\x9F", "\xC3\x9F" }) {
        Surface surface(40, 30);
        Painter painter(surface);
        int advanced = font->draw(painter, 5, 5, letter, BLACK);
        EXPECT_GT(advanced, 0) << letter;
        EXPECT_EQ(advanced, font->text_width(letter)) << letter;
        EXPECT_FALSE(ink_bounds(surface).is_empty()) << letter;
    }
    EXPECT_EQ(font->text_width("12 \xC3\xB7 3"), font->text_width("12 \xF7 3"));
    EXPECT_EQ(font->text_width("\xC3\xB7"), font->advance(0xF7));
}

TEST(Font, DrawsTheHighBytesThroughTheCodepage)
{
    std::shared_ptr<Font> font = open_font(22);
    ASSERT_NE(font, nullptr);
    for (int byte : { 0xF7, 0x80, 0xE9 }) {
        Surface surface(60, 40);
        Painter painter(surface);
        font->draw(painter, 5, 5, std::string(1, static_cast<char>(byte)), BLACK);
        EXPECT_FALSE(ink_bounds(surface).is_empty()) << "byte " << byte;
    }
    // The division sign is three separate marks: a bar between two dots, so
    // its middle column has ink above and below a gap.
    Surface surface(60, 40);
    Painter painter(surface);
    font->draw(painter, 5, 5, "\xF7", BLACK);
    Rect ink = ink_bounds(surface);
    int middle = (ink.left + ink.right) / 2;
    int changes = 0;
    bool inked = false;
    for (int y = ink.top; y < ink.bottom; ++y) {
        // A row the edge of a mark only half covers counts as gap: at this
        // size the marks' soft edges may touch.
        bool here = red_of(surface.pixel(middle, y)) < 128;
        changes += here != inked;
        inked = here;
    }
    EXPECT_EQ(changes, 5) << "dot, gap, bar, gap, dot";
}

// Draws the sample at the program's three sizes for a person to look at.
TEST(Font, WritesSampleImage)
{
    Surface surface(520, 110);
    Painter painter(surface);
    int y_top = 4;
    for (int height : { 45, 22, 16 }) {
        std::shared_ptr<Font> font = open_font(height);
        ASSERT_NE(font, nullptr);
        font->draw(painter, 6, y_top, SAMPLE, BLACK);
        y_top += height + 6;
    }
    std::string path = std::string(NUMBRIO_BINARY_DIR) + "/fonts_sample.ppm";
    {
        std::ofstream file(path, std::ios::binary);
        file << "P6\n"
             << surface.width() << ' ' << surface.height() << "\n255\n";
        for (Color color : surface.pixels()) {
            char bytes[3] = { static_cast<char>(red_of(color)), static_cast<char>(green_of(color)),
                static_cast<char>(blue_of(color)) };
            file.write(bytes, 3);
        }
    }
    std::ifstream written(path, std::ios::binary | std::ios::ate);
    std::string header = "P6\n520 110\n255\n";
    EXPECT_EQ(static_cast<long>(written.tellg()), static_cast<long>(header.size()) + 520L * 110 * 3);
}
