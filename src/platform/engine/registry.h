// The field registry: every script class names its public fields and its operations, one line each,
// so that scene data can set fields, the driver can read and set them, and controls and messages
// can call operations by name.
//
//   class Spinner : public engine::Component {
//     WP_COMPONENT(Spinner)
//    public:
//     float speed = 1.0f;
//     void Reverse();
//     static void describe(engine::ClassBuilder<Spinner>& c) {
//       c.field("speed", &Spinner::speed, "degrees per second");
//       c.op("Reverse", &Spinner::Reverse, "turn the other way");
//     }
//   };
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/value.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::string doc;
  /// A field of the class kept by the engine for the whole run rather than by an instance: get
  /// and set reach it through any instance, readShared and writeShared with no instance at all.
  bool isStatic = false;
  std::function<Value(const Component*)> get;
  /// Returns false when the value does not fit the field's type.
  std::function<bool(Component*, const Value&)> set;
  std::function<Value(Engine&)> readShared;
  std::function<bool(Engine&, const Value&)> writeShared;
};

struct OperationInfo {
  std::string name;
  std::string doc;
  /// Value::Kind::None for an operation that takes no argument.
  Value::Kind argKind = Value::Kind::None;
  /// Calls the method; false (and no call) when the argument does not fit its parameters.
  std::function<bool(Component&, const Value&)> call;
};

