#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vendrask::demodata {

// A small XML tree that prints itself; enough to write scenes, animations and data files.
class XmlElement {
public:
    explicit XmlElement(std::string name) : name_(std::move(name)) {}

    // Sets an attribute, replacing its earlier value.
    XmlElement& Attr(const std::string& name, const std::string& value);
    XmlElement& Attr(const std::string& name, double value);
    XmlElement& Attr(const std::string& name, int value);
    XmlElement& Text(const std::string& text);
    // Appends a child and returns it, so trees are built top down.
    XmlElement& Add(XmlElement child);
    XmlElement& Add(const std::string& name);
    XmlElement& Child(const std::string& name, const std::string& text);

    std::string Document() const;
    void Print(std::string& out, int depth) const;

private:
    std::string name_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::string text_;
    std::vector<XmlElement> children_;
};

std::string FormatNumber(double value);
std::string EscapeXml(const std::string& text);

}  // namespace vendrask::demodata
