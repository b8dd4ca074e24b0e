#include "exchange/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>

namespace verdanis {

XmlDocument::XmlDocument() : m_document(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))) {}

XmlDocument::XmlDocument(_xmlDoc* document) : m_document(document) {}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept : m_document(other.m_document)
{
    other.m_document = nullptr;
}

XmlDocument::~XmlDocument()
{
    if (m_document != nullptr) {
        xmlFreeDoc(m_document);
    }
}

std::expected<XmlDocument, std::string> XmlDocument::Parse(std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::unexpected(std::string("the file is too large for the XML reader"));
    }
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(xmlNewParserCtxt(),
                                                                         xmlFreeParserCtxt);
    if (!context) {
        return std::unexpected(std::string("out of memory"));
    }
    // No XML_PARSE_NOENT, DTDLOAD or HUGE: entities stay references and the reader's limits hold.
    xmlDoc* document = xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()), nullptr,
                                         nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const xmlError* error = xmlCtxtGetLastError(context.get());
    if (document == nullptr || !context->wellFormed) {
        if (document != nullptr) {
            xmlFreeDoc(document);
        }
        std::string message = "not well-formed XML";
        if (error != nullptr && error->message != nullptr) {
            message = error->message;
            while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
                message.pop_back();
            }
            if (error->line > 0) {
                message = "line " + std::to_string(error->line) + ": " + message;
            }
        }
        return std::unexpected(message);
    }
    XmlDocument result(document);
    // Entities declared in the file would make a text mean more than it shows; XLIFF needs none.
    if (document->intSubset != nullptr && document->intSubset->entities != nullptr) {
        return std::unexpected(
            std::string("the file declares XML entities, which an exchange file never needs"));
    }
    return result;
}

_xmlNode* XmlDocument::NewRoot(const char* name)
{
    xmlNode* root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>(name));
    xmlDocSetRootElement(m_document, root);
    return root;
}

const _xmlNode* XmlDocument::Root() const
{
    return xmlDocGetRootElement(m_document);
}

std::string XmlDocument::Serialize() const
{
    xmlChar* memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(m_document, &memory, &size, "UTF-8", 1);
    std::string text(reinterpret_cast<const char*>(memory), static_cast<std::size_t>(size));
    xmlFree(memory);
    return text;
}

} // namespace verdanis
