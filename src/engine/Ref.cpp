#include "engine/Ref.h"

#include <algorithm>
#include <cassert>

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    // Never destroyed: a static pool would take the objects still handed to it down with its list
    // at exit, and other statics' destructors may still hand it objects. The hosts drain it at
    // the program's end (Director::shutdown).
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::clear() {
    // Releasing may autorelease more objects; keep draining until none are left.
    // Two vectors swap roles so a steady frame allocates nothing.
    while (!objects_.empty()) {
        draining_.swap(objects_);
        for (Ref* object : draining_) object->release();
        draining_.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}
