// The operations the window, the gamepad and the phone call by name on "Player" (the client's
// callOnPlayer), declared once: registerGame requires them of every scene with a player, so a
// name that nothing there answers fails that scene's build rather than the call.
#pragma once

#include <array>
#include <string_view>

namespace wildpath::content {

inline constexpr std::string_view kHoldBreath = "HoldBreath";  ///< true steadies the scope
inline constexpr std::string_view kZoomStep = "ZoomStep";      ///< the wheel's notches
inline constexpr std::string_view kGyroYaw = "GyroYaw";        ///< the phone's turn right, degrees
inline constexpr std::string_view kGyroPitch = "GyroPitch";    ///< the phone's turn down, degrees
inline constexpr std::array kPlayerCalls{kHoldBreath, kZoomStep, kGyroYaw, kGyroPitch};

}  // namespace wildpath::content
