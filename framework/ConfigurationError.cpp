/*
 * Logs a configuration error and marks the application as failed, which Bootstrap checks before
 * starting the game systems.
 */
#include "framework/ConfigurationError.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace Zolvan {

void ConfigurationError(const std::string& message) {
    engine::Log::Error("Configuration error: " + message);
    engine::World::Current().application().Fail(1);
}

}  // namespace Zolvan
