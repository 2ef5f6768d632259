#pragma once

namespace Kelo {

// Sets a flag for as long as it lives and then puts back what the flag was,
// however the scope ends.
class FlagScope {
public:
    explicit FlagScope(bool &flag) : mFlag(flag), mWas(flag) { mFlag = true; }
    ~FlagScope() { mFlag = mWas; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &mFlag;
    bool mWas;
};

} // namespace Kelo
