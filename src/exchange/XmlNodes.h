#pragma once

#include <libxml/tree.h>

#include <optional>
#include <string>

namespace verdanis {

// The small reads the exchange formats make of a parsed libxml2 tree, in std::string terms.

// A name as libxml2 takes it.
const xmlChar* X(const char* text);

// An element of that name, whatever its namespace.
bool Named(const xmlNode* node, const char* name);

// The attribute's value; without ns an unqualified attribute only, so that another tool's namespaced
// attribute of the same name is not taken for ours. None when the node has no such attribute.
std::optional<std::string> Attribute(const xmlNode* node, const char* name, const xmlChar* ns = nullptr);

// The text of an element with its inline markup (segment marks, <g>) taken away.
std::string Content(const xmlNode* node);

} // namespace verdanis
