/*
 * Runs the program without a terminal: time comes from the plain POSIX clock functions, and both
 * an endless wait and the program's end leave by throwing ProgramExit.
 */
#include "platform/posix/offscreen_platform.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "errors/internal_error.h"
#include "platform/posix/posix_services.h"

namespace qm {

InputEvent OffscreenPlatform::wait_input(int64_t milliseconds) {
  if (milliseconds < 0) throw ProgramExit{1, kNoKeyboard};
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  return {};
}

int64_t OffscreenPlatform::steady_milliseconds() { return steady_now(); }

LocalTime OffscreenPlatform::now() { return local_now(); }

std::string OffscreenPlatform::environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // An unset variable reads as empty, because a std::string must not be built from a null pointer.
  return value != nullptr ? value : "";
}

void OffscreenPlatform::end(const Screen&, const Ending& how, int code) {
  throw ProgramExit{code, std::string(how.fatal)};
}

}  // namespace qm
