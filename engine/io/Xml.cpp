/*
 * Parses XML text with pugixml and hands it out as small node values. A node holds just pugixml's
 * internal pointer, wrapped anew for each call, and owns nothing, so it must not be used after its
 * document is destroyed or parsed again. Calls on an empty node reach pugixml's null node and give
 * empty answers, so a walk needs no check between steps.
 */
#include "engine/io/Xml.h"

#include <pugixml.hpp>

namespace {
pugi::xml_node Wrap(pugi::xml_node_struct* node) {
  return pugi::xml_node(node);
}
}  // namespace

std::string_view XmlNode::name() const {
  return isElement() ? Wrap(node_).name() : std::string_view();
}

std::string_view XmlNode::value() const {
  pugi::xml_node n = Wrap(node_);
  // The kind is checked because pugixml gives other nodes, such as comments, a value too.
  if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return n.value();
  return {};
}

bool XmlNode::isElement() const {
  return Wrap(node_).type() == pugi::node_element;
}

XmlNode XmlNode::firstChild() const {
  return XmlNode(Wrap(node_).first_child().internal_object());
}

XmlNode XmlNode::nextSibling() const {
  return XmlNode(Wrap(node_).next_sibling().internal_object());
}

std::vector<XmlNode> XmlNode::childNodes() const {
  std::vector<XmlNode> children;
  // Text made of whitespace alone is not among the children, as the parse options used here drop
  // it.
  for (pugi::xml_node child : Wrap(node_).children())
    children.push_back(XmlNode(child.internal_object()));
  return children;
}

XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text, std::string& error, size_t maxBytes) {
  // Cleared before the size check, so that a refused text leaves nothing of the former document
  // behind.
  document_->reset();
  if (text.size() > maxBytes) {
    error = "XML of " + std::to_string(text.size()) + " bytes exceeds " + std::to_string(maxBytes);
    return false;
  }
  // The declaration is kept in the tree only so that it can be seen and refused.
  unsigned options = pugi::parse_default | pugi::parse_doctype;
  // load_buffer works on its own copy, so the caller's text need not outlive this call. Naming the
  // encoding keeps pugixml from guessing it from the first bytes.
  pugi::xml_parse_result result =
      document_->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!result) {
    error = std::string("bad XML: ") + result.description() + " at byte " +
            std::to_string(result.offset);
    document_->reset();
    return false;
  }
  // Looking at the top level is enough, since that is where XML places a document type
  // declaration.
  for (pugi::xml_node child : document_->children()) {
    if (child.type() == pugi::node_doctype) {
      error = "XML with a document type declaration is refused";
      document_->reset();
      return false;
    }
  }
  return true;
}

XmlNode XmlDocument::root() const {
  return XmlNode(document_->internal_object());
}

XmlNode XmlDocument::FirstElementByName(std::string_view name) const {
  pugi::xml_node found = document_->find_node(
      [&](pugi::xml_node n) { return n.type() == pugi::node_element && name == n.name(); });
  return XmlNode(found.internal_object());
}
