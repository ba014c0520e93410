#pragma once

#include <cstddef>
#include <utility>

namespace engine {

/// Intrusive reference count for scene-graph objects and other shared engine objects.
/// A new object starts with a count of 0; RefPtr takes the first reference. The object deletes itself
/// when the last reference is released. Copies are forbidden: a copied count would be a double delete.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Adds one reference.
    void retain() { ++referenceCount_; }
    /// Drops one reference; deletes the object when none is left.
    void release() {
        if (--referenceCount_ == 0) {
            delete this;
        }
    }
    /// Number of references held now.
    int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int referenceCount_ = 0;
};

/// Owning smart pointer for Ref objects: holds one reference for as long as it points at the object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Takes a new reference to `object` (which may be null).
    explicit RefPtr(T* object) : object_(object) {
        if (object_) {
            object_->retain();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.get())) {}
    template <class U>
    RefPtr(RefPtr<U>&& other) noexcept : object_(other.detach()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        RefPtr(other).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr(std::move(other)).swap(*this);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    /// Drops the reference held, if any.
    void reset() {
        if (T* old = std::exchange(object_, nullptr)) {
            old->release();
        }
    }
    /// Gives up ownership without releasing: the caller now holds the reference.
    T* detach() { return std::exchange(object_, nullptr); }
    void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.object_ == nullptr; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }

private:
    T* object_ = nullptr;
};

/// The create()/init() idiom: constructs a T, calls init(args...) and yields null when init fails.
/// Classes declare `friend class engine::Creator;` when their constructor or init is not public.
struct Creator {
    template <class T, class... Args>
    static RefPtr<T> create(Args&&... args) {
        RefPtr<T> object(new T());
        if (!object->init(std::forward<Args>(args)...)) {
            return nullptr;
        }
        return object;
    }
};

/// Shorthand for Creator::create<T>(args...), for use inside a class's static create().
template <class T, class... Args>
RefPtr<T> createWithInit(Args&&... args) {
    return Creator::create<T>(std::forward<Args>(args)...);
}

}  // namespace engine
