#pragma once

#include <functional>
#include <utility>

namespace Sorvane {

// Where options report a change: the listener the project gives them (it
// marks the project changed), or nobody, for a copy no project knows.
class ChangeListener {
public:
    void Listen(std::function<void()> listener) { mListener = std::move(listener); }
    void Changed() const {
        if (mListener)
            mListener();
    }

private:
    std::function<void()> mListener;
};

} // namespace Sorvane
