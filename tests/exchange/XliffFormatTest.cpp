/*
 * Checks the XLIFF 1.2 and TMX writers and the XLIFF reader by what they produce, not by how they
 * work. The writer tests pass lists of ExchangeEntry and search the output text for exact
 * fragments, including its indentation. The reader tests pass in documents shaped the way other
 * translation tools return them and check the entries that come out. A parameterised suite passes
 * in malformed or unsafe XML and requires a one-line error that names a line number or a reason. A
 * last test requires that a write to a failing sink returns the sink's own error code.
 */
#include "exchange/XliffFormat.h"
#include "exchange/TmxFormat.h"

#include <gtest/gtest.h>

namespace verdanis {
namespace {

TEST(XliffWrite, CarriesIdsStatesNotesAndLanguages)
{
    // Entries are positional: key, source, translation, translated flag and two optional texts,
    // and either text becomes a note. The options give the map, the target language "fr" and the
    // source language "en". A "wts:" key puts a unit in the war3map.wts file element and a "j:"
    // key puts it in war3map.j.
    const auto xliff = WriteXliff({{"wts:0:1", "Hello", "Bonjour", true, {}, "war3map.wts STRING 1"},
                                   {"wts:1:2", "Guard", "Wache", false, {}, {}},
                                   {"wts:2:3", "Keep", "Keep", false, {}, {}},
                                   {"j:5:0", "A\rB", "A\rB", true, "war3map.j:5", {}},
                                   {"j:6:0", "bell\x07", "x", true, {}, {}}},
                                  {"m.w3x", "fr", "en", ExportSelection::All});
    const std::string& x = xliff.Text;
    // Only four of the five entries are written: the fifth holds U+0007, which XML 1.0 cannot
    // carry, so it is counted in LeftOut and appears nowhere in the text.
    EXPECT_EQ(xliff.Written, 4u);
    EXPECT_EQ(xliff.LeftOut, 1u);
    EXPECT_NE(x.find("<file original=\"war3map.wts\" datatype=\"plaintext\" source-language=\"en\" "
                     "target-language=\"fr\""),
              std::string::npos)
        << x;
    EXPECT_NE(x.find("<file original=\"war3map.j\""), std::string::npos);
    // The id and the resname both carry the key, and the fragment is matched with its exact
    // eight-space indentation, so any change to the writer's layout breaks this check.
    EXPECT_NE(x.find("<trans-unit id=\"wts:0:1\" resname=\"wts:0:1\" xml:space=\"preserve\">\n"
                     "        <source>Hello</source>\n        <target state=\"translated\">Bonjour</target>\n"
                     "        <note>war3map.wts STRING 1</note>"),
              std::string::npos)
        << x;
    // A translation that differs from its source but is not marked comes out as needing review.
    EXPECT_NE(x.find("<target state=\"needs-review-translation\">Wache</target>"), std::string::npos);
    // A translation equal to its source and not marked is written as an empty "new" target, so the
    // source text is not handed back as a translation.
    EXPECT_NE(x.find("<source>Keep</source>\n        <target state=\"new\"/>"), std::string::npos);
    // A plain CR would come back as LF from any XML reader.
    EXPECT_NE(x.find("<source>A&#13;B</source>"), std::string::npos) << x;
    // The note comes from the fifth field here, where the first entry's note came from the sixth.
    EXPECT_NE(x.find("<note>war3map.j:5</note>"), std::string::npos);
    EXPECT_EQ(x.find("bell"), std::string::npos);
}

// Files as translation tools give them back: OmegaT drops the state and fills the target; Okapi
// segments the source, prefixes the XLIFF namespace, wraps units in groups and adds its own
// namespaced elements and attributes.
TEST(XliffRead, TakesTargetsThatOtherToolsFilled)
{
    // The first unit has a filled target and no state, the second has an empty "new" target over a
    // source that spans two lines, and the third is marked for review.
    const std::string omegat =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">\n"
        " <file original=\"war3map.wts\" source-language=\"en\" target-language=\"de\" "
        "datatype=\"plaintext\">\n"
        "  <body>\n"
        "   <trans-unit id=\"wts:0:1\" resname=\"wts:0:1\" xml:space=\"preserve\">\n"
        "    <source>Hello</source>\n    <target>Hallo</target>\n"
        "   </trans-unit>\n"
        "   <trans-unit id=\"wts:1:2\" resname=\"wts:1:2\">\n"
        "    <source>Line one\nLine two</source>\n    <target state=\"new\"></target>\n"
        "   </trans-unit>\n"
        "   <trans-unit id=\"wts:2:3\"><source>Guard</source><target state=\"needs-review-translation\">"
        "Wache</target></trans-unit>\n"
        "  </body>\n </file>\n</xliff>\n";
    // Uses the "x:" prefix for XLIFF, wraps the unit in a group, splits the target into mrk
    // segments, and adds an okp:target and an alt-trans target that must both be ignored.
    const std::string okapi =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<x:xliff version=\"1.2\" xmlns:x=\"urn:oasis:names:tc:xliff:document:1.2\" "
        "xmlns:okp=\"okapi-framework:xliff-extensions\" xmlns:its=\"http://www.w3.org/2005/11/its\">\n"
        "<x:file original=\"war3map.j\" source-language=\"en\" target-language=\"de\" "
        "datatype=\"x-undefined\">\n"
        "<x:header><okp:note>generated</okp:note></x:header>\n"
        "<x:body><x:group id=\"g1\" resname=\"outer\">\n"
        "<x:trans-unit id=\"j:12:0\" resname=\"j:12:0\" its:translate=\"yes\" okp:engine=\"x\">\n"
        "<x:source xml:lang=\"en\">Victory! Go on</x:source>\n"
        "<x:seg-source><x:mrk mid=\"0\" mtype=\"seg\">Victory!</x:mrk> <x:mrk mid=\"1\" mtype=\"seg\">Go "
        "on</x:mrk></x:seg-source>\n"
        "<x:target xml:lang=\"de\" state=\"translated\"><x:mrk mid=\"0\" mtype=\"seg\">Sieg!</x:mrk> <x:mrk "
        "mid=\"1\" mtype=\"seg\">Weiter</x:mrk></x:target>\n"
        "<okp:target>not ours</okp:target>\n"
        "<x:alt-trans><x:target>a suggestion</x:target></x:alt-trans>\n"
        "</x:trans-unit></x:group></x:body></x:file></x:xliff>\n";

    auto first = ReadXliff(omegat);
    ASSERT_TRUE(first.has_value()) << first.error();
    ASSERT_EQ(first->size(), 3u);
    EXPECT_EQ((*first)[0].Key, "wts:0:1");
    // A filled target with no state counts as translated.
    EXPECT_EQ((*first)[0].Translation, "Hallo");
    EXPECT_TRUE((*first)[0].Translated);
    EXPECT_EQ((*first)[1].Source, "Line one\nLine two");
    // The empty "new" target reads back as the source text, newline included, and is left
    // unmarked.
    EXPECT_EQ((*first)[1].Translation, "Line one\nLine two");
    EXPECT_FALSE((*first)[1].Translated);
    EXPECT_EQ((*first)[2].Translation, "Wache");
    // The review state keeps the text but not the mark.
    EXPECT_FALSE((*first)[2].Translated);

    auto second = ReadXliff(okapi);
    ASSERT_TRUE(second.has_value()) << second.error();
    ASSERT_EQ(second->size(), 1u);
    EXPECT_EQ((*second)[0].Key, "j:12:0");
    EXPECT_EQ((*second)[0].Source, "Victory! Go on");
    // The target is rebuilt from its mrk segments together with the space between them, and both
    // "not ours" and "a suggestion" are left out.
    EXPECT_EQ((*second)[0].Translation, "Sieg! Weiter");
    EXPECT_TRUE((*second)[0].Translated);
}

// One refusal case: name becomes the test name, text is the input, and message is a substring the
// error must contain.
struct BadXml
{
    const char* name;
    const char* text;
    const char* message;
};

class XliffRefuse : public testing::TestWithParam<BadXml>
{
};

TEST_P(XliffRefuse, SaysWhyInOneLine)
{
    auto entries = ReadXliff(GetParam().text);
    ASSERT_FALSE(entries.has_value());
    EXPECT_NE(entries.error().find(GetParam().message), std::string::npos) << entries.error();
    // The error must fit on one line, even where the underlying parser reports over several lines.
    EXPECT_EQ(entries.error().find('\n'), std::string::npos) << entries.error();
}

// A 2.0 root in the 2.0 namespace is rejected as not XLIFF, while a bare 2.0 root gets its own
// message. An internal entity that expands into other entities, and an external SYSTEM entity, are
// both refused with a message about entities. An undeclared entity with no DTD is reported with
// its line.
INSTANTIATE_TEST_SUITE_P(
    Files, XliffRefuse,
    testing::Values(
        BadXml{"Unclosed", "<xliff version='1.2'><file><body><trans-unit id='a'><source>x</source>\n",
               "line 2"},
        BadXml{"Mismatched", "<xliff version='1.2'>\n<file></body></xliff>", "line 2"},
        BadXml{"BadCharacter", "<xliff version='1.2'><file><body>\x01</body></file></xliff>", "line 1"},
        BadXml{"NotXml", "msgid \"a\"\nmsgstr \"b\"\n", "line 1"},
        BadXml{"OtherRoot", "<html><body/></html>", "not XLIFF"},
        BadXml{"Xliff2", "<xliff version='2.0' xmlns='urn:oasis:names:tc:xliff:document:2.0'/>", "not XLIFF"},
        BadXml{"Xliff2WithoutNamespace", "<xliff version='2.0'/>", "XLIFF 2.0 is not read"},
        BadXml{"EntityExpansion",
               "<!DOCTYPE xliff [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>]>"
               "<xliff version='1.2'><file><body><trans-unit id='x'><source>&b;</source></trans-unit>"
               "</body></file></xliff>",
               "entities"},
        BadXml{"ExternalEntity",
               "<!DOCTYPE xliff [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><xliff version='1.2'><file><body>"
               "<trans-unit id='x'><source>&e;</source></trans-unit></body></file></xliff>",
               "entities"},
        // Naming an outside DTD made every entity pass as declared there, and read as nothing.
        BadXml{
            "UndeclaredEntityUnderAnExternalDtd",
            "<!DOCTYPE xliff SYSTEM 'http://example.org/x.dtd'><xliff version='1.2'><file><body>"
            "<trans-unit id='x'><source>a</source><target>&hi;</target></trans-unit></body></file></xliff>",
            "external DTD"},
        BadXml{"UndeclaredEntity",
               "<xliff version='1.2'><file><body><trans-unit id='x'><source>a</source><target>&hi;</target>"
               "</trans-unit></body></file></xliff>",
               "line 1"},
        // libxml2 words this one over two lines.
        BadXml{"InvalidUtf8", "<xliff version='1.2'><file><body>\xFF\xFE</body></file></xliff>", "line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that fails half-way (a full disk) is an error, never a shorter document called success.
TEST(XliffWrite, AFailingSinkIsTheWritesError)
{
    // 2000 entries make the output long enough for the sink to start failing part-way through.
    // Once more than 10,000 bytes have been taken, every later chunk is refused.
    const std::vector<ExchangeEntry> entries(2000, ExchangeEntry{"wts:0:1", "Hello", "Hallo", true, {}, {}});
    std::size_t taken = 0;
    auto written =
        WriteXliff(entries, {}, [&](std::string_view chunk) -> std::expected<void, std::error_code> {
            if (taken > 10'000) {
                return std::unexpected(std::make_error_code(std::errc::no_space_on_device));
            }
            taken += chunk.size();
            return {};
        });
    ASSERT_FALSE(written);
    // The sink's exact error code must come back, not a generic failure.
    EXPECT_EQ(written.error(), std::errc::no_space_on_device);
    // The TMX write is given a target language and a sink that fails on its very first chunk.
    ExportOptions withLanguage;
    withLanguage.Language = "de";
    auto tmx = WriteTmx(entries, withLanguage, [](std::string_view) -> std::expected<void, std::error_code> {
        return std::unexpected(std::make_error_code(std::errc::io_error));
    });
    ASSERT_FALSE(tmx);
    EXPECT_EQ(tmx.error(), std::errc::io_error);
}

TEST(TmxWrite, HoldsTheMarkedEntriesInBothLanguages)
{
    // The third entry has an ampersand and a CR in both its source and its translation, which
    // tests escaping in both languages.
    const auto tmx = WriteTmx({{"wts:0:1", "Hello", "Hallo", true, {}, "war3map.wts STRING 1"},
                               {"wts:1:2", "Guard", "Wache", false, {}, {}},
                               {"j:4:0", "A & B\rC", "A & B\rC", true, "war3map.j:4", {}}},
                              {"m.w3x", "de", "en", ExportSelection::All});
    const std::string& x = tmx.Text;
    EXPECT_EQ(tmx.Written, 2u);
    EXPECT_NE(x.find("<tmx version=\"1.4\">"), std::string::npos) << x;
    EXPECT_NE(x.find("srclang=\"en\""), std::string::npos);
    EXPECT_NE(x.find("<tu tuid=\"wts:0:1\" xml:space=\"preserve\">"), std::string::npos) << x;
    EXPECT_NE(x.find("<tuv xml:lang=\"en\">\n        <seg>Hello</seg>"), std::string::npos) << x;
    EXPECT_NE(x.find("<tuv xml:lang=\"de\">\n        <seg>Hallo</seg>"), std::string::npos) << x;
    // The ampersand is escaped as an entity and the CR as a character reference, so that a reader
    // does not turn the CR into a LF.
    EXPECT_NE(x.find("<seg>A &amp; B&#13;C</seg>"), std::string::npos) << x;
    EXPECT_EQ(x.find("Guard"), std::string::npos);
}

} // namespace
} // namespace verdanis
