/*
 * Registers the head zone's fields through the description shared by zones.
 */
#include "wildlife/hit_head.h"

namespace wildpath {

void Hit_Head::describe(engine::ClassBuilder<Hit_Head>& c) { describeZone(c); }

}  // namespace wildpath
