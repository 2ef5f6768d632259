#pragma once

#include <memory>

#include "ErrorInfo.h"

namespace Kelo {

// A back-link that does not own its target. Reading an unset or expired link
// where an object is required raises run-time error 91.
template <class T> class NoRef {
public:
    NoRef() = default;
    explicit NoRef(const std::shared_ptr<T> &target) : mTarget(target) {}

    // Object (write): stores without owning; an empty pointer clears the link.
    void Object(const std::shared_ptr<T> &target) { mTarget = target; }
    // Object (read): the target, or an empty pointer.
    std::shared_ptr<T> Object() const { return mTarget.lock(); }

    // The target, which must exist.
    std::shared_ptr<T> Required() const {
        auto target = mTarget.lock();
        if (!target)
            RaiseRuntimeError(errObjectNotSet);
        return target;
    }

    bool IsSet() const { return !mTarget.expired(); }

private:
    std::weak_ptr<T> mTarget;
};

} // namespace Kelo
