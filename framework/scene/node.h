#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/fixed_vector.h"
#include "engine/core/list.h"
#include "engine/video/matrix.h"
#include "framework/scene/property_object.h"

namespace torvane {

class Scene;
class SceneRenderer;
class XmlElement;

// A placed, named scene object that owns its children. Position and
// rotation are in scene units with y growing upward; the world matrix is
// refreshed each time the node's scene is drawn.
class Node : public PropertyObject {
public:
    Node(const WString& name, Node* parent);
    // Copies placement and visibility, clones every child under the copy and,
    // when the source is attached, attaches the copy as the source's last
    // sibling.
    Node(const Node& other);
    Node& operator=(const Node&) = delete;
    ~Node() override;

    PropertyObject* FindChild(const WString& name, bool recursive) override;
    bool SetFixed(const WString& key, Fixed value) override;
    bool SetBool(const WString& key, bool value) override;
    bool GetFixed(const WString& key, Fixed& value) const override;
    bool GetBool(const WString& key, bool& value) const override;

    virtual Node* Clone() const;
    virtual bool Load(const XmlElement& element);
    virtual void Draw(SceneRenderer& renderer);
    virtual Scene* GetScene();

    // Moves child (null is ignored) from its current parent to the end of this
    // node's children.
    void AddChild(Node* child);
    uint32_t GetChildCount() const { return children_.Count(); }
    Node* GetChild(uint32_t index) const;
    const List<Node*>& GetChildren() const { return children_; }
    Node* GetParent() const { return parent_; }
    // This node when it bears the name, else the first match among the
    // descendants, depth-first in child order.
    Node* FindByName(const WString& name, bool recursive);
    // Destroys the children, the last first.
    void DeleteChildren();

    // The node's origin in the scene after the last draw, y upward.
    FixedVector GetWorldPosition() const;

    // world = scale, then rotation, then translation by (x, -y), then parent.
    const Matrix& UpdateWorldMatrix(const Matrix& parent);
    const Matrix& GetWorldMatrix() const { return world_; }

    Fixed GetX() const { return x_; }
    Fixed GetY() const { return y_; }
    Fixed GetScaleX() const { return scale_x_; }
    Fixed GetScaleY() const { return scale_y_; }
    Fixed GetRotation() const { return rotation_; }
    Fixed GetDepth() const { return depth_; }
    bool IsVisible() const { return visible_; }

protected:
    // The position before any attribute of this element was read; particle
    // nodes build their system at it.
    FixedVector GetPosition() const { return {x_, y_}; }

private:
    void Detach();
    Fixed* Field(const WString& key);
    const Fixed* Field(const WString& key) const;

    Fixed x_;
    Fixed y_;
    Fixed scale_x_ = Fixed(1);
    Fixed scale_y_ = Fixed(1);
    Fixed rotation_;
    Fixed depth_;
    bool visible_ = true;
    Matrix world_;
    Node* parent_ = nullptr;
    List<Node*> children_;
    List<Node*>::Position place_{};
};

}  // namespace torvane
