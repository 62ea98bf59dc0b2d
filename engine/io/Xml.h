#pragma once
// A read-only XML document for answers from outside. A document type declaration (and so any
// entity declaration) is refused, as is a document over the size cap; only the five predefined
// entities and character references are expanded.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

// A node of a parsed document; an empty node (false) stands for "none" and gives empty answers.
class XmlNode {
 public:
  XmlNode() = default;
  explicit operator bool() const { return node_ != nullptr; }
  // Element name; empty for a text node.
  std::string_view name() const;
  // The text of a text (or CDATA) node; empty for an element.
  std::string_view value() const;
  bool isElement() const;
  XmlNode firstChild() const;
  XmlNode nextSibling() const;
  // Child nodes in document order (elements and text).
  std::vector<XmlNode> childNodes() const;

 private:
  friend class XmlDocument;
  explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
 public:
  static constexpr size_t defaultMaxBytes = 1u << 20;

  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  // Replaces the content; false with a reason (and an empty document) when refused.
  bool Parse(std::string_view text, std::string& error, size_t maxBytes = defaultMaxBytes);
  XmlNode root() const;
  // The first element with this name in document order (depth first, parents before children).
  XmlNode FirstElementByName(std::string_view name) const;

 private:
  std::unique_ptr<pugi::xml_document> document_;
};
