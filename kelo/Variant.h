/*
 * Holds one value of one of eight types and tells which it is. The conversions elsewhere ask Get
 * for each type in turn and take the first pointer that is not null. Empty is the state of a new
 * Variant, which settings reads use for "no value".
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace Kelo {

// A small stand-in for the platform's variant: keeps Empty and Null apart.
struct EmptyValue {
    bool operator==(const EmptyValue &) const = default;
};
struct NullValue {
    bool operator==(const NullValue &) const = default;
};
// Currency: a 64-bit integer scaled by 10000.
struct Currency {
    // 12.5 is held as 125000.
    std::int64_t Scaled = 0;
    bool operator==(const Currency &) const = default;
};
// Date: days since 30 December 1899, the time as the fraction.
struct Date {
    double Value = 0;
    bool operator==(const Date &) const = default;
};

class Variant {
public:
    using Storage = std::variant<EmptyValue, NullValue, bool, std::int32_t, double, Currency, Date,
                                 std::string>;

    Variant() = default;
    Variant(EmptyValue) {}
    Variant(NullValue v) : mValue(v) {}
    Variant(bool v) : mValue(v) {}
    Variant(int v) : mValue(static_cast<std::int32_t>(v)) {}
    Variant(double v) : mValue(v) {}
    Variant(Currency v) : mValue(v) {}
    Variant(Date v) : mValue(v) {}
    Variant(std::string v) : mValue(std::move(v)) {}
    // Without this overload a literal would turn into a bool; v must not be null.
    Variant(const char *v) : mValue(std::string(v)) {}

    static Variant Null() { return Variant(NullValue{}); }

    bool IsEmpty() const { return std::holds_alternative<EmptyValue>(mValue); }
    bool IsNull() const { return std::holds_alternative<NullValue>(mValue); }
    bool IsText() const { return std::holds_alternative<std::string>(mValue); }
    bool IsBoolean() const { return std::holds_alternative<bool>(mValue); }
    bool IsNumber() const {
        return std::holds_alternative<std::int32_t>(mValue) ||
               std::holds_alternative<double>(mValue) || std::holds_alternative<Currency>(mValue);
    }
    bool IsDate() const { return std::holds_alternative<Date>(mValue); }

    const Storage &Value() const { return mValue; }
    // Points into this object, or is null when another type is held.
    template <class T> const T *Get() const { return std::get_if<T>(&mValue); }

    // The types must match too: the integer 1 differs from the double 1.0.
    bool operator==(const Variant &) const = default;

private:
    Storage mValue;
};

} // namespace Kelo
