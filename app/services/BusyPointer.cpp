#include "services/BusyPointer.h"

#include "services/UiHooks.h"

namespace Sorvane {

namespace {

int gBusyCount = 0;
int gPointer = vbDefault;
int gSavedPointer = vbDefault;

void ShowPointer(int pointer) {
    gPointer = pointer;
    GetUiHooks().SetPointer(pointer);
}

} // namespace

void BeginBusy() {
    ++gBusyCount;
    ShowPointer(vbHourglass);
}

void EndBusy() {
    if (gBusyCount > 0)
        --gBusyCount;
    if (gBusyCount == 0)
        ShowPointer(vbDefault);
}

void ResetBusy() {
    gBusyCount = 0;
    ShowPointer(vbDefault);
}

int BusyCount() { return gBusyCount; }

int CurrentPointer() { return gPointer; }

void SaveMousePointer() {
    gSavedPointer = gPointer;
    ShowPointer(vbDefault);
}

void RestoreMousePointer() { ShowPointer(gSavedPointer); }

} // namespace Sorvane
