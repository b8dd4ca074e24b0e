#include "exchange/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlwriter.h>

#include <climits>

namespace verdanis {

namespace {

// The first entity reference below node, in document order; a walk without recursion, so that a
// deeply nested file cannot exhaust the stack.
const xmlNode* FindEntityReference(const xmlNode* node)
{
    const xmlNode* top = node;
    while (node != nullptr) {
        if (node->type == XML_ENTITY_REF_NODE) {
            return node;
        }
        if (node->children != nullptr && node->type == XML_ELEMENT_NODE) {
            node = node->children;
            continue;
        }
        while (node != nullptr && node != top && node->next == nullptr) {
            node = node->parent;
        }
        node = node == nullptr || node == top ? nullptr : node->next;
    }
    return nullptr;
}

} // namespace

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
            // Some of libxml2's messages run over two lines (bad UTF-8 adds the bytes); errors are one.
            for (std::size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n', at)) {
                message.replace(at, 1, "; ");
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
    // A DOCTYPE that names an outside DTD lets any entity pass as "declared there"; it is never
    // fetched, so such an entity would read as nothing. Refused, as is any entity left unresolved.
    const xmlDtd* dtd = document->intSubset != nullptr ? document->intSubset : document->extSubset;
    if (dtd != nullptr && (dtd->ExternalID != nullptr || dtd->SystemID != nullptr)) {
        return std::unexpected(
            std::string("the file names an external DTD, which an exchange file never needs"));
    }
    if (const xmlNode* entity = FindEntityReference(xmlDocGetRootElement(document))) {
        return std::unexpected("line " + std::to_string(xmlGetLineNo(entity)) + ": the entity &" +
                               reinterpret_cast<const char*>(entity->name) + "; is not declared");
    }
    return result;
}

const _xmlNode* XmlDocument::Root() const
{
    return xmlDocGetRootElement(m_document);
}

namespace {

const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

} // namespace

// libxml2 prints its errors to stderr unless told otherwise; a writer's failures reach the user
// through Finish, once, in the front end's words.
static void IgnoreXmlError(void*, const char*, ...) {}

XmlWriter::XmlWriter(XmlSink sink)
    : m_sink(std::move(sink)), m_previousHandler(xmlGenericError), m_previousContext(xmlGenericErrorContext)
{
    xmlSetGenericErrorFunc(nullptr, &IgnoreXmlError);
    xmlOutputBuffer* output = xmlOutputBufferCreateIO(&XmlWriter::Deliver, nullptr, this, nullptr);
    if (output != nullptr) {
        m_writer = xmlNewTextWriter(output); // owns output from here on, even on failure
    }
    if (m_writer == nullptr) {
        m_error = std::make_error_code(std::errc::not_enough_memory);
        return;
    }
    Check(xmlTextWriterSetIndent(m_writer, 1));
    Check(xmlTextWriterSetIndentString(m_writer, X("  ")));
    Check(xmlTextWriterStartDocument(m_writer, "1.0", "UTF-8", nullptr));
}

XmlWriter::~XmlWriter()
{
    if (m_writer != nullptr) {
        xmlFreeTextWriter(m_writer);
    }
    xmlSetGenericErrorFunc(m_previousContext, m_previousHandler);
}

int XmlWriter::Deliver(void* self, const char* bytes, int length)
{
    auto* writer = static_cast<XmlWriter*>(self);
    if (writer->m_error) {
        return -1;
    }
    if (auto sent = writer->m_sink(std::string_view(bytes, static_cast<std::size_t>(length))); !sent) {
        writer->m_error = sent.error();
        return -1;
    }
    return length;
}

void XmlWriter::Check(int result)
{
    // A negative result with no error of the sink's is libxml2's own: it fails only for memory.
    if (result < 0 && !m_error) {
        m_error = std::make_error_code(std::errc::not_enough_memory);
    }
}

void XmlWriter::StartElement(const char* name)
{
    if (!m_error) {
        Check(xmlTextWriterStartElement(m_writer, X(name)));
    }
}

void XmlWriter::Attribute(const char* name, std::string_view value)
{
    if (!m_error) {
        const std::string text(value);
        Check(xmlTextWriterWriteAttribute(m_writer, X(name), X(text.c_str())));
    }
}

void XmlWriter::Text(std::string_view text)
{
    if (!m_error && !text.empty()) {
        const std::string copy(text);
        Check(xmlTextWriterWriteString(m_writer, X(copy.c_str())));
    }
}

void XmlWriter::EndElement()
{
    if (!m_error) {
        Check(xmlTextWriterEndElement(m_writer));
    }
}

void XmlWriter::TextElement(const char* name, std::string_view text)
{
    StartElement(name);
    Text(text);
    EndElement();
}

std::expected<void, std::error_code> XmlWriter::Finish()
{
    if (!m_error) {
        Check(xmlTextWriterEndDocument(m_writer));
    }
    if (!m_error) {
        Check(xmlTextWriterFlush(m_writer));
    }
    if (m_error) {
        return std::unexpected(m_error);
    }
    return {};
}

} // namespace verdanis
