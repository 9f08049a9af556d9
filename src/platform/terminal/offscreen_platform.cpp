/*
 * Answers waits, clock and environment queries from the real system, and turns an endless key wait
 * or a program's end into a thrown ProgramExit.
 */
#include "platform/terminal/offscreen_platform.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "console/internal_error.h"
#include "platform/terminal/posix_services.h"

namespace qm {

InputEvent OffscreenPlatform::waitinput(int64_t millis) {
  // Negative means no limit, so throwing keeps the caller from hanging; zero skips the sleep and
  // returns an empty event.
  if (millis < 0) throw ProgramExit{1, kNoKeyboard};
  if (millis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millis));
  return {};
}

int64_t OffscreenPlatform::steadymillis() { return steadynow(); }

LocalTime OffscreenPlatform::now() { return localnow(); }

std::string OffscreenPlatform::environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? value : "";
}

void OffscreenPlatform::end(const Screen&, const Ending& how, int code) {
  throw ProgramExit{code, how.fatal};
}

}  // namespace qm
