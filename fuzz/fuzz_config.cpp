// Feeds arbitrary bytes to the colour conversions and, as a configuration
// file, to the configuration reader on the headless platform (its files
// are in memory).
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/colours.h"
#include "config/config_reader.h"
#include "config/frames.h"
#include "config/settings.h"
#include "console/console.h"
#include "console/internal_error.h"
#include "platform/headless/headless_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)qm::colourcode(text);
  (void)qm::specattr(text);
  (void)qm::darkcode(text);
  (void)qm::framestring(text);

  qm::HeadlessPlatform platform;
  platform.files.put("config.mnu", text);
  platform.colour = size > 0 && (data[0] & 1);
  qm::Console console(platform);
  qm::Settings settings;
  int linesread = 0;
  try {
    qm::readconfigfile(console, settings, linesread, "config.mnu");
    // What the file produced must draw and convert without fault.
    (void)qm::specattr(settings.menubarcolor);
    (void)qm::specattr(settings.bottombarcolor);
    (void)qm::specattr(settings.screencolor);
    qm::drawmenubox(console.screen, settings, 5, 10, 12, 40);
  } catch (const qm::FatalError&) {
  } catch (const qm::InternalError&) {
  }
  return 0;
}
