/*
 * Hands out the installed window hooks, or one shared do-nothing set while none are installed.
 */
#include "services/UiHooks.h"

namespace Sorvane {

namespace {

UiHooks gNoHooks;
UiHooks *gHooks = nullptr;

} // namespace

UiHooks &GetUiHooks() { return gHooks ? *gHooks : gNoHooks; }

void SetUiHooks(UiHooks *hooks) { gHooks = hooks; }

} // namespace Sorvane
