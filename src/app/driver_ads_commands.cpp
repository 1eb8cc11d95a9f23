// The ad services' driver commands (ads ...). Placeholder until the ads engineer fills it.
#include "app/driver.h"

namespace wildpath {

void registerAdsDriverCommands() {}

}  // namespace wildpath
