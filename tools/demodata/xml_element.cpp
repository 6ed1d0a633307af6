/*
 * Builds a tree of elements in memory and prints it as an indented XML document. Attr, Text and
 * Child return the element itself for chaining, while Add returns the new child, so calls chained
 * after it fill the child. Values are stored raw and escaped only in Print, so callers must not
 * escape them first.
 */
#include "tools/demodata/xml_element.h"

#include <cstdio>

namespace vendrask::demodata {

std::string FormatNumber(double value) {
    // Plain decimals: the game's number reader takes no exponent.
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s(text);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Four decimals put a point in the text, so stripping zeros stops there: 100 goes from
    // 100.0000 to 100. and then to 100.
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 rounds to -0.0000 and is stripped to -0.
    if (s == "-0") s = "0";
    return s;
}

// Each source character is handled once, so the & of a new entity is not escaped again. Single
// quotes pass through, as Print puts values in double quotes.
std::string EscapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

XmlElement& XmlElement::Attr(const std::string& name, const std::string& value) {
    // A second value for a name replaces the first: an element has each attribute once.
    for (auto& [key, old] : attributes_) {
        if (key == name) {
            old = value;
            return *this;
        }
    }
    attributes_.emplace_back(name, value);
    return *this;
}

XmlElement& XmlElement::Attr(const std::string& name, double value) {
    return Attr(name, FormatNumber(value));
}

XmlElement& XmlElement::Attr(const std::string& name, int value) {
    return Attr(name, std::to_string(value));
}

XmlElement& XmlElement::Text(const std::string& text) {
    text_ = text;
    return *this;
}

XmlElement& XmlElement::Add(XmlElement child) {
    children_.push_back(std::move(child));
    return children_.back();
}

XmlElement& XmlElement::Add(const std::string& name) {
    return Add(XmlElement(name));
}

XmlElement& XmlElement::Child(const std::string& name, const std::string& text) {
    Add(name).Text(text);
    return *this;
}

void XmlElement::Print(std::string& out, int depth) const {
    out.append(static_cast<size_t>(depth), '\t');
    out += "<" + name_;
    for (const auto& [name, value] : attributes_) out += " " + name + "=\"" + EscapeXml(value) + "\"";
    if (children_.empty() && text_.empty()) {
        out += " />\n";
        return;
    }
    out += ">";
    // Text is printed only for an element without children, and on one line, so no whitespace is
    // added to it.
    if (children_.empty()) {
        out += EscapeXml(text_) + "</" + name_ + ">\n";
        return;
    }
    out += "\n";
    for (const XmlElement& child : children_) child.Print(out, depth + 1);
    out.append(static_cast<size_t>(depth), '\t');
    out += "</" + name_ + ">\n";
}

std::string XmlElement::Document() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    Print(out, 0);
    return out;
}

}  // namespace vendrask::demodata
