/*
 * Holds an XML tree in which each element owns its children and keeps its text and attribute
 * values escaped: setters escape on the way in, getters decode on the way out, and write emits the
 * stored form as UTF-8 without escaping again. Both the destructor and write walk the tree with an
 * explicit stack rather than by recursion. Attribute names and values are two parallel vectors
 * that setAttribute keeps aligned by index.
 */
#include "foundation/xml/DXMLElement.h"

#include <new>

#include "foundation/TextHelpers.h"
#include "foundation/xml/DXMLEntities.h"

namespace {

// An absent name matches every child, so the name-filtered lookups also serve as plain ones.
bool nameMatches(const std::optional<std::u16string_view>& wanted, const std::u16string& name)
{
    return !wanted || *wanted == name;
}

void appendIndentation(std::string& bytes, int depth)
{
    // A negative depth writes no tabs.
    bytes.append(std::size_t(depth > 0 ? depth : 0), '\t');
}

// The start tag, and for a leaf its text and end tag; true when children follow.
bool writeOpening(const DXMLElement& element, std::string& bytes, int depth)
{
    // An unnamed element writes no tags of its own: only its text, or its children.
    const bool named = !element.name().empty();
    if (named) {
        appendIndentation(bytes, depth);
        bytes.push_back('<');
        appendUtf8(bytes, element.name());
        // Values are written as stored, already escaped by setAttribute, inside double quotes.
        for (int i = 0; i < element.attributeCount(); ++i) {
            bytes.push_back(' ');
            appendUtf8(bytes, element.attributeName(i));
            bytes.append("=\"");
            appendUtf8(bytes, element.storedAttributeValue(i));
            bytes.push_back('"');
        }
        bytes.push_back('>');
    }
    // An element with children ends its start tag with a line feed and does not write its text.
    if (!element.children().empty()) {
        if (named)
            bytes.push_back('\n');
        return true;
    }
    appendUtf8(bytes, element.storedText());
    if (named) {
        bytes.append("</");
        appendUtf8(bytes, element.name());
        bytes.append(">\n");
    }
    return false;
}

void writeClosing(const DXMLElement& element, std::string& bytes, int depth)
{
    appendIndentation(bytes, depth);
    if (!element.name().empty()) {
        bytes.append("</");
        appendUtf8(bytes, element.name());
        bytes.append(">\n");
    }
}

} // namespace

DXMLElement::DXMLElement(std::u16string_view name) : m_name(name) {}

DXMLElement::~DXMLElement()
{
    // Flattened, so that a deeply nested document cannot exhaust the stack.
    std::vector<std::unique_ptr<DXMLElement>> pending = std::move(m_children);
    while (!pending.empty()) {
        // Each element's children are moved onto the pending list before it is destroyed, so its
        // own destructor finds an empty vector and does not recurse.
        std::unique_ptr<DXMLElement> element = std::move(pending.back());
        pending.pop_back();
        if (!element)
            continue;
        try {
            for (auto& child : element->m_children)
                pending.push_back(std::move(child));
            element->m_children.clear();
        } catch (const std::bad_alloc&) {
            // Out of memory: the children not taken over go with their parent, nested.
        }
    }
}

DXMLElement* DXMLElement::getChild(std::optional<std::u16string_view> name, int index) const
{
    int found = 0;
    for (const auto& child : m_children) {
        if (!nameMatches(name, child->m_name))
            continue;
        // A negative index returns the first match; otherwise the index counts matching children
        // only, so index 1 with name a is the second child named a.
        if (index < 0 || found == index)
            return child.get();
        ++found;
    }
    return nullptr;
}

int DXMLElement::getChildCount(std::optional<std::u16string_view> name) const
{
    int count = 0;
    for (const auto& child : m_children)
        count += nameMatches(name, child->m_name) ? 1 : 0;
    return count;
}

DXMLElement* DXMLElement::addChild(std::u16string_view name)
{
    // The parent pointer is set once the child is in the vector.
    m_children.push_back(std::make_unique<DXMLElement>(name));
    m_children.back()->m_parent = this;
    return m_children.back().get();
}

std::u16string DXMLElement::getText() const
{
    return decodeXmlEntities(m_text);
}

void DXMLElement::setText(std::u16string_view text)
{
    // Escaped once here, so write can emit it as it stands.
    m_text = escapeXmlText(text);
}

int DXMLElement::findAttribute(std::u16string_view name) const
{
    for (std::size_t i = 0; i < m_attributeNames.size(); ++i) {
        // Exact, case-sensitive comparison; of duplicate names the first wins.
        if (m_attributeNames[i] == name)
            return int(i);
    }
    return -1;
}

std::u16string DXMLElement::getAttribute(std::u16string_view name) const
{
    const int index = findAttribute(name);
    // A missing attribute and an empty one both give an empty string.
    return index < 0 ? std::u16string() : decodeXmlEntities(storedAttributeValue(index));
}

std::u16string_view DXMLElement::storedAttributeValue(int index) const
{
    // An index out of range, such as that of a value-less attribute, gives an empty view.
    return index >= 0 && std::size_t(index) < m_attributeValues.size() ? std::u16string_view(m_attributeValues[std::size_t(index)])
                                                                       : std::u16string_view();
}

void DXMLElement::setAttribute(std::u16string_view name, std::u16string_view value)
{
    int index = findAttribute(name);
    if (index < 0) {
        // A new name goes at the end, so the indices of existing attributes stay the same.
        index = int(m_attributeNames.size());
        m_attributeNames.emplace_back(name);
    }
    // A value-less attribute read from a malformed document gets its slot here.
    if (m_attributeValues.size() < m_attributeNames.size())
        m_attributeValues.resize(m_attributeNames.size());
    m_attributeValues[std::size_t(index)] = escapeXmlAttribute(value);
}

void DXMLElement::setBoolAttribute(std::u16string_view name, bool value)
{
    setAttribute(name, value ? u"TRUE" : u"FALSE");
}

void DXMLElement::setIntAttribute(std::u16string_view name, int value)
{
    const std::string digits = std::to_string(value);
    // The digits are ASCII, so widening each byte to char16_t copies them exactly: -12 becomes
    // u"-12".
    setAttribute(name, std::u16string(digits.begin(), digits.end()));
}

void DXMLElement::write(std::string& bytes, int depth) const
{
    if (!writeOpening(*this, bytes, depth))
        return;
    struct Frame {
        const DXMLElement* element;
        std::size_t next;
    };
    // Each frame holds an element whose start tag is written and the index of its next child; the
    // root's start tag was written just above.
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        // The depth of the frame's element: depth for the root, one more for each frame above it,
        // so its children indent at level + 1.
        const int level = depth + int(stack.size()) - 1;
        Frame& frame = stack.back();
        if (frame.next < frame.element->m_children.size()) {
            const DXMLElement& child = *frame.element->m_children[frame.next++];
            // A leaf is written whole by writeOpening and is never pushed.
            if (writeOpening(child, bytes, level + 1))
                stack.push_back({&child, 0});
        } else {
            // After the last child, the element's end tag goes at the element's own level.
            writeClosing(*frame.element, bytes, level);
            stack.pop_back();
        }
    }
}

void appendUtf8(std::string& bytes, std::u16string_view text)
{
    // Converts the UTF-16 text to UTF-8 and appends it.
    bytes.append(wideToUtf8(text));
}
