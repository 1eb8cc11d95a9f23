// A loosely typed value: what scene data, the driver and bound controls pass to fields and operations.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class SceneObject;
class Component;

struct Value {
  enum class Kind { None, Bool, Int, Float, String, Vec3, Object, Component, List };

  Kind kind = Kind::None;
  bool b = false;
  int i = 0;
  float f = 0.0f;
  std::string s;
  Vec3 v{0.0f};
  SceneObject* object = nullptr;
  Component* component = nullptr;
  std::vector<Value> list;

  Value() = default;
  Value(bool x) : kind(Kind::Bool), b(x) {}
  Value(int x) : kind(Kind::Int), i(x) {}
  Value(float x) : kind(Kind::Float), f(x) {}
  Value(double x) : kind(Kind::Float), f(static_cast<float>(x)) {}
  Value(const char* x) : kind(Kind::String), s(x) {}
  Value(std::string x) : kind(Kind::String), s(std::move(x)) {}
  Value(Vec3 x) : kind(Kind::Vec3), v(x) {}
  Value(SceneObject* x) : kind(x ? Kind::Object : Kind::None), object(x) {}
  Value(Component* x) : kind(x ? Kind::Component : Kind::None), component(x) {}
  static Value makeList(std::vector<Value> items) {
    Value out;
    out.kind = Kind::List;
    out.list = std::move(items);
    return out;
  }

  bool isNone() const { return kind == Kind::None; }
  /// Numeric view: ints, floats and bools all convert; false for anything else.
  bool asNumber(double& out) const;
};

}  // namespace engine
