#pragma once
// Calls by method name: delayed calls, messages, button bindings, animation events and remote
// calls all reach a component through its MethodTable. Each component type builds its table once.

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class Component;

// The one optional argument of a call by name.
using Value = std::variant<std::monostate, bool, int, float, std::string>;

namespace method_detail {
template <class F>
struct Traits;
template <class C>
struct Traits<void (C::*)()> {
  using Class = C;
  using Arg = void;
};
template <class C, class A>
struct Traits<void (C::*)(A)> {
  using Class = C;
  using Arg = std::remove_cvref_t<A>;
};

// Converts the carried value to the parameter type; numbers convert between int and float.
template <class A>
bool Convert(const Value& v, A& out) {
  if (const A* exact = std::get_if<A>(&v)) {
    out = *exact;
    return true;
  }
  if constexpr (std::is_same_v<A, float>) {
    if (const int* i = std::get_if<int>(&v)) {
      out = static_cast<float>(*i);
      return true;
    }
  }
  if constexpr (std::is_same_v<A, int>) {
    if (const float* f = std::get_if<float>(&v)) {
      out = static_cast<int>(*f);
      return true;
    }
  }
  return false;
}
}  // namespace method_detail

struct Method {
  std::string name;
  // Returns false (after logging) when the argument does not fit the method.
  bool (*call)(Component& target, const Value& argument);
};

class MethodTable {
 public:
  MethodTable() = default;
  // A derived component's table extends its base's table.
  explicit MethodTable(const MethodTable* base) : base_(base) {}

  template <auto F>
  MethodTable& Add(std::string_view name) {
    using T = method_detail::Traits<decltype(F)>;
    using C = typename T::Class;
    using A = typename T::Arg;
    Method m;
    m.name = std::string(name);
    m.call = [](Component& target, const Value& argument) -> bool {
      C& self = static_cast<C&>(target);
      if constexpr (std::is_void_v<A>) {
        (self.*F)();
        return true;
      } else {
        A value{};
        if (!method_detail::Convert(argument, value)) return false;
        (self.*F)(value);
        return true;
      }
    };
    methods_.push_back(std::move(m));
    return *this;
  }

  const Method* Find(std::string_view name) const {
    for (const Method& m : methods_)
      if (m.name == name) return &m;
    return base_ ? base_->Find(name) : nullptr;
  }

  static const MethodTable& Empty() {
    static const MethodTable empty;
    return empty;
  }

 private:
  const MethodTable* base_ = nullptr;
  std::vector<Method> methods_;
};
