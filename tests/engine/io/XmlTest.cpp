/*
 * Parses XML held in memory and checks both the tree that comes out and the documents that must be
 * turned away. The lookups start from FirstElementByName and go on through childNodes and
 * firstChild, and a failed lookup gives an empty node that can still be followed. Refused input
 * must return false, set an error and leave nothing to find.
 */
#include <gtest/gtest.h>

#include "engine/io/Xml.h"

namespace {
// The second result carries the country XX, so a walk that strays past the first result shows up.
// The city comes before the country, so taking the first short_name would give HN.
const char* kGeocodeAnswer = R"(<?xml version="1.0" encoding="UTF-8"?>
<GeocodeResponse>
 <status>OK</status>
 <result>
  <type>street_address</type>
  <formatted_address>1 Tràng Tiền, Hà Nội</formatted_address>
  <address_component>
   <long_name>Hà Nội</long_name>
   <short_name>HN</short_name>
   <type>locality</type>
  </address_component>
  <address_component>
   <long_name>Vietnam</long_name>
   <short_name>VN</short_name>
   <type>country</type>
   <type>political</type>
  </address_component>
 </result>
 <result>
  <address_component><short_name>XX</short_name><type>country</type></address_component>
 </result>
</GeocodeResponse>)";

// The walk the country detection does over the first result.
std::string CountryOfFirstResult(const XmlDocument& document) {
  std::string code;
  for (XmlNode component : document.FirstElementByName("result").childNodes()) {
    if (component.name() != "address_component") continue;
    bool country = false;
    for (XmlNode part : component.childNodes()) {
      if (part.name() == "short_name") code = part.firstChild().value();
      // The text of an element is a child node of its own, hence the step through firstChild.
      if (part.name() == "type" && part.firstChild().value() == "country") country = true;
    }
    // Decided only after all parts are read, so short_name and type may come in either order. For
    // the sample, HN is stored and passed over because its type is locality, then VN replaces it
    // and is returned.
    if (country) return code;
  }
  return "";
}
}  // namespace

TEST(Xml, TheWalkFindsTheStatusAndTheFirstResult) {
  XmlDocument document;
  std::string error;
  ASSERT_TRUE(document.Parse(kGeocodeAnswer, error)) << error;
  EXPECT_EQ(document.FirstElementByName("status").firstChild().value(), "OK");
  XmlNode result = document.FirstElementByName("result");
  ASSERT_TRUE(result);
  std::vector<std::string> names;
  for (XmlNode child : result.childNodes()) names.emplace_back(child.name());
  // The exact list also shows that the line breaks between elements are not reported as children
  // and that nested elements are left out.
  EXPECT_EQ(names, (std::vector<std::string>{"type", "formatted_address", "address_component",
                                             "address_component"}));
  EXPECT_EQ(CountryOfFirstResult(document), "VN");
  EXPECT_FALSE(document.FirstElementByName("missing"));
  EXPECT_EQ(document.FirstElementByName("missing").firstChild().value(), "");
}

TEST(Xml, FirstElementByNameGoesInDocumentOrder) {
  XmlDocument document;
  std::string error;
  // The deeper element comes first in the text, so a search level by level would wrongly give
  // "later".
  ASSERT_TRUE(document.Parse("<a><b><status>deep</status></b><status>later</status></a>", error));
  EXPECT_EQ(document.FirstElementByName("status").firstChild().value(), "deep");
}

TEST(Xml, DeclarationsOversizedAndMalformedDocumentsAreRefused) {
  // The entity would expand to just twelve characters, so size cannot be the reason for refusing
  // it.
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
      "\"&lol;&lol;&lol;&lol;\">]>"
      "<lolz><status>&lol2;</status></lolz>";
  const std::string external =
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM "
      "\"file:///etc/passwd\">]><r><status>&x;</status></r>";
  const std::string plainDoctype = "<!DOCTYPE html><html><status>OK</status></html>";
  // This one is well-formed and 2026 bytes long, so nothing but the cap of 1000 passed with it can
  // refuse it.
  const std::string big = "<r><status>OK</status>" + std::string(2000, ' ') + "</r>";
  struct Case {
    const char* name;
    std::string text;
    size_t maxBytes;
  };
  const std::vector<Case> cases = {
      {"entity expansion", laughs, XmlDocument::defaultMaxBytes},
      {"external entity", external, XmlDocument::defaultMaxBytes},
      {"document type", plainDoctype, XmlDocument::defaultMaxBytes},
      {"over the size cap", big, 1000},
      {"not well-formed", "<r><status>OK</r>", XmlDocument::defaultMaxBytes},
      {"no element", "just text", XmlDocument::defaultMaxBytes},
      {"empty", "", XmlDocument::defaultMaxBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XmlDocument document;
    std::string error;
    EXPECT_FALSE(document.Parse(c.text, error, c.maxBytes));
    EXPECT_NE(error, "");
    // The first five inputs contain a status element, so a partly kept tree would be found here.
    EXPECT_FALSE(document.FirstElementByName("status")) << "nothing of a refused document is kept";
  }
}
