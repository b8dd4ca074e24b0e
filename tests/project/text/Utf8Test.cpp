#include "project/text/Utf8.h"
#include "project/text/CodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace verdanis {
namespace {

enum class Direction
{
    ToAnsi,
    ToUtf8
};

struct ConversionCase
{
    const char* name;
    int codePage;
    Direction direction;
    std::string input;
    std::string expected;
    // Where the Windows converter, which substitutes by its own tables, gives something else.
    std::optional<std::string> onWindows = std::nullopt;
};

class Conversion : public testing::TestWithParam<ConversionCase>
{
protected:
    void SetUp() override { SetAnsiCodePage(ParseCodePage(std::to_string(GetParam().codePage))); }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

TEST_P(Conversion, GivesTheExpectedBytes)
{
    const ConversionCase& c = GetParam();
    std::string result = c.direction == Direction::ToAnsi ? Utf8ToAnsi(c.input) : AnsiToUtf8(c.input);
#if defined(_WIN32)
    EXPECT_EQ(result, c.onWindows.value_or(c.expected));
#else
    EXPECT_EQ(result, c.expected);
#endif
}

using namespace std::string_literals;
constexpr auto kA = Direction::ToAnsi;
constexpr auto kU = Direction::ToUtf8;

INSTANTIATE_TEST_SUITE_P(
    CodePages, Conversion,
    testing::Values(ConversionCase{"EmptyToAnsi", 1252, kA, "", ""},
                    ConversionCase{"EmptyToUtf8", 1252, kU, "", ""},
                    ConversionCase{"AsciiUnchanged", 1252, kA, "Footman 12 {}\r\n", "Footman 12 {}\r\n"},
                    ConversionCase{"LatinSmallEAcute", 1252, kA, "\xC3\xA9", "\xE9"},
                    ConversionCase{"LatinBack", 1252, kU, "\xE9", "\xC3\xA9"},
                    ConversionCase{"EuroSign", 1252, kU, "\x80", "\xE2\x82\xAC"},
                    ConversionCase{"UndefinedByteBecomesReplacement", 1252, kU, "a\x81z", "a\xEF\xBF\xBDz",
                                   "a\xC2\x81z"}, // Windows' 1252 maps 81 to U+0081
                    ConversionCase{"ChineseUnder1252IsDefaultChar", 1252, kA,
                                   "a\xE4\xB8\xAD"
                                   "b",
                                   "a?b"},
                    ConversionCase{"EmojiIsOneDefaultChar", 1252, kA, "\xF0\x9F\x98\x80!", "?!",
                                   "??!"}, // Windows: one per UTF-16 unit of the pair
                    ConversionCase{"CutAtZeroToAnsi", 1252, kA, "ab\0\xC3\xA9"s, "ab"},
                    ConversionCase{"CutAtZeroToUtf8", 1252, kU, "\xE9\0zz"s, "\xC3\xA9"},
                    ConversionCase{"InvalidUtf8GoesOn", 1252, kA,
                                   "a\xFF"
                                   "b\xC3",
                                   "a?b?"},
                    ConversionCase{"TruncatedSequenceIsOneChar", 1252, kA,
                                   "\xE4\xB8"
                                   "x",
                                   "?x"},
                    ConversionCase{"SurrogateIsInvalid", 1252, kA, "\xED\xA0\x80", "???"},
                    ConversionCase{"Cyrillic", 1251, kA, "\xD0\x9F\xD1\x80\xD0\xB8", "\xCF\xF0\xE8"},
                    ConversionCase{"CyrillicBack", 1251, kU, "\xCF\xF0\xE8", "\xD0\x9F\xD1\x80\xD0\xB8"},
                    ConversionCase{"CentralEuropean", 1250, kA, "\xC5\x99", "\xF8"},
                    ConversionCase{"Gbk", 936, kA, "\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},
                    ConversionCase{"GbkBack", 936, kU, "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
                    ConversionCase{"GbkCutLeadByte", 936, kU, "a\xD6", "a\xEF\xBF\xBD",
                                   "a?"}, // Windows' own default character
                    ConversionCase{"ShiftJis", 932, kA, "\xE6\x97\xA5\xE6\x9C\xAC", "\x93\xFA\x96\x7B"},
                    ConversionCase{"Korean", 949, kA, "\xED\x95\x9C", "\xC7\xD1"},
                    ConversionCase{"Big5", 950, kA, "\xE4\xB8\xAD", "\xA4\xA4"},
                    ConversionCase{"Utf8PassesValidText", 65001, kA, "\xE4\xB8\xAD\xC3\xA9",
                                   "\xE4\xB8\xAD\xC3\xA9"},
                    ConversionCase{"Utf8ReplacesInvalidBytes", 65001, kU,
                                   "a\xC0\xAF"
                                   "b",
                                   "a\xEF\xBF\xBD\xEF\xBF\xBD"
                                   "b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conversion1252, EveryDefinedByteSurvivesTheRoundTrip)
{
    SetAnsiCodePage(ParseCodePage("1252"));
    for (int b = 1; b < 256; ++b) {
        std::string ansi(1, static_cast<char>(b));
        std::string utf8 = AnsiToUtf8(ansi);
        if (utf8 == "\xEF\xBF\xBD") {
            continue; // a byte the code page leaves undefined
        }
        EXPECT_EQ(Utf8ToAnsi(utf8), ansi) << "byte " << b;
    }
    SetAnsiCodePage(std::nullopt);
}

TEST(Conversion, RandomBytesNeverStopTheConversion)
{
    std::mt19937 random(7);
    for (const char* page : {"1252", "936", "932", "65001"}) {
        SetAnsiCodePage(ParseCodePage(page));
        for (int round = 0; round < 300; ++round) {
            std::string bytes(random() % 64, '\0');
            for (char& c : bytes) {
                c = static_cast<char>(1 + random() % 255);
            }
            std::string ansi = Utf8ToAnsi(bytes);
            std::string utf8 = AnsiToUtf8(bytes);
            // Every input character leaves a trace: nothing is silently swallowed.
            EXPECT_EQ(bytes.empty(), ansi.empty()) << page;
            EXPECT_EQ(bytes.empty(), utf8.empty()) << page;
            EXPECT_EQ(AnsiToUtf8(ansi).empty(), ansi.empty());
        }
    }
    SetAnsiCodePage(std::nullopt);
}

struct ParseCase
{
    const char* text;
    int number; // 0: refused
};

class ParseCodePageNames : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseCodePageNames, AcceptsWindowsNumbersAndNames)
{
    auto parsed = ParseCodePage(GetParam().text);
    if (GetParam().number == 0) {
        EXPECT_FALSE(parsed.has_value()) << GetParam().text;
    } else {
        ASSERT_TRUE(parsed.has_value()) << GetParam().text;
        EXPECT_EQ(parsed->Number, GetParam().number);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ParseCodePageNames,
                         testing::Values(ParseCase{"1252", 1252}, ParseCase{"cp1251", 1251},
                                         ParseCase{"Windows-1250", 1250}, ParseCase{"CP936", 936},
                                         ParseCase{"utf-8", 65001}, ParseCase{"65001", 65001},
                                         ParseCase{"950", 950}, ParseCase{"1252x", 0}, ParseCase{"", 0},
                                         ParseCase{"437", 0}, ParseCase{"latin1", 0}));

TEST(SystemCodePage, IsUtf8UnderAUtf8OrPlainLocale)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has an ANSI code page whatever the locale: WindowsCodePage tests it";
#endif
    // The test command runs under C.UTF-8 or the C locale; both must lose nothing.
    const char* lang = std::getenv("LC_ALL");
    if (lang != nullptr && *lang != '\0' && std::string(lang).find("UTF-8") == std::string::npos &&
        std::string(lang) != "C" && std::string(lang) != "POSIX") {
        GTEST_SKIP() << "locale " << lang;
    }
    EXPECT_TRUE(SystemAnsiCodePage().IsUtf8());
    EXPECT_EQ(AnsiCodePage().Number, SystemAnsiCodePage().Number);
}

struct Utf8Case
{
    const char* name;
    std::string text;
    std::size_t invalidAt;
};

class Utf8Check : public testing::TestWithParam<Utf8Case>
{
};

TEST_P(Utf8Check, FindsTheFirstByteThatIsNotUtf8)
{
    EXPECT_EQ(FindInvalidUtf8(GetParam().text), GetParam().invalidAt);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Check,
                         testing::Values(Utf8Case{"AsciiAndEveryLength",
                                                  "a\xC3\xA9\xE2\x80\x93\xF0\x9F\x97\xA1", std::string::npos},
                                         Utf8Case{"Latin1Byte", "Caf\xE9 au lait", 3},
                                         Utf8Case{"Truncated", "ab\xE2\x82", 2},
                                         Utf8Case{"Overlong", "\xC0\xAF", 0},
                                         Utf8Case{"Surrogate", "x\xED\xA0\x80", 1},
                                         Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", 0},
                                         Utf8Case{"StrayContinuation", "ok\x80", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace verdanis
