/*
 * Calls a handler and turns any exception into a shown error and false.
 */
#include "EventHandler.h"

#include "services/mdlError.h"

namespace Sorvane {

bool Handle(const std::function<void()> &handler) {
    try {
        handler();
        return true;
    } catch (...) {
        ShowError();
        return false;
    }
}

} // namespace Sorvane
