#pragma once
// A field the physics step reads of its volumes: a collider's shape and trigger flag, an object's
// layer. It reads as a T; a write tells the physics step to read every volume again at its next
// step (except while a builder holds the engine: what it builds is not in physics yet). Writes are
// rare, so between them a step reads only the volumes that moved, came, or changed their body or
// their object's fate.
namespace engine {

void NotePhysicsFieldWritten();   // the current engine's physics reads every volume at its next step

template <class T> class PhysicsField {
public:
    // No default: `field = {}` then means a T made of nothing, not a field.
    PhysicsField(const T& v) : value(v) {}
    PhysicsField(const PhysicsField&) = default;
    PhysicsField& operator=(const T& v) {
        value = v;
        NotePhysicsFieldWritten();
        return *this;
    }
    PhysicsField& operator=(const PhysicsField& other) { return *this = other.value; }
    operator const T&() const { return value; }
    const T& Get() const { return value; }

private:
    T value;
};

}  // namespace engine
