#pragma once

#include <cstdlib>
#include <map>
#include <string>

#include "CodePage.h"

// Locale variables that the system code page is read from while the object
// lives, as if the program had been started with them; no system locale needs
// to exist for them. The real environment is read again afterwards.
namespace TestSupport {

class ScopedLocale {
public:
    // Variables by name ("LC_ALL", "LC_CTYPE", "LANG"); the others count as
    // not set.
    explicit ScopedLocale(std::map<std::string, std::string> variables)
        : mVariables(std::move(variables)) {
        Kelo::ReadSystemCodePage([this](const char *name) -> const char * {
            auto found = mVariables.find(name);
            return found == mVariables.end() ? nullptr : found->second.c_str();
        });
    }
    // LC_ALL alone.
    explicit ScopedLocale(const std::string &locale) : ScopedLocale({{"LC_ALL", locale}}) {}
    ~ScopedLocale() {
        Kelo::ReadSystemCodePage([](const char *name) { return std::getenv(name); });
    }
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

private:
    std::map<std::string, std::string> mVariables;
};

} // namespace TestSupport
