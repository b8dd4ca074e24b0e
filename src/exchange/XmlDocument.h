#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

namespace verdanis {

// A libxml2 document owned by one object. Parsing never reaches the network or outside files and
// substitutes no entities, so a hostile file cannot make the reader fetch or expand anything.
class XmlDocument
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&&) = delete;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // One line for the user when the text is not well-formed XML ("line 3: ...").
    static std::expected<XmlDocument, std::string> Parse(std::string_view text);

    _xmlNode* NewRoot(const char* name);
    const _xmlNode* Root() const;

    // UTF-8 with an XML declaration, indented where an element holds no text.
    std::string Serialize() const;

private:
    explicit XmlDocument(_xmlDoc* document);
    _xmlDoc* m_document;
};

} // namespace verdanis
