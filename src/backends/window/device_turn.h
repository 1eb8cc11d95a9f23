// How far a phone itself turned, from its orientation readings (a page's deviceorientation
// events): the turn between two readings as the view would turn for it, yaw right and pitch down
// in degrees, about the screen's own up and right as the screen stands now (portrait or either
// landscape). The gyro aim turns the view by it (the client hands it to the touch controls).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace backends {

class DeviceTurn {
 public:
  /// A reading: the device's angles alpha, beta, gamma in degrees (the W3C device orientation:
  /// about the earth's up, then the device's x, then its y), and the screen's orientation angle
  /// (screen.orientation.angle: 0 upright, 90 turned a quarter anticlockwise, 180, 270). The first
  /// reading turns nothing; it is where the next one is measured from.
  void reading(double alpha, double beta, double gamma, double screenAngle);
  /// Degrees turned since the last take (x right, y down), and back to none.
  glm::vec2 take();
  /// Forget the last reading (the readings stopped): the next one turns nothing.
  void reset() { have_ = false; }

 private:
  glm::dquat last_{1.0, 0.0, 0.0, 0.0};
  bool have_ = false;
  glm::dvec2 turned_{0.0};
};

}  // namespace backends
