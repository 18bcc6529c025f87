#pragma once

#include "core/text/GString.h"

#include <libxml/tree.h>

// libxml2's UTF-8 text as a string; null gives the empty string.
GString GStringFromXmlText(const xmlChar* text);
// The node's name; no node gives the empty string.
GString GStringFromXmlName(const xmlNode* node);
// The text of the node's children with entity references replaced. With trim set, white space
// is cut at both ends and line breaks are dropped, joining the lines of a wrapped value.
GString GetXmlNodeText(const xmlNode* node, bool trim);
