#pragma once
// Weak handles to scene objects and components: a Ref reads as null once its target is destroyed.
#include <memory>
#include <type_traits>

namespace engine {

// Shared by a target and every Ref to it; the target clears `alive` when it is destroyed.
struct RefBlock {
    bool alive = true;
};

// Base of everything a Ref can point at.
class RefTarget {
public:
    RefTarget() : block(std::make_shared<RefBlock>()) {}
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;
    virtual ~RefTarget() { block->alive = false; }
    const std::shared_ptr<RefBlock>& Block() const { return block; }

protected:
    void MarkDead() { block->alive = false; }  // before teardown, so Refs read null inside destructors

private:
    std::shared_ptr<RefBlock> block;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target), block(target ? static_cast<const RefTarget*>(target)->Block() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return block && block->alive ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        ptr = nullptr;
        block.reset();
    }

private:
    T* ptr = nullptr;
    std::shared_ptr<RefBlock> block;
};

}  // namespace engine
