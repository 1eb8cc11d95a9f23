// The model pack's layout, shared by the tool that writes it (tools/model_pack) and the game's
// reader (model_pack.cpp). Little-endian throughout, no padding:
//
//   "WPMODELS" u32 version u32 modelCount, then each model:
//     str name (u8 length, bytes)  f32 offset[3] scale[3]  u32 vertexCount
//     u8 lodCount  u8 jointCount  u8 clipCount  u8 reserved (0)
//     u16 positions[vertexCount][3]   position = offset + scale * q / 65535
//     u8  colours[vertexCount][3]     sRGB, as the lit shader takes them
//     jointCount > 0: u8 joints[vertexCount][4]  u8 weights[vertexCount][4] (summing to 255)
//     per level of detail, finest first: u32 indexCount, then each index as its difference from
//       the one before (the first from 0, modulo 65536) zigzagged (0 -1 1 -2 ... as 0 1 2 3 ...),
//       the low bytes of all of them, then the high bytes: in the vertex cache's order the
//       differences are small and compress well
//     per joint (parents before children): u8 parent (255: a root)  f32 inverseBind[12] (a 3 × 4
//       matrix, column by column)  f32 restTranslation[3]  i16 restRotation[4] (x y z w / 32767)
//       f32 restScale[3]
//     jointCount > 0: f32 skeletonBase[12] (the roots' parent in model space)
//     per clip: str name  u16 frameCount  u8 loops (0 or 1)  then per joint: u8 channels (1: its
//       rotation is keyed a frame, 2: its translation; 4: its rotation is one for the whole clip,
//       8: its translation), i16 rotation[frameCount or 1][4], f32 translation[frameCount or 1][3];
//       a joint's channels that are neither keep their rest values
//
// Frames are sampled kFramesPerSecond apart from the clip's start; the last is the clip's end.
#pragma once

#include <cstdint>

namespace presentation::pack {

inline constexpr char kMagic[8] = {'W', 'P', 'M', 'O', 'D', 'E', 'L', 'S'};
inline constexpr uint32_t kVersion = 1;
inline constexpr int kFramesPerSecond = 20;
inline constexpr int kMaxJoints = 32;
inline constexpr int kMaxLods = 3;
/// Rows of a model's baked palette: the rest pose and every frame of its clips.
inline constexpr int kMaxRows = 2048;
inline constexpr uint8_t kNoParent = 255;
inline constexpr uint8_t kRotationKeyed = 1;
inline constexpr uint8_t kTranslationKeyed = 2;
inline constexpr uint8_t kRotationHeld = 4;
inline constexpr uint8_t kTranslationHeld = 8;

}  // namespace presentation::pack
