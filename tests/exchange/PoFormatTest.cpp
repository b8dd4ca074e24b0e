/*
 * Tests WritePo and ReadPo on in-memory text without touching files. The write test shows how each
 * translation state is laid out: a marked entry as a plain msgstr, an unmarked own translation
 * under "#, fuzzy", an unmarked copy of the source as an empty msgstr, and a marked empty
 * translation with an explanatory comment. It also covers the header. The read tests map these
 * layouts back to translations and marks, skip obsolete "#~" entries and reject bad input with
 * one-line messages.
 */
#include "exchange/PoFormat.h"

#include <gtest/gtest.h>

namespace verdanis {
namespace {

// A header declaring UTF-8, ending with the blank line that separates it from the entries.
constexpr const char* kHeader = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

std::expected<std::vector<ExchangeEntry>, std::string> ReadText(const std::string& text)
{
    return ReadPo(text);
}

TEST(PoWrite, LaysOutTheFourStatesSoATranslatorSeesThem)
{
    // The fifth field of an entry is written as a "#:" reference and the sixth as a "#." comment,
    // as the expectations below show.
    const std::string po = WritePo({{"wts:0:1", "Hello", "Bonjour", true, {}, "war3map.wts STRING 1"},
                                    {"wts:1:2", "Guard", "Wache", false, {}, {}},
                                    {"wts:2:3", "Keep", "Keep", false, {}, {}},
                                    {"wts:3:4", "Gone", "", true, {}, {}},
                                    {"j:5:0", "A\r\nB", "A\r\nB", true, "war3map.j:5", {}}},
                                   {"m.w3x", "pt-BR", {}, ExportSelection::All});
    EXPECT_NE(po.find("#. war3map.wts STRING 1\nmsgctxt \"wts:0:1\"\nmsgid \"Hello\"\nmsgstr \"Bonjour\"\n"),
              std::string::npos);
    EXPECT_NE(po.find("#, fuzzy\nmsgctxt \"wts:1:2\"\nmsgid \"Guard\"\nmsgstr \"Wache\"\n"),
              std::string::npos);
    // An unmarked translation equal to its source is written as an empty msgstr, so gettext's
    // tools and editors count it as untranslated.
    EXPECT_NE(po.find("\nmsgctxt \"wts:2:3\"\nmsgid \"Keep\"\nmsgstr \"\"\n"), std::string::npos);
    // A marked but empty translation would look untranslated as an empty msgstr, so a comment line
    // tells the two apart.
    EXPECT_NE(po.find("#. verdanis: empty translation\nmsgctxt \"wts:3:4\"\nmsgid \"Gone\"\nmsgstr \"\"\n"),
              std::string::npos);
    // WritePo keeps \r escapes as given even for a CR LF-only text, so the LF conversion checked
    // in ExchangeFileTest happens outside it. Multi-line strings begin with "" and break after
    // each \n.
    EXPECT_NE(po.find("#: war3map.j:5\nmsgctxt \"j:5:0\"\nmsgid \"\"\n\"A\\r\\n\"\n\"B\"\nmsgstr "
                      "\"\"\n\"A\\r\\n\"\n\"B\"\n"),
              std::string::npos);
    EXPECT_NE(po.find("\"Project-Id-Version: m.w3x\\n\"\n"), std::string::npos);
    EXPECT_NE(po.find("\"Language: pt-BR\\n\"\n"), std::string::npos);
    EXPECT_NE(po.find("\"Content-Type: text/plain; charset=UTF-8\\n\"\n"), std::string::npos);
    EXPECT_NE(po.find("\"X-Generator: Verdanis\\n\"\n"), std::string::npos);
}

TEST(PoRead, ATranslatorFillingAnEmptyMsgstrMarksTheEntry)
{
    auto entries =
        ReadText(std::string(kHeader) + "msgctxt \"wts:0:1\"\nmsgid \"Keep\"\nmsgstr \"Behalten\"\n\n"
                                        "#, fuzzy\nmsgctxt \"wts:1:2\"\nmsgid \"Guard\"\nmsgstr \"Wache\"\n\n"
                                        "msgctxt \"wts:2:3\"\nmsgid \"Left\"\nmsgstr \"\"\n\n"
                                        "#~ msgctxt \"wts:3:3\"\n#~ msgid \"Old\"\n#~ msgstr \"Alt\"\n");
    ASSERT_TRUE(entries.has_value()) << entries.error();
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].Translation, "Behalten");
    EXPECT_TRUE((*entries)[0].Translated);
    EXPECT_EQ((*entries)[1].Translation, "Wache");
    EXPECT_FALSE((*entries)[1].Translated);
    // An empty msgstr is read as the msgid itself, left unmarked, which reverses how WritePo wrote
    // untouched entries.
    EXPECT_EQ((*entries)[2].Translation, "Left");
    EXPECT_FALSE((*entries)[2].Translated);
}

