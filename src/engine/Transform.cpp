/*
 * Computes world poses lazily and moves objects around the hierarchy. The pose setters end in the
 * local ones, which store the value and call MarkMoved; the world getters call Refresh, which
 * works down from the nearest unmarked ancestor. The code relies on an unmarked transform having
 * no marked ancestor, so a change of parentTransform must be followed by MarkMoved.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"

namespace engine {

Transform::Transform(SceneObject& owner) : owner(&owner) {}
Transform::~Transform() = default;

void Transform::MarkMoved() {
    // A marked transform's subtree is marked already.
    if (moved) return;
    moved = true;
    // Counts once per mark: ten moves without a read in between add one, not ten.
    ++poseChanges;
    // A volume that moves is read at the next physics step. Until then it stays marked, so a
    // later move needs no second word.
    if (volumes) Physics::Instance().NoteChanged(*owner);
    for (auto& child : children) child->transform().MarkMoved();
}

void Transform::Refresh() const {
    if (!moved) return;
    if (const Transform* p = parentTransform) {
        // The parent goes first: its world values are inputs here, and clearing this mark below a
        // marked parent would make MarkMoved stop too early.
        p->Refresh();
        // With an unrotated parent at x 10 and scale 2, local x 3 gives 10 + 2 * 3 = 16.
        worldPos = p->worldPos + (p->worldRot * Vector3::Scale(p->worldScale, localPos) + Vector3::Zero());
        worldRot = (p->worldRot * localRot).Normalized();
        worldScale = Vector3::Scale(p->worldScale, localScl);
    } else {
        worldPos = localPos;
        worldRot = localRot;
        worldScale = localScl;
    }
    moved = false;
}

namespace {
// Bit for bit: a zero turning into a negative zero is a change too.
template <class T> bool Same(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
}  // namespace

void Transform::SetLocalPosition(Vector3 local) {
    // An unchanged value leaves poseChanges alone, so caches that compare the count stay good.
    if (Same(local, localPos)) return;
    localPos = local;
    MarkMoved();
}

void Transform::SetLocalRotation(Quaternion local) {
    if (Same(local, localRot)) return;
    localRot = local;
    MarkMoved();
}

void Transform::SetLocalScale(Vector3 local) {
    if (Same(local, localScl)) return;
    localScl = local;
    MarkMoved();
}

Vector3 Transform::position() const {
    Refresh();
    return worldPos;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Refresh();
    return worldRot;
}

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parentTransform ? (parentTransform->rotation().Inverse() * world).Normalized() : world);
}

Vector3 Transform::lossyScale() const {
    Refresh();
    return worldScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = rotation() * Vector3::Scale(lossyScale(), local) + Vector3::Zero();
    return position() + p;
}

// Undoes TransformPoint in reverse order: subtract the position, rotate back, divide by the scale.
// At x 10 with scale 2, world 16 gives local 3. An axis of scale 0 is divided by 1 instead.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 d = rotation().Inverse() * (world - position());
    Vector3 s = lossyScale();
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    return {d.x / safe(s.x), d.y / safe(s.y), d.z / safe(s.z)};
}

void Transform::LookAt(Vector3 worldTarget) {
    Vector3 dir = worldTarget - position();
    // The limit is a squared length: a target within 0.00001 units gives no usable direction, and
    // the rotation stays.
    if (dir.SqrMagnitude() > 1e-10f) SetRotation(Quaternion::LookRotation(dir));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children[index]->transform();
}

// Takes the first child matching each name and does not backtrack: if two children are named "a"
// and just the second holds "b", "a/b" gives null. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (auto& child : current->children)
            if (child->name == part) {
                next = &child->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::Up(int levels) const {
    const Transform* t = this;
    for (int i = 0; i < levels && t; ++i) t = t->parentTransform;
    return const_cast<Transform*>(t);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return const_cast<Transform*>(t);
}


int Transform::GetSiblingIndex() const {
    auto& list = parentTransform ? parentTransform->children : owner->scene().roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parentTransform ? parentTransform->children : owner->scene().roots;
    int from = GetSiblingIndex();
    if (from < 0) return;
    // Must follow the check of `from`: an empty list would give std::clamp an upper bound below
    // its lower one.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto moving = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts after the removal: moving A to 2 in A B C D gives B C A D.
    list.insert(list.begin() + index, std::move(moving));
    Engine::Instance().NoteHierarchyChange(*owner, false);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the links change. These reads also clear the mark, so the MarkMoved below
    // reaches the subtree.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScaleWas = lossyScale();
    bool wasActive = owner->activeInHierarchy();

    auto& from = parentTransform ? parentTransform->children : owner->scene().roots;
    std::unique_ptr<SceneObject> self;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == owner) {
            // Ownership leaves the list before the erase, which would otherwise destroy the object
            // and this transform with it.
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) return;
    if (newParent) {
        owner->SetSceneRecursive(newParent->owner->ownerScene);
        newParent->children.push_back(std::move(self));
    } else {
        owner->scene().roots.push_back(std::move(self));
    }
    parentTransform = newParent;
    MarkMoved();
    Engine::Instance().NoteHierarchyChange(*owner, true);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 ps = parentTransform ? parentTransform->lossyScale() : Vector3::One();
        auto safe = [](float v) { return v == 0 ? 1.0f : v; };
        // World scale 6 under a parent scale of 2 becomes local 3.
        SetLocalScale({worldScaleWas.x / safe(ps.x), worldScaleWas.y / safe(ps.y), worldScaleWas.z / safe(ps.z)});
    }
    // Moving under an inactive parent (or out of one) changes activity like SetActive does.
    bool nowActive = owner->activeInHierarchy();
    // Comes last, so the hooks run with the new parent and pose in place.
    if (wasActive != nowActive) owner->OnHierarchyActivityChanged(nowActive);
}

// Each SetParent call removes the child from this list, which ends the loop. Going from the back,
// children A B C join the roots as C B A.
void Transform::DetachChildren() {
    while (!children.empty()) children.back()->transform().SetParent(nullptr, true);
}

}  // namespace engine
