/*
 * Thin wrappers over libxml2 that turn its xmlChar strings into std::string and free what libxml2
 * allocates, so callers reading a parsed tree never hold libxml2 memory themselves.
 */
#include "exchange/XmlNodes.h"

#include <memory>

namespace verdanis {

const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

bool Named(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, X(name)) == 0;
}

std::optional<std::string> Attribute(const xmlNode* node, const char* name, const xmlChar* ns)
{
    // Both getters return a copy that libxml2 allocated. It is freed as soon as it has been copied
    // into the std::string.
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

} // namespace verdanis
