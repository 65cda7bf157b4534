#include "Defaults.h"

namespace pistora {

DefaultsType ProgramDefaults;

} // namespace pistora
