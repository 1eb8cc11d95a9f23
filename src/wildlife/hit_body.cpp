/*
 * Registers the body zone's fields through the description shared by zones.
 */
#include "wildlife/hit_body.h"

namespace wildpath {

void Hit_Body::describe(engine::ClassBuilder<Hit_Body>& c) { describeZone(c); }

}  // namespace wildpath
