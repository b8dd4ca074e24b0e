#include "exchange/TmxFormat.h"

namespace verdanis {

namespace {

void AddVariant(XmlWriter& xml, const std::string& language, const std::string& text)
{
    xml.StartElement("tuv");
    xml.Attribute("xml:lang", language);
    xml.TextElement("seg", text);
    xml.EndElement();
}

} // namespace

std::expected<XmlCounts, std::error_code> WriteTmx(const std::vector<ExchangeEntry>& entries,
                                                   const ExportOptions& options, const XmlSink& sink)
{
    const std::string source = options.SourceLanguage.empty() ? "und" : options.SourceLanguage;
    XmlWriter xml(sink);
    xml.StartElement("tmx");
    xml.Attribute("version", "1.4");
    xml.StartElement("header");
    xml.Attribute("creationtool", "Verdanis");
    xml.Attribute("creationtoolversion", VERDANIS_VERSION);
    xml.Attribute("segtype", "block");
    xml.Attribute("o-tmf", "Verdanis");
    xml.Attribute("adminlang", "en");
    xml.Attribute("srclang", source);
    xml.Attribute("datatype", "plaintext");
    xml.EndElement();
    xml.StartElement("body");

    XmlCounts counts;
    for (const ExchangeEntry& entry : entries) {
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
        const std::string& place = entry.Note.empty() ? entry.Reference : entry.Note;
        if (!place.empty()) {
            xml.TextElement("note", place);
        }
        AddVariant(xml, source, entry.Source);
        AddVariant(xml, options.Language, entry.Translation);
        xml.EndElement();
        ++counts.Written;
    }
    xml.EndElement(); // body
    xml.EndElement(); // tmx
    if (auto finished = xml.Finish(); !finished) {
        return std::unexpected(finished.error());
    }
    return counts;
}

XmlExport WriteTmx(const std::vector<ExchangeEntry>& entries, const ExportOptions& options)
{
    XmlExport result;
    auto counts =
        WriteTmx(entries, options, [&](std::string_view chunk) -> std::expected<void, std::error_code> {
            result.Text += chunk;
            return {};
        });
    if (counts) {
        result.Written = counts->Written;
        result.LeftOut = counts->LeftOut;
    }
    return result;
}

} // namespace verdanis
