#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

struct _xmlDoc;
struct _xmlNode;
struct _xmlTextWriter;

namespace verdanis {

// A libxml2 document owned by one object. Parsing never reaches the network or outside files and
// substitutes no entities, so a hostile file cannot make the reader fetch or expand anything.
class XmlDocument
{
public:
    ~XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&&) = delete;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // One line for the user when the text is not well-formed XML ("line 3: ...").
    static std::expected<XmlDocument, std::string> Parse(std::string_view text);

    const _xmlNode* Root() const;

private:
    explicit XmlDocument(_xmlDoc* document);
    _xmlDoc* m_document;
};

// Where written XML goes, chunk by chunk; a failure stops the writing.
using XmlSink = std::function<std::expected<void, std::error_code>(std::string_view chunk)>;

// Writes an XML document to a sink as it is made (UTF-8, with a declaration, elements indented where
// they hold no text), so that no export ever holds its whole document, let alone a tree of it. Every
// step is checked: the first failure, libxml2's (out of memory: not_enough_memory) or the sink's,
// sticks, later steps do nothing, and Finish reports it.
class XmlWriter
{
public:
    explicit XmlWriter(XmlSink sink);
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void StartElement(const char* name);
    void Attribute(const char* name, std::string_view value);
    // Text of the element open, escaped as XML needs.
    void Text(std::string_view text);
    void EndElement();
    // An element holding only text.
    void TextElement(const char* name, std::string_view text);
    // Ends the document and hands the last bytes to the sink.
    std::expected<void, std::error_code> Finish();

private:
    void Check(int result);
    static int Deliver(void* self, const char* bytes, int length);

    XmlSink m_sink;
    void (*m_previousHandler)(void*, const char*, ...); // libxml2's before this writer, put back after it
    void* m_previousContext;
    _xmlTextWriter* m_writer = nullptr;
    std::error_code m_error;
};

} // namespace verdanis
