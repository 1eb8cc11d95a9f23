// The weapon kit's driver commands (aim, hold, drag). Placeholder until the kit's engineer fills it.
#include "app/driver.h"

namespace wildpath {

void registerKitDriverCommands() {}

}  // namespace wildpath
