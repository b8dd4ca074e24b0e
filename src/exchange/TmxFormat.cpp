#include "exchange/TmxFormat.h"

#include "exchange/XmlDocument.h"

#include <libxml/tree.h>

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

} // namespace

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