class ClassInfo {
 public:
  explicit ClassInfo(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OperationInfo>& operations() const { return ops_; }
  const FieldInfo* findField(std::string_view name) const;
  const OperationInfo* findOperation(std::string_view name) const;

  template <class T>
  static ClassInfo make(const char* name);

  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> ops_;

 private:
  std::string name_;
};

// ---- conversions between C++ field types and Value -------------------------------------------

inline Value toValue(bool x) { return Value(x); }
inline Value toValue(int x) { return Value(x); }
inline Value toValue(float x) { return Value(x); }
inline Value toValue(const std::string& x) { return Value(x); }
inline Value toValue(Vec3 x) { return Value(x); }
inline Value toValue(SceneObject* x) { return Value(x); }
template <class T>
requires std::is_base_of_v<Component, T> Value toValue(T* x) { return Value(static_cast<Component*>(x)); }
/// A clip reads as its name (none when unset).
inline Value toValue(const ClipRef& x) { return x ? Value(x->name) : Value(); }
/// A 2D vector (look input) reads as a list of two numbers.
inline Value toValue(Vec2 x) { return Value::makeList({Value(x.x), Value(x.y)}); }
template <class T>
Value toValue(const std::vector<T>& xs) {
  std::vector<Value> items;
  items.reserve(xs.size());
  for (const auto& x : xs) items.push_back(toValue(x));
  return Value::makeList(std::move(items));
}

bool fromValue(const Value& v, bool& out);
bool fromValue(const Value& v, int& out);
bool fromValue(const Value& v, float& out);
bool fromValue(const Value& v, std::string& out);
bool fromValue(const Value& v, Vec3& out);
bool fromValue(const Value& v, SceneObject*& out);
/// A sky reads as [name, zenith, horizon, fog, fogDensity]; it is set from that list (a shorter
/// list keeps the later defaults) or from a name alone (default colours).
inline Value toValue(const SkyMaterial& x) {
  return Value::makeList({Value(x.name), Value(x.zenith), Value(x.horizon), Value(x.fog), Value(x.fogDensity)});
}
inline bool fromValue(const Value& v, SkyMaterial& out) {
  SkyMaterial sky;
  if (v.kind == Value::Kind::String) {
    sky.name = v.s;
  } else if (v.kind == Value::Kind::List && !v.list.empty() && v.list.size() <= 5) {
    if (!fromValue(v.list[0], sky.name)) return false;
    Vec3* colours[] = {&sky.zenith, &sky.horizon, &sky.fog};
    for (size_t k = 1; k < v.list.size() && k <= 3; ++k)
      if (!fromValue(v.list[k], *colours[k - 1])) return false;
    if (v.list.size() == 5 && !fromValue(v.list[4], sky.fogDensity)) return false;
  } else {
    return false;
  }
  out = std::move(sky);
  return true;
}
/// A 2D vector is set from a list of two numbers, or from the x and y of a Vec3.
inline bool fromValue(const Value& v, Vec2& out) {
  if (v.kind == Value::Kind::Vec3) {
    out = Vec2(v.v.x, v.v.y);
    return true;
  }
  if (v.kind != Value::Kind::List || v.list.size() != 2) return false;
  double x = 0.0, y = 0.0;
  if (!v.list[0].asNumber(x) || !v.list[1].asNumber(y)) return false;
  out = Vec2(static_cast<float>(x), static_cast<float>(y));
  return true;
}
/// A name sets a clip of that name and the default length; none clears it.
inline bool fromValue(const Value& v, ClipRef& out) {
  if (v.kind == Value::Kind::None) {
    out = nullptr;
    return true;
  }
  if (v.kind != Value::Kind::String) return false;
  out = makeClip(v.s);
  return true;
}
template <class T>
requires std::is_base_of_v<Component, T>
bool fromValue(const Value& v, T*& out) {
  if (v.kind == Value::Kind::None) {
    out = nullptr;
    return true;
  }
  Component* c = v.component;
  if (v.kind == Value::Kind::Object && v.object) c = v.object->template getComponent<T>();
  T* typed = dynamic_cast<T*>(c);
  if (!typed) return false;
  out = typed;
  return true;
}
template <class T>
bool fromValue(const Value& v, std::vector<T>& out) {
  if (v.kind != Value::Kind::List) return false;
  std::vector<T> items(v.list.size());
  for (size_t i = 0; i < v.list.size(); ++i)
    if (!fromValue(v.list[i], items[i])) return false;
  out = std::move(items);
  return true;
}

/// An enum travels as its integer value, one of 0 to enumCount(E{}) - 1: an enum the registry
/// converts declares `constexpr int enumCount(E)` beside itself, so no integer outside it passes.
template <class E>
requires std::is_enum_v<E>
bool fromValue(const Value& v, E& out) {
  static_assert(
      requires { enumCount(E{}); }, "declare constexpr int enumCount(E) beside the enum");
  if (v.kind != Value::Kind::Int || v.i < 0 || v.i >= enumCount(E{})) return false;
  out = static_cast<E>(v.i);
  return true;
}

template <class A>
struct ArgKind {
  static constexpr Value::Kind kind = Value::Kind::None;
};
template <class A>
requires std::is_enum_v<A>
struct ArgKind<A> {
  static constexpr Value::Kind kind = Value::Kind::Int;
};
template <>
struct ArgKind<int> {
  static constexpr Value::Kind kind = Value::Kind::Int;
};
template <>
struct ArgKind<float> {
  static constexpr Value::Kind kind = Value::Kind::Float;
};
template <>
struct ArgKind<bool> {
  static constexpr Value::Kind kind = Value::Kind::Bool;
};
template <>
struct ArgKind<std::string> {
  static constexpr Value::Kind kind = Value::Kind::String;
};
template <>
struct ArgKind<Vec3> {
  static constexpr Value::Kind kind = Value::Kind::Vec3;
};
template <>
struct ArgKind<Vec2> {
  static constexpr Value::Kind kind = Value::Kind::List;
};

// ---- the builder a class's describe() receives -------------------------------------------------

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  /// A public field; `member` may belong to a base class of T.
  template <class B, class M>
  requires std::is_base_of_v<B, T> ClassBuilder& field(const char* name, M B::*member, const char* doc) {
    FieldInfo f;
    f.name = name;
    f.doc = doc;
    f.get = [member](const Component* c) { return toValue(static_cast<const T*>(c)->*member); };
    f.set = [member](Component* c, const Value& v) { return fromValue(v, static_cast<T*>(c)->*member); };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  /// A number field that takes only values from `min` to `max`: a value beyond them does not fit.
  template <class B, class M>
  requires std::is_base_of_v<B, T> && std::is_arithmetic_v<M> ClassBuilder& field(const char* name, M B::*member,
                                                                                  const char* doc, M min, M max) {
    field(name, member, doc);
    info_.fields_.back().set = [member, min, max](Component* c, const Value& v) {
      M x{};
      if (!fromValue(v, x) || !(x >= min && x <= max)) return false;
      static_cast<T*>(c)->*member = x;
      return true;
    };
    return *this;
  }

  /// A field the engine keeps for the whole run (it survives scene loads): `slot` gives it for an
  /// engine, so reading and writing need no instance.
  template <class M>
  ClassBuilder& staticField(const char* name, M& (*slot)(Engine&), const char* doc) {
    FieldInfo f;
    f.name = name;
    f.doc = doc;
    f.isStatic = true;
    f.get = [slot](const Component* c) { return toValue(slot(c->engine())); };
    f.set = [slot](Component* c, const Value& v) { return fromValue(v, slot(c->engine())); };
    f.readShared = [slot](Engine& e) { return toValue(slot(e)); };
    f.writeShared = [slot](Engine& e, const Value& v) { return fromValue(v, slot(e)); };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  /// An operation with no argument.
  template <class B>
  requires std::is_base_of_v<B, T> ClassBuilder& op(const char* name, void (B::*method)(), const char* doc) {
    info_.ops_.push_back({name, doc, Value::Kind::None, [method](Component& c, const Value&) {
                            (static_cast<T&>(c).*method)();
                            return true;
                          }});
    return *this;
  }

  /// An operation with one argument (int, float, bool or string).
  template <class B, class A>
  requires std::is_base_of_v<B, T> ClassBuilder& op(const char* name, void (B::*method)(A), const char* doc) {
    using Arg = std::remove_cvref_t<A>;
    info_.ops_.push_back({name, doc, ArgKind<Arg>::kind, [method](Component& c, const Value& v) {
                            Arg arg{};
                            if (!fromValue(v, arg)) return false;
                            (static_cast<T&>(c).*method)(arg);
                            return true;
                          }});
    return *this;
  }

  /// An operation with two arguments; the caller passes them as a list of two values.
  template <class B, class A1, class A2>
  requires std::is_base_of_v<B, T> ClassBuilder& op(const char* name, void (B::*method)(A1, A2), const char* doc) {
    using Arg1 = std::remove_cvref_t<A1>;
    using Arg2 = std::remove_cvref_t<A2>;
    info_.ops_.push_back({name, doc, Value::Kind::List, [method](Component& c, const Value& v) {
                            Arg1 a1{};
                            Arg2 a2{};
                            if (v.kind != Value::Kind::List || v.list.size() != 2 || !fromValue(v.list[0], a1) ||
                                !fromValue(v.list[1], a2))
                              return false;
                            (static_cast<T&>(c).*method)(a1, a2);
                            return true;
                          }});
    return *this;
  }

 private:
  ClassInfo& info_;
};

template <class T>
ClassInfo ClassInfo::make(const char* name) {
  ClassInfo info(name);
  if constexpr (requires(ClassBuilder<T> & b) { T::describe(b); }) {
    ClassBuilder<T> builder(info);
    T::describe(builder);
  }
  return info;
}

/// The script classes the game registers, by name: lets tools reach static fields and describe a
/// class before any instance exists. Entries point at each class's staticClass(), which lives for
/// the whole process.
class ClassList {
 public:
  /// Add a class; adding one that is already listed (by name) does nothing.
  void add(const ClassInfo& info);
  /// The class with this exact name, or nullptr.
  const ClassInfo* find(std::string_view name) const;
  const std::vector<const ClassInfo*>& all() const { return classes_; }

 private:
  std::vector<const ClassInfo*> classes_;
};

/// Call an operation by name on a component; false when the class has no such operation or the
/// argument does not fit it (then nothing is called).
bool callOperation(Component& c, std::string_view op, const Value& arg = {});

}  // namespace engine

/// Put first in a component class: gives it its class name, its registry entry and a copy
/// operation for templates.
#define WP_COMPONENT(T)                                                                                           \
 public:                                                                                                          \
  static const ::engine::ClassInfo& staticClass() {                                                               \
    static const ::engine::ClassInfo info = ::engine::ClassInfo::make<T>(#T);                                     \
    return info;                                                                                                  \
  }                                                                                                               \
  const ::engine::ClassInfo& classInfo() const override { return staticClass(); }                                 \
  ::engine::Component* cloneInto(::engine::ComponentStore& store) const override { return store.make<T>(*this); } \
                                                                                                                  \
 private:
