#pragma once
// Pose of a SceneObject and its place in the hierarchy. A transform owns its children's objects.
// The world pose is kept and refreshed on the first read after the local pose, a parent's pose or
// the parent itself changed: a change marks the transform and everything below it, so a read is a
// lookup unless something moved.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class SceneObject;

class Transform : public RefTarget {
public:
    // Both out of line: the children's type is complete only in the source.
    explicit Transform(SceneObject& owner);
    ~Transform() override;

    SceneObject& gameObject() const { return *owner; }

    // Local pose, relative to the parent.
    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 local);
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(Quaternion local);
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(Vector3 local);

    // World pose.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    Vector3 localEulerAngles() const { return localRot.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    void SetPositionAndRotation(Vector3 p, Quaternion r) {
        SetPosition(p);
        SetRotation(r);
    }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
    void LookAt(Vector3 worldTarget);
    void Translate(Vector3 world) { SetPosition(position() + world); }

    // Hierarchy.
    Transform* parent() const { return parentTransform; }
    // Moves this object under `newParent` (null: to the scene root). With worldPositionStays the
    // world pose is kept, else the local pose is.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;            // null when out of range
    Transform* Find(std::string_view path) const;    // "a/b/c" below this transform, inactive included
    Transform* Up(int levels) const;                 // N parents up; null past the root
    Transform* root() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& other) const;    // self counts
    void DetachChildren();

    // Counts the changes of the world pose (marks since the last read); equal counts mean the pose
    // did not move, so a cache of something posed by it is still good.
    uint32_t PoseChanges() const { return poseChanges; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class Physics;

    void MarkMoved();       // this and everything below it must refresh their world pose
    void Refresh() const;   // the world pose from the parent's and the local one, if marked

    uint32_t poseChanges = 0;   // first: the physics step reads it of every volume, every fixed step
    SceneObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    Vector3 localPos;
    Quaternion localRot;
    Vector3 localScl = Vector3::One();
    // The world pose as of the last refresh; stale while `moved` (then every child is marked too).
    mutable Vector3 worldPos;
    mutable Quaternion worldRot;
    mutable Vector3 worldScale = Vector3::One();
    mutable bool moved = true;
    uint16_t volumes = 0;   // enabled colliders on its object, told of each move (Physics.h)
};

}  // namespace engine
