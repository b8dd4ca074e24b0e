/*
 * Exchanges project entries as XLIFF 1.2: WriteXliff streams them through XmlWriter, and ReadXliff
 * parses a document with XmlDocument and walks it with IsXliff, FirstChild and ReadUnits. The
 * translated mark travels as the state of each target, and ReadUnits reads each of the three
 * target forms that WriteXliff makes back as the same translation and mark. XmlCanCarry decides
 * which texts are left out because XML 1.0 cannot hold them; the TMX writer relies on it too.
 */
#include "exchange/XliffFormat.h"

#include "exchange/XmlDocument.h"
#include "exchange/XmlNodes.h"
#include "project/text/Utf8.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <array>
#include <optional>

namespace verdanis {

namespace {

// Written as the root's default namespace, so every element WriteXliff makes lies in it.
constexpr const char* kXliffNamespace = "urn:oasis:names:tc:xliff:document:1.2";

// An element of XLIFF: in one of its namespaces, or in none, as some tools write it.
bool IsXliff(const xmlNode* node, const char* name)
{
    if (node == nullptr || node->type != XML_ELEMENT_NODE || !xmlStrEqual(node->name, X(name))) {
        return false;
    }
    if (node->ns == nullptr) {
        return true;
    }
    const auto* href = reinterpret_cast<const char*>(node->ns->href);
    return std::string_view(href).starts_with("urn:oasis:names:tc:xliff:document:1.");
}

// Searches direct children only and returns the first match, so a second <source> or <target> in a
// unit is ignored.
const xmlNode* FirstChild(const xmlNode* parent, const char* name)
{
    for (const xmlNode* child = parent->children; child != nullptr; child = child->next) {
        if (IsXliff(child, name)) {
            return child;
        }
    }
    return nullptr;
}

// Only these states count as marked; any other state, such as needs-review-translation, leaves the
// entry unmarked even when it has text.
bool MarkedState(std::string_view state)
{
    return state == "translated" || state == "signed-off" || state == "final";
}

// Recurses into <group> elements, so units in nested groups come out in document order; elements
// other than groups and trans-units are skipped.
void ReadUnits(const xmlNode* parent, std::vector<ExchangeEntry>& entries)
{
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (IsXliff(node, "group")) {
            ReadUnits(node, entries);
            continue;
        }
        if (!IsXliff(node, "trans-unit")) {
            continue;
        }
        ExchangeEntry entry;
        // resname is preferred over id; a unit that has neither gets an empty key.
        if (auto name = Attribute(node, "resname")) {
            entry.Key = *name;
        } else if (auto id = Attribute(node, "id")) {
            entry.Key = *id;
        }
        const xmlNode* source = FirstChild(node, "source");
        entry.Source = source != nullptr ? Content(source) : std::string();
        const xmlNode* target = FirstChild(node, "target");
        const std::optional<std::string> state =
            target != nullptr ? Attribute(target, "state") : std::nullopt;
        const std::string translation = target != nullptr ? Content(target) : std::string();
        // No target, or an empty target with state new or with no state, reads as untouched: the
        // translation becomes the source and the entry is unmarked. That is the form WriteXliff
        // gives an unmarked entry whose translation equals its source. An empty target with any
        // other state, such as "translated", is kept as an empty translation.
        if (target == nullptr || (state == "new" && translation.empty()) || (!state && translation.empty())) {
            // Nothing translated yet.
            entry.Translation = entry.Source;
            entry.Translated = false;
        } else {
            // A target another tool filled carries no state of ours: the translator wrote it.
            entry.Translation = translation;
            // For example, state="needs-review-translation" with "Hallo" gives the translation
            // "Hallo", unmarked.
            entry.Translated = !state || MarkedState(*state);
        }
        entries.push_back(std::move(entry));
    }
}

} // namespace

bool XmlCanCarry(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Rejects bytes below 0x20 other than tab, LF and CR; whether the text is valid UTF-8 is
        // not checked here.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            return false;
        }
        // EF BF BE and EF BF BF are the UTF-8 forms of U+FFFE and U+FFFF; masking off the last bit
        // with 0xFE matches both.
        if (c == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(utf8[i + 2]) & 0xFE) == 0xBE) {
            return false;
        }
    }
    return true;
}

