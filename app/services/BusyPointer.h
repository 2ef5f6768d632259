#pragma once

namespace Sorvane {

// The nesting busy pointer: the pointer returns to normal only when the last
// nested operation ends. The pointer itself is shown through UiHooks.
inline constexpr int vbDefault = 0;
inline constexpr int vbHourglass = 11;

void BeginBusy();
void EndBusy();
void ResetBusy();
int BusyCount();
// The pointer code last set through these routines.
int CurrentPointer();
// Remembers the pointer and shows the default one; RestoreMousePointer puts it back.
void SaveMousePointer();
void RestoreMousePointer();

// Begins a busy stretch and ends it when it goes out of scope.
class BusyScope {
public:
    BusyScope() { BeginBusy(); }
    ~BusyScope() { EndBusy(); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

} // namespace Sorvane
