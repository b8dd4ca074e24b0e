#include "exchange/TmxFormat.h"

#include "exchange/XmlDocument.h"

#include "project/text/Utf8.h"

#include <libxml/tree.h>

#include <memory>
#include <optional>

namespace verdanis {

namespace {

const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

void AddVariant(xmlNode* unit, const std::string& language, const std::string& text)
{
    xmlNode* variant = xmlNewChild(unit, nullptr, X("tuv"), nullptr);
    xmlNodeSetLang(variant, X(language.c_str()));
    xmlNode* segment = xmlNewChild(variant, nullptr, X("seg"), nullptr);
    xmlAddChild(segment, xmlNewTextLen(X(text.c_str()), static_cast<int>(text.size())));
}

bool Named(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, X(name)) == 0;
}

std::optional<std::string> Attribute(const xmlNode* node, const char* name, const xmlChar* ns = nullptr)
{
    xmlChar* value = ns != nullptr ? xmlGetNsProp(node, X(name), ns) : xmlGetNoNsProp(node, X(name));
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string Content(const xmlNode* node)
{
    std::unique_ptr<xmlChar, decltype(xmlFree)> text(xmlNodeGetContent(node), xmlFree);
    return text ? std::string(reinterpret_cast<const char*>(text.get())) : std::string();
}

} // namespace

std::expected<std::vector<TmxUnit>, std::string> ReadTmx(std::string_view text)
{
    auto document = XmlDocument::Parse(text);
    if (!document) {
        return std::unexpected(document.error());
    }
    const xmlNode* root = document->Root();
    if (root == nullptr || !Named(root, "tmx")) {
        return std::unexpected(std::string("the file is XML but not TMX (its root element is <") +
                               (root != nullptr ? reinterpret_cast<const char*>(root->name) : "") + ">)");
    }
    std::string headerSource;
    bool ours = false;
    const xmlNode* body = nullptr;
    for (const xmlNode* child = root->children; child != nullptr; child = child->next) {
        if (Named(child, "header")) {
            headerSource = Attribute(child, "srclang").value_or("");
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
        unit.SourceLanguage = Attribute(tu, "srclang").value_or(headerSource);
        for (const xmlNode* tuv = tu->children; tuv != nullptr; tuv = tuv->next) {
            // Our own export names the unit's map in its note; another tool's note is no map's name.
            if (ours && Named(tuv, "note") && unit.Origin.empty()) {
                unit.Origin = Content(tuv);
            }
            if (!Named(tuv, "tuv")) {
                continue;
            }
            TmxVariant variant;
            variant.Language = Attribute(tuv, "lang", XML_XML_NAMESPACE)
                                   .or_else([&] { return Attribute(tuv, "lang"); })
                                   .value_or("");
            for (const xmlNode* seg = tuv->children; seg != nullptr; seg = seg->next) {
                if (Named(seg, "seg")) {
                    variant.Text = Content(seg);
                    break;
                }
            }
            if (FindInvalidUtf8(variant.Text) != std::string_view::npos) {
                return std::unexpected("the unit " + unit.Id + " is not UTF-8");
            }
            unit.Variants.push_back(std::move(variant));
        }
        units.push_back(std::move(unit));
    }
    return units;
}

XmlExport WriteTmxUnits(const std::vector<TmxUnit>& units)
{
    XmlDocument document;
    xmlNode* root = document.NewRoot("tmx");
    xmlNewProp(root, X("version"), X("1.4"));
    xmlNode* header = xmlNewChild(root, nullptr, X("header"), nullptr);
    xmlNewProp(header, X("creationtool"), X("Verdanis"));
    xmlNewProp(header, X("creationtoolversion"), X(VERDANIS_VERSION));
    xmlNewProp(header, X("segtype"), X("block"));
    xmlNewProp(header, X("o-tmf"), X("Verdanis"));
    xmlNewProp(header, X("adminlang"), X("en"));
    xmlNewProp(header, X("srclang"), X("*all*"));
    xmlNewProp(header, X("datatype"), X("plaintext"));
    xmlNode* body = xmlNewChild(root, nullptr, X("body"), nullptr);

    XmlExport result;
    for (const TmxUnit& unit : units) {
        bool carried = XmlCanCarry(unit.Id) && XmlCanCarry(unit.Origin);
        for (const TmxVariant& variant : unit.Variants) {
            carried = carried && XmlCanCarry(variant.Language) && XmlCanCarry(variant.Text);
        }
        if (!carried) {
            ++result.LeftOut;
            continue;
        }
        xmlNode* tu = xmlNewChild(body, nullptr, X("tu"), nullptr);
        if (!unit.Id.empty()) {
            xmlNewProp(tu, X("tuid"), X(unit.Id.c_str()));
        }
        if (!unit.SourceLanguage.empty()) {
            xmlNewProp(tu, X("srclang"), X(unit.SourceLanguage.c_str()));
        }
        xmlNodeSetSpacePreserve(tu, 1);
        if (!unit.Origin.empty()) {
            xmlNode* note = xmlNewChild(tu, nullptr, X("note"), nullptr);
            xmlAddChild(note, xmlNewTextLen(X(unit.Origin.c_str()), static_cast<int>(unit.Origin.size())));
        }
        for (const TmxVariant& variant : unit.Variants) {
            AddVariant(tu, variant.Language, variant.Text);
        }
        ++result.Written;
    }
    result.Text = document.Serialize();
    return result;
}

XmlExport WriteTmx(const std::vector<ExchangeEntry>& entries, const ExportOptions& options)
{
    const std::string source = options.SourceLanguage.empty() ? "und" : options.SourceLanguage;
    XmlDocument document;
    xmlNode* root = document.NewRoot("tmx");
    xmlNewProp(root, X("version"), X("1.4"));
    xmlNode* header = xmlNewChild(root, nullptr, X("header"), nullptr);
    xmlNewProp(header, X("creationtool"), X("Verdanis"));
    xmlNewProp(header, X("creationtoolversion"), X(VERDANIS_VERSION));
    xmlNewProp(header, X("segtype"), X("block"));
    xmlNewProp(header, X("o-tmf"), X("Verdanis"));
    xmlNewProp(header, X("adminlang"), X("en"));
    xmlNewProp(header, X("srclang"), X(source.c_str()));
    xmlNewProp(header, X("datatype"), X("plaintext"));
    xmlNode* body = xmlNewChild(root, nullptr, X("body"), nullptr);

    XmlExport result;
    for (const ExchangeEntry& entry : entries) {
        if (!entry.Translated) {
            continue;
        }
        if (!XmlCanCarry(entry.Key) || !XmlCanCarry(entry.Source) || !XmlCanCarry(entry.Translation)) {
            ++result.LeftOut;
            continue;
        }
        xmlNode* unit = xmlNewChild(body, nullptr, X("tu"), nullptr);
        xmlNewProp(unit, X("tuid"), X(entry.Key.c_str()));
        xmlNodeSetSpacePreserve(unit, 1);
        const std::string& place = entry.Note.empty() ? entry.Reference : entry.Note;
        if (!place.empty()) {
            xmlNode* note = xmlNewChild(unit, nullptr, X("note"), nullptr);
            xmlAddChild(note, xmlNewTextLen(X(place.c_str()), static_cast<int>(place.size())));
        }
        AddVariant(unit, source, entry.Source);
        AddVariant(unit, options.Language, entry.Translation);
        ++result.Written;
    }
    result.Text = document.Serialize();
    return result;
}

} // namespace verdanis
