/*
 * Converts a Value to a double by its kind, leaving out untouched when the kind is not numeric.
 */
#include "platform/engine/value.h"

namespace engine {

bool Value::asNumber(double& out) const {
  switch (kind) {
    case Kind::Bool:
      out = b ? 1.0 : 0.0;
      return true;
    case Kind::Int:
      out = i;
      return true;
    case Kind::Float:
      out = f;
      return true;
    default:
      return false;
  }
}

}  // namespace engine
