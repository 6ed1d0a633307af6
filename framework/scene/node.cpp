/*
 * Keeps a tree of nodes in which a parent owns its children and each child remembers its position
 * in the parent's list. AddChild and Detach are what change parent_ and place_, and they do so
 * together with the list. Load fills the placement fields and then creates and loads the children
 * from XML. UpdateWorldMatrix turns the placement into a matrix that drawing and GetWorldPosition
 * read, so both see the state of its last call.
 */
#include "framework/scene/node.h"

#include "engine/xml/xml_element.h"
#include "framework/loader/xml_values.h"
#include "framework/scene/node_factory.h"
#include "framework/scene/scene_keys.h"
#include "framework/scene/scene_xml.h"

namespace torvane {

Node::Node(const WString& name, Node* parent) : PropertyObject(name) {
    if (parent) parent->AddChild(this);
}

Node::Node(const Node& other)
    : PropertyObject(other),
      x_(other.x_),
      y_(other.y_),
      scale_x_(other.scale_x_),
      scale_y_(other.scale_y_),
      rotation_(other.rotation_),
      depth_(other.depth_),
      visible_(other.visible_) {
    // A child's clone attaches itself to the source first (it is attached
    // there), so only the children present now are walked.
    const uint32_t count = other.children_.Count();
    // Clone attaches each new child to the source, and AddChild then moves it under this copy,
    // leaving the source's own children in place. world_ is not copied; it waits for the next
    // UpdateWorldMatrix.
    auto pos = other.children_.Begin();
    for (uint32_t i = 0; i < count; ++i, ++pos) AddChild((*pos)->Clone());
    if (other.parent_) other.parent_->AddChild(this);
}

Node::~Node() {
    // Children must go while children_ still exists, because their destructors erase themselves
    // from it.
    DeleteChildren();
    Detach();
}

void Node::Detach() {
    if (!parent_) return;
    // The stored position allows erasing without a search. It is meaningful only while parent_ is
    // set.
    parent_->children_.Erase(place_);
    parent_ = nullptr;
}

void Node::AddChild(Node* child) {
    if (!child) return;
    // Detaching first keeps a child in one list at a time; adding a node's own child again just
    // moves it to the end. The child must not be this node or an ancestor, or the tree would form
    // a loop.
    child->Detach();
    child->place_ = children_.InsertBefore(children_.End(), child);
    child->parent_ = this;
}

Node* Node::GetChild(uint32_t index) const {
    if (index >= children_.Count()) return nullptr;
    auto pos = children_.Begin();
    for (uint32_t i = 0; i < index; ++i) ++pos;
    return *pos;
}

void Node::DeleteChildren() {
    // Each child leaves this list in its own destructor.
    while (children_.Count() > 0) delete children_.Back();
}

PropertyObject* Node::FindChild(const WString& name, bool recursive) {
    // An empty name means this node itself, so callers can address the object they already hold.
    if (name.size() == 0) return this;
    for (auto pos = children_.Begin(); pos != children_.End(); ++pos) {
        Node* child = *pos;
        if (child->GetName() == name) return child;
        if (recursive) {
            // A child's whole subtree is searched before its next sibling, so a match under the
            // first child wins over a second child of that name.
            if (PropertyObject* found = child->FindChild(name, true)) return found;
        }
    }
    return nullptr;
}

Node* Node::FindByName(const WString& name, bool recursive) {
    // Unlike FindChild, this tests the node itself and gives an empty name no special meaning.
    if (GetName() == name) return this;
    for (auto pos = children_.Begin(); pos != children_.End(); ++pos) {
        Node* child = *pos;
        if (child->GetName() == name) return child;
        if (recursive) {
            if (Node* found = child->FindByName(name, true)) return found;
        }
    }
    return nullptr;
}

// The one table of numeric keys, shared by SetFixed and GetFixed, so a key added here becomes both
// readable and writable.
Fixed* Node::Field(const WString& key) {
    if (key == Key(SceneKey::Xpos)) return &x_;
    if (key == Key(SceneKey::Ypos)) return &y_;
    if (key == Key(SceneKey::Depth)) return &depth_;
    if (key == Key(SceneKey::Rotation)) return &rotation_;
    if (key == Key(SceneKey::ScaleX)) return &scale_x_;
    if (key == Key(SceneKey::ScaleY)) return &scale_y_;
    return nullptr;
}

const Fixed* Node::Field(const WString& key) const {
    // The cast only reuses the lookup; the result is const again, so nothing is written through
    // it.
    return const_cast<Node*>(this)->Field(key);
}

bool Node::SetFixed(const WString& key, Fixed value) {
    Fixed* field = Field(key);
    if (!field) return false;
    *field = value;
    return true;
}

bool Node::GetFixed(const WString& key, Fixed& value) const {
    const Fixed* field = Field(key);
    if (!field) return false;
    value = *field;
    return true;
}

bool Node::SetBool(const WString& key, bool value) {
    if (!(key == Key(SceneKey::Visibility))) return false;
    visible_ = value;
    return true;
}

bool Node::GetBool(const WString& key, bool& value) const {
    if (!(key == Key(SceneKey::Visibility))) return false;
    value = visible_;
    return true;
}

Node* Node::Clone() const {
    return new Node(*this);
}

bool Node::Load(const XmlElement& element) {
    WString text;
    if (element.GetAttribute(Key(SceneKey::Name), text)) SetName(text);
    ReadFixedAttribute(element, Key(SceneKey::Xpos), x_);
    ReadFixedAttribute(element, Key(SceneKey::Ypos), y_);
    ReadFixedAttribute(element, Key(SceneKey::Depth), depth_);
    ReadFixedAttribute(element, Key(SceneKey::Rotation), rotation_);
    ReadFixedAttribute(element, Key(SceneKey::ScaleX), scale_x_);
    ReadFixedAttribute(element, Key(SceneKey::ScaleY), scale_y_);
    ReadBoolAttribute(element, Key(SceneKey::Visibility), visible_);

    for (const auto& child : element.GetChildren()) {
        // The child is attached before it loads and reads its own name there. Elements that are no
        // node kind, such as an image's "Source", give null and are skipped.
        Node* node = CreateNode(this, child->GetName(), WString());
        // A failed child stays attached as far as it loaded; the load stops.
        if (node && !node->Load(*child)) return false;
    }
    return true;
}

void Node::Draw(SceneRenderer&) {}

Scene* Node::GetScene() {
    // Climbs parent by parent; a root that does not override this ends the search with null.
    return parent_ ? parent_->GetScene() : nullptr;
}

const Matrix& Node::UpdateWorldMatrix(const Matrix& parent) {
    // The order matters: scaling and rotation happen about the node's own origin, before it is
    // moved. The parent's matrix comes last, so it must already be up to date.
    world_.SetIdentity();
    world_.Scale(scale_x_, scale_y_);
    world_.Rotate(rotation_);
    world_.Translate(x_, -y_);
    world_.Multiply(parent);
    return world_;
}

FixedVector Node::GetWorldPosition() const {
    FixedVector p;
    world_.TransformPoint(p);
    // Undoes the sign change made in UpdateWorldMatrix: under an identity parent, x = 5 and y = 10
    // become (5, -10) in the matrix and (5, 10) here.
    return {p.x, -p.y};
}

}  // namespace torvane