struct BadCase
{
    const char* name;
    const char* body;
    const char* message;
};

class PoRefuse : public testing::TestWithParam<BadCase>
{
};

TEST_P(PoRefuse, GivesOneLineAndNoEntries)
{
    auto entries = ReadText(GetParam().body);
    ASSERT_FALSE(entries.has_value());
    EXPECT_NE(entries.error().find(GetParam().message), std::string::npos) << entries.error();
    // The message must also hold no line break, so that it fits on one line of output.
    EXPECT_EQ(entries.error().find('\n'), std::string::npos) << entries.error();
}

// The expected fragments show what each message names. The charset is given in lower case. A byte
// that is not UTF-8 under a UTF-8 header gets the parser's own text. Without a header, the message
// names the entry's key. Escaped-NUL messages name the line and the key.
INSTANTIATE_TEST_SUITE_P(
    Files, PoRefuse,
    testing::Values(
        BadCase{"UnclosedString", "msgctxt \"wts:0:1\"\nmsgid \"a\"\nmsgstr \"b\n", "within string"},
        BadCase{"OtherCharset",
                "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
                "msgctxt \"wts:0:1\"\nmsgid \"a\"\nmsgstr \"b\"\n",
                "iso-8859-1"},
        BadCase{"Latin1BytesUnderAUtf8Header",
                "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                "msgctxt \"wts:0:1\"\nmsgid \"a\"\nmsgstr \"Caf\xE9\"\n",
                "invalid multibyte sequence"},
        BadCase{"Latin1BytesWithoutHeader", "msgctxt \"wts:0:1\"\nmsgid \"a\"\nmsgstr \"Caf\xE9\"\n",
                "wts:0:1 is not UTF-8"},
        BadCase{"Plural",
                "msgctxt \"wts:0:1\"\nmsgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\nmsgstr[1] \"bs\"\n",
                "plural"},
        // The parser's C strings would end the text at the NUL and keep "Spie".
        BadCase{"EscapedNulOctal", "msgctxt \"wts:0:1\"\nmsgid \"a\"\nmsgstr \"Spie\\000ler\"\n",
                "line 3: the entry wts:0:1 holds an escaped NUL"},
        BadCase{"EscapedNulShortOctal", "msgctxt \"wts:0:1\"\nmsgid \"a\"\nmsgstr \"Spie\\0\"\n",
                "wts:0:1 holds an escaped NUL"},
        BadCase{"EscapedNulHex", "msgctxt \"j:4:0\"\nmsgid \"a\"\nmsgstr \"\"\n\"Spie\\x00ler\"\n",
                "line 4: the entry j:4:0 holds an escaped NUL"},
        BadCase{"EscapedNulWithoutContext", "msgid \"a\\x0\"\nmsgstr \"b\"\n", "the entry a\\x0 holds"}),
    [](const auto& info) { return std::string(info.param.name); });

// An escaped backslash before a zero, and octal escapes that are not zero, are ordinary text.
TEST(PoRead, EscapesThatOnlyLookLikeANulAreRead)
{
    // In the PO text this is C:\\000 \101 \x41. The escaped backslash makes the zeros plain text,
    // and \101 and \x41 both read as A.
    auto entries = ReadText("msgctxt \"wts:0:1\"\nmsgid \"a\"\nmsgstr \"C:\\\\000 \\101 \\x41\"\n");
    ASSERT_TRUE(entries) << entries.error();
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().Translation, "C:\\000 A A");
}

} // namespace
} // namespace verdanis
