/*
 * Finds fields, operations and classes by name, and turns a loose Value into a typed C++ one. A
 * conversion here that returns false leaves its output as it was. An operation called by name is
 * looked up in the component's class, and its stored call converts the argument before the method
 * runs.
 */
#include "platform/engine/registry.h"

#include <cmath>

namespace engine {

const FieldInfo* ClassInfo::findField(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const OperationInfo* ClassInfo::findOperation(std::string_view name) const {
  for (const auto& o : ops_)
    if (o.name == name) return &o;
  return nullptr;
}

bool fromValue(const Value& v, bool& out) {
  double d;
  if (!v.asNumber(d)) return false;
  // Any number but zero counts as true, so 0.5 does too.
  out = d != 0.0;
  return true;
}

bool fromValue(const Value& v, int& out) {
  if (v.kind == Value::Kind::Int) {
    out = v.i;
    return true;
  }
  // Every int arrives as an Int. A float holds a whole number beyond an int's range rounded onto
  // the range's ends (-2147483649 as -2147483648, 2147483648 as itself), so it must lie strictly
  // inside them.
  double d;
  if (!v.asNumber(d) || !std::isfinite(d) || d <= -2147483648.0 || d >= 2147483648.0) return false;
  // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
  out = static_cast<int>(d);
  return true;
}

bool fromValue(const Value& v, float& out) {
  double d;
  if (!v.asNumber(d)) return false;
  out = static_cast<float>(d);
  return true;
}

bool fromValue(const Value& v, std::string& out) {
  if (v.kind != Value::Kind::String) return false;
  out = v.s;
  return true;
}

bool fromValue(const Value& v, Vec3& out) {
  if (v.kind == Value::Kind::Vec3) {
    out = v.v;
    return true;
  }
  if (v.kind == Value::Kind::List && v.list.size() == 3) {
    // Filled apart from out, so a bad third item cannot leave a half-changed vector behind.
    Vec3 r;
    for (int k = 0; k < 3; ++k)
      if (!fromValue(v.list[k], r[k])) return false;
    out = r;
    return true;
  }
  return false;
}

bool fromValue(const Value& v, SceneObject*& out) {
  if (v.kind == Value::Kind::None) {
    out = nullptr;
    return true;
  }
  if (v.kind == Value::Kind::Object) {
    out = v.object;
    return true;
  }
  // A component stands for the object it belongs to. One holding null is refused; clearing the
  // pointer takes a None value.
  if (v.kind == Value::Kind::Component && v.component) {
    out = &v.component->object();
    return true;
  }
  return false;
}

void ClassList::add(const ClassInfo& info) {
  // Keeps the address, not a copy, so info must outlive the list.
  if (!find(info.name())) classes_.push_back(&info);
}

const ClassInfo* ClassList::find(std::string_view name) const {
  for (const ClassInfo* c : classes_)
    if (c->name() == name) return c;
  return nullptr;
}

bool callOperation(Component& c, std::string_view op, const Value& arg) {
  const OperationInfo* info = c.classInfo().findOperation(op);
  return info && info->call(c, arg);
}

}  // namespace engine
