// Everything a script needs from the engine, in one include.
#pragma once

#include "platform/engine/animation.h"
#include "platform/engine/audio.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/model.h"
#include "platform/engine/navigation.h"
#include "platform/engine/physics.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/terrain.h"
#include "platform/engine/ui.h"
