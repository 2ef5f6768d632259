#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include "INI.h"

namespace Kelo {

// How a writer of an options class takes a value: numbers and flags by value,
// texts by reference.
template <class T> using OptionParam = std::conditional_t<std::is_scalar_v<T>, T, const T &>;

// Where one option of Owner is held as a T, and the writer that stores it
// when the class normalises what it is given.
template <class Owner, class T> struct OptionField {
    using Value = T;

    T Owner::*Member;
    void (Owner::*Writer)(OptionParam<T>) = nullptr;

    // Through the writer when there is one, else straight into the member.
    void Store(Owner &owner, OptionParam<T> value) const {
        if (Writer)
            (owner.*Writer)(value);
        else
            owner.*Member = value;
    }
};

// What a load does with a value read when the class asks for nothing more.
struct StoreRead {
    template <class Owner, class Field>
    void operator()(Owner &owner, const Field &field, const typename Field::Value &value) const {
        field.Store(owner, value);
    }
};

// The one list of a section's keys and the options of Owner they hold, and
// the two walks over it: saving and loading read the same rows in the same
// order, so they cannot drift apart. Types are the kinds of value the class
// holds (among bool, std::int32_t, double and std::string).
template <class Owner, class... Types> struct OptionTable {
    static constexpr std::int32_t NoLimit = std::numeric_limits<std::int32_t>::max();

    struct Key {
        // Its name in the file.
        const char *Name;
        std::variant<OptionField<Owner, Types>...> Field;
        // A larger whole number read from a document is stored as this.
        std::int32_t Limit = NoLimit;

        // The writer's parameter is not deduced: the member names the type,
        // and the writer's name then picks the overload that takes it.
        // Keys match without regard to case, so one name serves every
        // spelling older documents used.
        template <class T>
        constexpr Key(const char *name, T Owner::*member,
                      void (Owner::*writer)(OptionParam<T>) = nullptr, std::int32_t limit = NoLimit)
            : Name(name), Field(OptionField<Owner, T>{member, writer}), Limit(limit) {}
    };

    // Writes every row, in the table's order.
    static void Save(const Owner &owner, INI &ini, const std::string &section,
                     std::span<const Key> keys) {
        for (const Key &key : keys) {
            std::visit(
                [&](const auto &field) { ini.Write(section, key.Name, owner.*field.Member); },
                key.Field);
        }
    }

    // Reads every row in the table's order, with the option's current value as
    // the default and a whole number held to the row's limit, and hands the
    // value to onRead(owner, field, value), which stores it as the class does.
    template <class OnRead = StoreRead>
    static void Load(Owner &owner, const INI &ini, const std::string &section,
                     std::span<const Key> keys, OnRead onRead = {}) {
        for (const Key &key : keys) {
            std::visit(
                [&](const auto &field) {
                    auto value = Read(ini, section, key.Name, owner.*field.Member);
                    if constexpr (std::is_same_v<decltype(value), std::int32_t>)
                        value = std::min(value, key.Limit);
                    onRead(owner, field, value);
                },
                key.Field);
        }
    }

private:
    static bool Read(const INI &ini, const std::string &section, const std::string &name,
                     bool current) {
        return ini.ReadBoolean(section, name, current);
    }
    static std::int32_t Read(const INI &ini, const std::string &section, const std::string &name,
                             std::int32_t current) {
        return ini.ReadLong(section, name, current);
    }
    static double Read(const INI &ini, const std::string &section, const std::string &name,
                       double current) {
        return ini.ReadDouble(section, name, current);
    }
    static std::string Read(const INI &ini, const std::string &section, const std::string &name,
                            const std::string &current) {
        return ini.ReadString(section, name, current);
    }
};

} // namespace Kelo