std::expected<XmlCounts, std::error_code> WriteXliff(const std::vector<ExchangeEntry>& entries,
                                                     const ExportOptions& options, const XmlSink& sink)
{
    XmlWriter xml(sink);
    xml.StartElement("xliff");
    xml.Attribute("xmlns", kXliffNamespace);
    xml.Attribute("version", "1.2");

    struct List
    {
        const char* Original;
        const char* Prefix;
    };
    // Each entry is written in the list its key's prefix names, wts entries first; an entry with
    // neither prefix appears in no list and is not counted.
    constexpr std::array<List, 2> lists{List{"war3map.wts", "wts:"}, List{"war3map.j", "j:"}};
    XmlCounts counts;
    for (const List& list : lists) {
        xml.StartElement("file");
        xml.Attribute("original", list.Original);
        xml.Attribute("datatype", "plaintext");
        // "und" is written when no source language is given; target-language and product-name are
        // left off when empty.
        xml.Attribute("source-language", options.SourceLanguage.empty() ? "und" : options.SourceLanguage);
        if (!options.Language.empty()) {
            xml.Attribute("target-language", options.Language);
        }
        if (!options.MapName.empty()) {
            xml.Attribute("product-name", options.MapName);
        }
        xml.StartElement("header");
        xml.StartElement("tool");
        xml.Attribute("tool-id", "verdanis");
        xml.Attribute("tool-name", "Verdanis");
        xml.EndElement();
        xml.EndElement();
        xml.StartElement("body");
        for (const ExchangeEntry& entry : entries) {
            if (!entry.Key.starts_with(list.Prefix)) {
                continue;
            }
            // Each entry is checked only in the list that takes it, so LeftOut counts it at most
            // once.
            if (!XmlCanCarry(entry.Key) || !XmlCanCarry(entry.Source) || !XmlCanCarry(entry.Translation)) {
                ++counts.LeftOut;
                continue;
            }
            xml.StartElement("trans-unit");
            xml.Attribute("id", entry.Key);
            xml.Attribute("resname", entry.Key);
            xml.Attribute("xml:space", "preserve");
            xml.TextElement("source", entry.Source);
            // An untouched entry gets state new and no target text, while a marked entry keeps its
            // text even when that text equals the source.
            const bool untouched = !entry.Translated && entry.Translation == entry.Source;
            xml.StartElement("target");
            xml.Attribute("state", entry.Translated ? "translated"
                                   : untouched      ? "new"
                                                    : "needs-review-translation");
            xml.Text(untouched ? std::string_view() : std::string_view(entry.Translation));
            xml.EndElement();
            // The note prefers the hint over the file:line reference; if both are empty, no <note>
            // is written.
            const std::string& place = entry.Note.empty() ? entry.Reference : entry.Note;
            if (!place.empty()) {
                xml.TextElement("note", place);
            }
            xml.EndElement();
            ++counts.Written;
        }
        xml.EndElement(); // body
        xml.EndElement(); // file
    }
    xml.EndElement(); // xliff
    if (auto finished = xml.Finish(); !finished) {
        return std::unexpected(finished.error());
    }
    return counts;
}

XmlExport WriteXliff(const std::vector<ExchangeEntry>& entries, const ExportOptions& options)
{
    XmlExport result;
    auto counts =
        WriteXliff(entries, options, [&](std::string_view chunk) -> std::expected<void, std::error_code> {
            result.Text += chunk;
            return {};
        });
    if (counts) {
        result.Written = counts->Written;
        result.LeftOut = counts->LeftOut;
    }
    return result;
}

std::expected<std::vector<ExchangeEntry>, std::string> ReadXliff(std::string_view text)
{
    auto document = XmlDocument::Parse(text);
    if (!document) {
        return std::unexpected(document.error());
    }
    const xmlNode* root = document->Root();
    if (root == nullptr || !IsXliff(root, "xliff")) {
        return std::unexpected(std::string("the file is XML but not XLIFF (its root element is <") +
                               (root != nullptr ? reinterpret_cast<const char*>(root->name) : "") + ">)");
    }
    // A missing version is accepted; only a version that is present and does not begin with "1."
    // is refused.
    if (const auto version = Attribute(root, "version"); version && !version->starts_with("1.")) {
        return std::unexpected("XLIFF " + *version + " is not read; use XLIFF 1.2");
    }
    std::vector<ExchangeEntry> entries;
    for (const xmlNode* file = root->children; file != nullptr; file = file->next) {
        if (!IsXliff(file, "file")) {
            continue;
        }
        if (const xmlNode* body = FirstChild(file, "body")) {
            ReadUnits(body, entries);
        }
    }
    // UTF-8 is checked only after every unit has been read, and only in sources and translations;
    // the first bad entry in document order names the refusal.
    for (const ExchangeEntry& entry : entries) {
        if (FindInvalidUtf8(entry.Source) != std::string_view::npos ||
            FindInvalidUtf8(entry.Translation) != std::string_view::npos) {
            return std::unexpected("the entry " + entry.Key + " is not UTF-8");
        }
    }
    return entries;
}

} // namespace verdanis
