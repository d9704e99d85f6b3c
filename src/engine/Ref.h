#pragma once

#include <vector>

// Intrusive reference counting: an object starts with one reference held by its creator.
// `autorelease` hands that reference to the pool, which drops it after the current frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++referenceCount_; }
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// Objects handed over with autorelease; the frame loop drains it once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object) { objects_.push_back(object); }
    void clear();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// Creates an autoreleased object: T::create() helpers use it so callers never delete.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(static_cast<Args&&>(args)...);
    object->autorelease();
    return object;
}

// Hands a freshly made object to the pool; create() helpers of classes with private constructors
// use it.
template <typename T>
T* adoptAutoreleased(T* object) {
    object->autorelease();
    return object;
}
