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
#include "errors/internal_error.h"
#include "platform/headless/headless_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)qm::colour_code(text);
  (void)qm::colour_attribute(text);
  (void)qm::dark_code(text);
  (void)qm::frame_string(text);

  qm::HeadlessPlatform platform;
  platform.files.put("config.mnu", text);
  platform.colour = size > 0 && (data[0] & 1);
  qm::Console console(platform);
  qm::Settings settings;
  int linesread = 0;
  try {
    qm::read_config_file(console, settings, linesread, "config.mnu");
    // What the file produced must draw and convert without fault.
    (void)qm::colour_attribute(settings.menubarcolor);
    (void)qm::colour_attribute(settings.bottombarcolor);
    (void)qm::colour_attribute(settings.screencolor);
    qm::draw_menu_box(console.screen, settings, 5, 10, 12, 40);
  } catch (const qm::FatalError&) {
  } catch (const qm::InternalError&) {
  }
  return 0;
}
