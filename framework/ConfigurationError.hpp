#pragma once
#include <string>

namespace Zolvan {

// Reports a scene set-up that cannot work (missing installer, duplicate system or screen class,
// duplicate or missing state) with one error line and stops the run with a failure status.
void ConfigurationError(const std::string& message);

}  // namespace Zolvan
