/*
 * Writes translation memory as TMX 1.4 through XmlWriter and reads TMX units back from a document
 * that XmlDocument has parsed. Both writers open the file with StartTmx, which leaves <body> open,
 * write one <tu> for each entry or unit they accept, and close with FinishTmx. That order is
 * required, since FinishTmx ends exactly the two elements StartTmx left open. XmlWriter keeps its
 * first failure and ignores every later call, so the writers never check along the way and learn
 * of a failure only from Finish.
 */
#include "exchange/TmxFormat.h"

#include "exchange/XmlDocument.h"
#include "exchange/XmlNodes.h"

#include "project/text/Utf8.h"

#include <libxml/tree.h>

#include <memory>
#include <optional>

namespace verdanis {

namespace {

// One <tuv> carrying its xml:lang and a single <seg> that holds the text.
void AddVariant(XmlWriter& xml, const std::string& language, const std::string& text)
{
    xml.StartElement("tuv");
    xml.Attribute("xml:lang", language);
    xml.TextElement("seg", text);
    xml.EndElement();
}

// The document up to its first unit: the header, which names the units' source language.
void StartTmx(XmlWriter& xml, std::string_view sourceLanguage)
{
    xml.StartElement("tmx");
    xml.Attribute("version", "1.4");
    xml.StartElement("header");
    xml.Attribute("creationtool", "Verdanis");
    xml.Attribute("creationtoolversion", VERDANIS_VERSION);
    xml.Attribute("segtype", "block");
    xml.Attribute("o-tmf", "Verdanis");
    xml.Attribute("adminlang", "en");
    // WriteTmxUnits passes "*all*" here because each of its units names its own srclang; WriteTmx
    // passes the single source language of its entries.
    xml.Attribute("srclang", sourceLanguage);
    xml.Attribute("datatype", "plaintext");
    xml.EndElement();
    xml.StartElement("body");
}

// Returns the counts only if no call since the writer was made has failed; otherwise it returns
// that first error and the counts are dropped.
std::expected<XmlCounts, std::error_code> FinishTmx(XmlWriter& xml, const XmlCounts& counts)
{
    xml.EndElement(); // body
    xml.EndElement(); // tmx
    if (auto finished = xml.Finish(); !finished) {
        return std::unexpected(finished.error());
    }
    return counts;
}

} // namespace

std::expected<std::vector<TmxUnit>, std::string> ReadTmx(std::string_view text)
{
    auto document = XmlDocument::Parse(text);
    if (!document) {
        return std::unexpected(document.error());
    }
    const xmlNode* root = document->Root();
    // With no root at all, the message names an empty element, "its root element is <>".
    if (root == nullptr || !Named(root, "tmx")) {
        return std::unexpected(std::string("the file is XML but not TMX (its root element is <") +
                               (root != nullptr ? reinterpret_cast<const char*>(root->name) : "") + ">)");
    }
    // This loop ends before any unit is read, so a <header> placed after <body> still supplies the
    // srclang default; if headers or bodies repeat, the last one counts.
    std::string headerSource;
    bool ours = false;
    const xmlNode* body = nullptr;
    for (const xmlNode* child = root->children; child != nullptr; child = child->next) {
        if (Named(child, "header")) {
            headerSource = Attribute(child, "srclang").value_or("");
            // An absent creationtool gives no value, which never equals "Verdanis", so only a
            // header that names it marks the file as ours.
            ours = Attribute(child, "creationtool") == "Verdanis";
        } else if (Named(child, "body")) {
            body = child;
        }
    }
    std::vector<TmxUnit> units;
    if (body == nullptr) {
        return units;
    }
    for (const xmlNode* tu = body->children; tu != nullptr; tu = tu->next) {
        if (!Named(tu, "tu")) {
            continue;
        }
        TmxUnit unit;
        unit.Id = Attribute(tu, "tuid").value_or("");
        // A unit without its own srclang takes the header's, which may be empty or "*all*".
        unit.SourceLanguage = Attribute(tu, "srclang").value_or(headerSource);
        for (const xmlNode* tuv = tu->children; tuv != nullptr; tuv = tuv->next) {
            // Our own export names the unit's map in its note; another tool's note is no map's name.
            if (ours && Named(tuv, "note") && unit.Origin.empty()) {
                // Only the first <note> is kept, because Origin is set once and never overwritten.
                unit.Origin = Content(tuv);
            }
            if (!Named(tuv, "tuv")) {
                continue;
            }
            TmxVariant variant;
            // Tries xml:lang in the XML namespace (TMX 1.4), then a plain lang attribute (TMX
            // 1.1); if neither is present, the language is empty.
            variant.Language = Attribute(tuv, "lang", XML_XML_NAMESPACE)
                                   .or_else([&] { return Attribute(tuv, "lang"); })
                                   .value_or("");
            // Only the first <seg> of a variant is read; a variant without one keeps empty text.
            for (const xmlNode* seg = tuv->children; seg != nullptr; seg = seg->next) {
                if (Named(seg, "seg")) {
                    variant.Text = Content(seg);
                    break;
                }
            }
            // Invalid UTF-8 in any single variant rejects the whole file, not just that unit.
            if (FindInvalidUtf8(variant.Text) != std::string_view::npos) {
                return std::unexpected("the unit " + unit.Id + " is not UTF-8");
            }
            unit.Variants.push_back(std::move(variant));
        }
        units.push_back(std::move(unit));
    }
    return units;
}

std::expected<XmlCounts, std::error_code> WriteTmxUnits(const std::vector<TmxUnit>& units,
                                                        const XmlSink& sink)
{
    XmlWriter xml(sink);
    StartTmx(xml, "*all*");

    XmlCounts counts;
    for (const TmxUnit& unit : units) {
        // A unit is written whole or not at all: text XML cannot carry in its id, its origin or
        // any variant's language or text leaves it out and counts it.
        bool carried = XmlCanCarry(unit.Id) && XmlCanCarry(unit.Origin);
        for (const TmxVariant& variant : unit.Variants) {
            carried = carried && XmlCanCarry(variant.Language) && XmlCanCarry(variant.Text);
        }
        if (!carried) {
            ++counts.LeftOut;
            continue;
        }
        xml.StartElement("tu");
        // An empty id is left off instead of being written as tuid=""; ReadTmx reads the missing
        // attribute back as an empty id.
        if (!unit.Id.empty()) {
            xml.Attribute("tuid", unit.Id);
        }
        if (!unit.SourceLanguage.empty()) {
            xml.Attribute("srclang", unit.SourceLanguage);
        }
        xml.Attribute("xml:space", "preserve");
        if (!unit.Origin.empty()) {
            xml.TextElement("note", unit.Origin);
        }
        for (const TmxVariant& variant : unit.Variants) {
            AddVariant(xml, variant.Language, variant.Text);
        }
        xml.EndElement();
        ++counts.Written;
    }
    return FinishTmx(xml, counts);
}

std::expected<XmlCounts, std::error_code> WriteTmx(const std::vector<ExchangeEntry>& entries,
                                                   const ExportOptions& options, const XmlSink& sink)
{
    // The header and every source variant get the same code, "und" when none is given.
    const std::string source = options.SourceLanguage.empty() ? "und" : options.SourceLanguage;
    XmlWriter xml(sink);
    StartTmx(xml, source);

    XmlCounts counts;
    for (const ExchangeEntry& entry : entries) {
        // Only marked entries enter the memory; unmarked ones are skipped and do not count as left
        // out.
        if (!entry.Translated) {
            continue;
        }
        if (!XmlCanCarry(entry.Key) || !XmlCanCarry(entry.Source) || !XmlCanCarry(entry.Translation)) {
            ++counts.LeftOut;
            continue;
        }
        xml.StartElement("tu");
        xml.Attribute("tuid", entry.Key);
        xml.Attribute("xml:space", "preserve");
        // The note prefers the entry's hint over its file:line reference; if both are empty, no
        // <note> is written.
        const std::string& place = entry.Note.empty() ? entry.Reference : entry.Note;
        if (!place.empty()) {
            xml.TextElement("note", place);
        }
        AddVariant(xml, source, entry.Source);
        AddVariant(xml, options.Language, entry.Translation);
        xml.EndElement();
        ++counts.Written;
    }
    return FinishTmx(xml, counts);
}

XmlExport WriteTmx(const std::vector<ExchangeEntry>& entries, const ExportOptions& options)
{
    XmlExport result;
    auto counts =
        WriteTmx(entries, options, [&](std::string_view chunk) -> std::expected<void, std::error_code> {
            result.Text += chunk;
            return {};
        });
    // On failure both counts stay zero, while Text keeps whatever was delivered before the
    // failure.
    if (counts) {
        result.Written = counts->Written;
        result.LeftOut = counts->LeftOut;
    }
    return result;
}

} // namespace verdanis
